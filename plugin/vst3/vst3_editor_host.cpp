/*
 * Forwards each editor control's gesture to the counted controller under the VST3 id that kVst3Map
 * gives it, and each preset choice as the program parameter's value. Every call is skipped while
 * no controller is held.
 */
#include "vst3_editor_host.h"

#include <cstdio>

#include "CPlugController.h"
#include "host_map.h"
#include "plug_ids.h"

namespace Steinberg::Vst {

namespace {

ParamID vst3_id(vlt::editor::Control c)
{
    return static_cast<ParamID>(vlt::editor::host_param(vlt::editor::kVst3Map, c).index);
}

}  // namespace

Vst3EditorHost::Vst3EditorHost(CPlugController* controller, ProgramValue program_value)
    : controller_(nullptr), program_value_(program_value)
{
    set_controller(controller);
}

Vst3EditorHost::~Vst3EditorHost() { set_controller(nullptr); }

void Vst3EditorHost::set_controller(CPlugController* controller)
{
    // addRef comes before release, so passing the held controller again keeps its count from
    // touching zero.
    if (controller)
        controller->addRef();
    if (controller_)
        controller_->release();
    controller_ = controller;
}

void Vst3EditorHost::begin_edit(vlt::editor::Control c)
{
    if (controller_)
        controller_->beginEdit(vst3_id(c));
}

void Vst3EditorHost::set_value(vlt::editor::Control c, float value)
{
    if (!controller_)
        return;
    // The controller stores the value before the host hears it.
    controller_->setParamNormalized(vst3_id(c), value);
    controller_->performEdit(vst3_id(c), value);
}

void Vst3EditorHost::end_edit(vlt::editor::Control c)
{
    if (controller_)
        controller_->endEdit(vst3_id(c));
}

void Vst3EditorHost::set_program(int program)
{
    if (!controller_)
        return;
    namespace vst3 = ::vlt::params::vst3;
    const ParamValue value = program_value_ == ProgramValue::kFloat
                                 ? vst3::program_value<float>(program)
                                 : vst3::program_value<ParamValue>(program);
    controller_->setParamNormalized(vst3::id_of(::vlt::params::kProgram), value);
}

void Vst3EditorHost::program_name(char* text)
{
    // Zeroed, so without a controller or core the caller gets an empty string; text must hold 64
    // bytes.
    char8 name[64] = {};
    if (controller_ && core_)
        controller_->getFactoryPresetName(core_->program(), name);
    std::snprintf(text, 64, "%s", name);
}

}  // namespace Steinberg::Vst
