#include "plug_params.h"

#include <cstdio>

#include "number_text.h"

namespace vlt::params {

constexpr FactoryPreset kNamedPresetTable[kNamedPresets] = {
    {"Light Vocal", {0.333333343f, 0.709999979f, 0.26262629f, 0.289444447f, 0.236197948f, 0.131500006f, 1}},
    {"Heavy Vocal", {0.333333343f, 0.735000014f, 0.341414154f, 0.342100024f, 0.710818648f, 0.184f, 1}},
    {"Snare Hit Long", {0.333333343f, 0.763000011f, 0.105050504f, 0.0526333265f, 1, 0.395000011f, 1}},
    {"Snare Hit Short", {0.333333343f, 0.763000011f, 0.105252519f, 0.708533347f, 1, 0.394499987f, 1}},
    {"Light Acoustic", {0.710555553f, 0.763000011f, 0.26313132f, 0.315788865f, 0.34182176f, 0, 1}},
};

// Each preset holds a value for every knob, then the switch: a preset
// written without a knob's value would hand the switch's to that knob
// and leave the switch out.
constexpr bool presets_switched_in()
{
    for (const FactoryPreset& p : kNamedPresetTable)
        if (p.value[kEffect] != 1.0f)
            return false;
    return true;
}
static_assert(presets_switched_in(), "every factory preset has the effect in");

namespace {

// The host's texts of the switch and the UI size; the knobs' are their rows'.
constexpr const char* kEffectName = "Effect";
constexpr const char* kUiSizeName = "UI Size";
constexpr const char* kUiSizeFormat = "X %.2f";

template <class Precision>
float plain(Index q, float v)
{
    return q == kUiSize ? ui_scale(v) : knob_plain<Precision>(q, v);
}

}  // namespace

const char* name(int index)
{
    if (index < 0 || index >= kHostParams)
        return nullptr;
    const Index q = static_cast<Index>(index);
    if (is_knob(q))
        return knob_row(q).host.name;
    return q == kEffect ? kEffectName : kUiSizeName;
}

template <class Precision>
float dsp_value(int index, float v)
{
    return is_knob(static_cast<Index>(index)) ? knob_plain<Precision>(static_cast<Index>(index), v) : 0.0f;
}

template <class Precision>
bool display(int index, float v, char* text, std::size_t size)
{
    if (!text || size == 0)
        return false;
    text[0] = '\0';
    if (index < 0 || index >= kHostParams)
        return false;
    if (index == kEffect) {
        std::snprintf(text, size, "%s", switched_on(v) ? "In " : "Out");
        return true;
    }
    const Index q = static_cast<Index>(index);
    const char* format = is_knob(q) ? knob_row(q).host.format : kUiSizeFormat;
    // snprintf truncates, so a huge or non-finite value cannot overrun.
    print_number(text, size, format, static_cast<double>(plain<Precision>(q, v)));
    return true;
}

template float dsp_value<SinglePrecision>(int, float);
template float dsp_value<Vst3Precision>(int, float);
template bool display<SinglePrecision>(int, float, char*, std::size_t);
template bool display<Vst3Precision>(int, float, char*, std::size_t);

}  // namespace vlt::params
