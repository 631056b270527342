// Parameters and programs of the plug-in object.
#include <algorithm>
#include <cstring>

#include "CPlug.h"
#include "apply_control.h"
#include "build_traits.h"
#include "plug_params.h"
#include "text_copy.h"
#include "vst2_param_ids.h"

namespace params = vlt::params;
using vst2::kBuild;

// Forwards to the model's taper so the panel and the compressor share one curve.
float CPlug::bend_ratio(float x) { return params::bend_ratio(x); }

void CPlug::setParameter(int32_t index, float value)
{
    // Out-of-range or NaN host values would drive the compressor outside
    // what its formulas are made for.
    const float v = params::clamp_unit(value);
    // unique_lock releases on every return below, and only locks when the build asks for it.
    std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
    if constexpr (kBuild.locks_parameters)
        lock.lock();
    params::Index q;
    // Clamping happens first, but an index with no quantity leaves everything untouched.
    if (!params::vst2::quantity_of(index, &q))
        return;
    // Knobs share one path. Of the rest, only the switch, UI size and meter have handlers, and any
    // other quantity is ignored.
    if (params::is_knob(q)) {
        control_update(q, v);
        return;
    }
    switch (q) {
    case params::kEffect: control_update_bypass_switch(v); break;
    case params::kUiSize: control_update_ui_size(v); break;
    case params::kMeter: control_update_meter(v); break;
    default: break;
    }
}

// param and the programs hold the values in the model's order.
void CPlug::store_value(params::Index q, float v)
{
    // Writing the current program's slot as well makes the program follow live edits, so switching
    // back later restores them.
    param[q] = v;
    programs[cur_program].value[q] = v;
    if (gui)
        gui->setParameter(params::vst2::index_of(q), v);
}

// Every knob has one rule: the model's formula into the matching setter,
// then the value stored and shown.
void CPlug::control_update(params::Index q, float v)
{
    // The compressor takes the value before it is stored and shown.
    params::apply<params::Vst2Precision>(*dsp, q, v);
    store_value(q, v);
}

void CPlug::control_update_in_gain(float v) { control_update(params::kInGain, v); }
void CPlug::control_update_threshold(float v) { control_update(params::kThreshold, v); }
void CPlug::control_update_attack(float v) { control_update(params::kAttack, v); }
void CPlug::control_update_release(float v) { control_update(params::kRelease, v); }
void CPlug::control_update_ratio(float v) { control_update(params::kRatio, v); }
void CPlug::control_update_makeup_gain(float v) { control_update(params::kMakeup, v); }

void CPlug::control_update_bypass_switch(float v)
{
    // The effective switch is the panel's times the host's enable. With v = 1 and host_eff_enable
    // = 0 (host bypass), switched_on gets 0.
    dsp->nqs_comp_in(params::switched_on(v * host_eff_enable));
    store_value(params::kEffect, v);
}

void CPlug::control_update_ui_size(float v)
{
    // The UI size is kept outside param, so programs never change it.
    ui_size = v;
    if (gui)
        gui->setParameter(params::vst2::index_of(params::kUiSize), v);
}

void CPlug::control_update_meter(float m)
{
    // The meter is neither stored in param nor in any program.
    meter = m;
    if (gui)
        gui->setParameter(params::vst2::index_of(params::kMeter), m);
}

float CPlug::getParameter(int32_t index)
{
    params::Index q;
    if (!params::vst2::quantity_of(index, &q))
        return 0.0f;
    // Program values come from param, the UI size from ui_size, and anything else, such as the
    // meter, reads 0.
    if (params::in_program(q))
        return param[q];
    return q == params::kUiSize ? static_cast<float>(ui_size) : 0.0f;
}

void CPlug::getParameterName(int32_t index, char* text)
{
    params::Index q;
    if (!params::vst2::quantity_of(index, &q))
        return;
    if (const char* name = params::name(q))
        vst2::copy_text(text, vst2::kParamTextBytes, name);
}

void CPlug::getParameterDisplay(int32_t index, char* text)
{
    params::Index q;
    // Quantities at or beyond kHostParams leave text as it was.
    if (!params::vst2::quantity_of(index, &q) || q >= params::kHostParams)
        return;
    // Formatted into our own buffer, then handed over bounded.
    char shown[64];
    params::display<params::Vst2Precision>(q, getParameter(index), shown, sizeof shown);
    vst2::copy_text(text, vst2::kParamTextBytes, shown);
}

void CPlug::setProgram(int32_t program)
{
    // Clamps again because the dispatcher passes -1 or kNumPrograms through. -1 becomes 0 and
    // kNumPrograms the last program. Each value then goes through setParameterAutomated, so the
    // compressor, param and the host all take it.
    const int32_t i = std::clamp(program, 0, vst2::kNumPrograms - 1);
    cur_program = i;
    for (int k = 0; k < params::kProgramValues; ++k)
        setParameterAutomated(params::vst2::index_of(static_cast<params::Index>(k)), programs[i].value[k]);
    retitle(programs[i].name);
    if (gui)
        gui->setProgram(i);
}

void CPlug::retitle(const char* name)
{
    // The editor shows "VLT650-VST: <name>", cut to the title's size.
    static constexpr char kPrefix[] = "VLT650-VST: ";
    // The prefix is copied without its terminator. copy_text then writes the name right after it,
    // bounded by what remains: 256 - 12 = 244 bytes.
    std::memcpy(title, kPrefix, sizeof kPrefix - 1);
    vst2::copy_text(title + sizeof kPrefix - 1, sizeof title - (sizeof kPrefix - 1), name);
    if (gui)
        gui->set_plugin_name(title);
}

void CPlug::setProgramName(char* name)
{
    programs[cur_program].set_name(name);
    retitle(name);
}

void CPlug::getProgramName(char* name)
{
    vst2::copy_text(name, kVstMaxProgNameLen, programs[cur_program].name);
}

bool CPlug::getProgramNameIndexed(int32_t, int32_t index, char* text)
{
    // The category is ignored, and only the index selects the program.
    if (index < 0 || index >= vst2::kNumPrograms)
        return false;
    vst2::copy_text(text, kVstMaxProgNameLen, programs[index].name);
    return true;
}
