#include "editor_build.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <tuple>

#include "value_text.h"

namespace vlt::editor {
namespace {

// Every row, in the order of each column below.
constexpr std::size_t kRowCount = 8;
const EditorBuild* const kRows[kRowCount] = {&kLinuxVst2Build,  &kWindowsVst2Build, &kWindowsVst3Build,
                                             &kWindowsAaxBuild, &kCocoaAuBuild,     &kCocoaVst2Build,
                                             &kCocoaVst3Build,  &kCocoaAaxBuild};
const char* const kRowNames[kRowCount] = {"Linux VST2", "Windows VST2", "Windows VST3", "Windows AAX",
                                          "Cocoa AU",   "Cocoa VST2",   "Cocoa VST3",   "Cocoa AAX"};

// One figure of every row against the literals it must have: figure is a
// field of the row or what the editor makes of the row.
template <class T, class Figure>
void pin(const char* name, Figure figure, const std::array<T, kRowCount>& want)
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        EXPECT_EQ(T(std::invoke(figure, *kRows[i])), want[i]) << name << " of the " << kRowNames[i] << " row";
}

std::string version_line(const EditorBuild& b)
{
    char text[kBannerTextSize];
    version_text(b, text, sizeof text);
    return text;
}

// A knob's text at the middle of its range.
auto text_at_middle(Widget knob)
{
    return [knob](const EditorBuild& b) {
        char text[kValueTextMax];
        knob_value_text(b, knob, 49.5f, text, sizeof text);
        return std::string(text);
    };
}

const std::string k16Blanks(16, ' '), k32Blanks(32, ' ');

// Each figure a host or a user can tell one build from another by, pinned
// as a literal for every row: a row that is wrong fails here, whatever the
// other tests derive from it. The columns run Linux VST2, Windows VST2,
// Windows VST3, Windows AAX, Cocoa AU, Cocoa VST2, Cocoa VST3, Cocoa AAX.
TEST(EditorBuildRows, EveryRowsFiguresAsLiterals)
{
    // The texts.
    using S = std::string;
    pin<S>("version line", version_line,
           {"VLT650 V2.3.1", "VLT650  V2.3.2", "VLT650 2.3.3 VST3", "VLT650  V2.3.1", "VLT650  V2.3.1",
            "VLT650  V2.3.2", "VLT650 2.3.3 VST3", "VLT650  V2.3.2"});
    pin<S>("threshold text", text_at_middle(kThresholdKnob),
           {"Thresh -10.0 dB", "Thresh -10.0 dB", "Thresh -10.0 dB", "Threshold -10.0 dB", "Thresh -10.0 dB",
            "Thresh -10.0 dB", "Thresh -10.0 dB", "Threshold -10.0 dB"});
    pin<S>("makeup text", text_at_middle(kMakeupKnob),
           {"Makeup 10.0 dB", "Out Trim 10.0 dB", "Out Trim 10.0 dB", "Out Trim 10.0 dB", "Out Trim 10.0 dB",
            "Out Trim 10.0 dB", "Out Trim 10.0 dB", "Out Trim 10.0 dB"});
    pin<S>("switch in text", &EditorBuild::effect_in_text,
           {" Effect In ", " Effect In ", " Effect  In ", " Effect  In ", " Effect In ", " Effect In ",
            "Effect In ", " Effect In "});
    pin<S>("switch out text", &EditorBuild::effect_out_text,
           {" Effect Out", " Effect Out", " Effect  Out", " Effect  Out", " Effect Out", " Effect Out",
            "Effect Out", " Effect Out"});
    pin<S>("blank line", blank_line,
           {k16Blanks, k16Blanks, k16Blanks, k16Blanks, k32Blanks, k32Blanks, k16Blanks, k32Blanks});
    pin<S>("log name", &EditorBuild::log_name,
           {"VLT650", "VLT650", "VLT650", "VLT650", "VLT650-AU", "VLT650-VST", "VLT650-VST3", "VLT650-AAX"});

    // The host, the tick and the banner's countdown, the programs, the knob's
    // drag and the panel.
    pin<const HostMap*>("host map", &EditorBuild::host,
                        {&kVst2Map, &kVst2Map, &kVst3Map, &kAaxMap, &kAuMap, &kVst2Map, &kVst3Map, &kAaxMap});
    pin<int>("tick ms", &EditorBuild::tick_ms, {50, 50, 50, 50, 20, 20, 20, 20});
    const auto banner = [](int BannerTiming::*count) {
        return [count](const EditorBuild& b) { return b.banner.*count; };
    };
    pin<int>("show ticks", banner(&BannerTiming::show_ticks), {500, 500, 500, 500, 1250, 1250, 1250, 1250});
    pin<int>("version at", banner(&BannerTiming::version_at), {450, 450, 450, 450, 1125, 1125, 1125, 1125});
    pin<int>("blank at", banner(&BannerTiming::blank_at), {50, 50, 50, 50, 125, 125, 125, 125});
    pin<int>("status ticks", banner(&BannerTiming::status_ticks), {100, 100, 100, 100, 250, 250, 250, 250});
    pin<int>("program count", &EditorBuild::program_count, {9, 9, 6, 6, 9, 9, 6, 6});
    pin<int>("first program", &EditorBuild::first_program, {0, 0, 0, 1, 0, 0, 0, 1});
    pin<float>("knob inertia", [](const EditorBuild& b) { return b.knob.inertia; },
               {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f});
    pin<float>("knob detent damping", [](const EditorBuild& b) { return b.knob.detent_damping; },
               {0.01f, 0.01f, 0.01f, 0.5f, 0.01f, 0.01f, 0.01f, 0.01f});
    pin<bool>("knob always inertia", [](const EditorBuild& b) { return b.knob.always_inertia; },
              {false, false, false, true, false, false, false, false});
    pin<const PanelLayout*>("layout", &EditorBuild::layout,
                            {&kStandardLayout, &kStandardLayout, &kStandardLayout, &kStandardLayout,
                             &kCocoaLayout, &kCocoaPresetLayout, &kCocoaPresetLayout, &kCocoaPresetLayout});

    // Input and drawing rules: X yes, o no.
    constexpr bool o = false, X = true;
    // The buttons: the main ones as a set of (1 << button), whether a release
    // follows every wheel notch, and what a release ends.
    using enum ReleaseSweep;
    using Buttons = std::tuple<unsigned, bool, ReleaseSweep>;
    const auto buttons = [](const EditorBuild& b) {
        return Buttons(b.buttons.main_buttons, b.buttons.wheel_then_release, b.buttons.release);
    };
    const Buttons left{1u, X, kAllMapped}, left_aax{1u, X, kTouched};
    const Buttons cocoa{1u, o, kAllMapped}, cocoa_aax{1u, o, kTouched};
    pin<Buttons>("buttons", buttons, {left, left, left, left_aax, cocoa, cocoa, cocoa, cocoa_aax});
    using enum ResizeAxis;
    using enum ResizeLaw;
    using enum DoubleClick;
    using enum PresetSleep;
    using enum ProgramScroll;
    using enum MeterRedraw;
    pin<ResizeAxis>("resize axis", &EditorBuild::resize_axis,
                    {kWidth, kHeight, kHeight, kHeight, kHeight, kHeight, kHeight, kHeight});
    pin<ResizeLaw>("resize law", &EditorBuild::resize_law,
                   {kEdgeRatio, kEdgeRatio, kEdgeRatio, kEdgeRatio, kDeviceTravel, kDeviceTravel,
                    kDeviceTravel, kDeviceTravel});
    pin<bool>("resize corner", &EditorBuild::resize_corner, {X, X, o, o, X, X, X, o});
    pin<bool>("double click presses", &EditorBuild::double_click_presses, {o, o, o, X, o, o, o, X});
    pin<DoubleClick>("double click", &EditorBuild::double_click,
                     {kAtPointer, kAtPointer, kAtPointer, kAtPointer, kFocusedKnobs, kFocusedKnobs,
                      kFocusedKnobs, kFocusedKnobs});
    pin<bool>("banner input", &EditorBuild::banner_input, {X, X, X, o, X, X, X, o});
    pin<bool>("banner counts held", &EditorBuild::banner_counts_held, {o, o, o, o, o, o, o, X});
    pin<bool>("switch press ends", &EditorBuild::switch_press_ends, {o, o, o, o, o, X, o, X});
    pin<PresetSleep>(
        "preset sleep", &EditorBuild::preset_sleep,
        {kAtVersion, kAtVersion, kAtVersion, kAtVersion, kAtVersion, kAtBlank, kAtVersion, kAtBlank});
    pin<ProgramScroll>("host program scroll", &EditorBuild::program_scroll,
                       {kKeep, kKeep, kHome, kHome, kHome, kKeep, kHome, kKeep});
    pin<bool>("version on open", &EditorBuild::version_on_open, {o, X, X, X, X, X, X, X});
    pin<MeterRedraw>("meter redraw", &EditorBuild::meter_redraw,
                     {kOnTick, kOnTick, kOnTick, kOnTick, kOnArrival, kOnArrival, kOnArrival, kOnArrival});
    pin<bool>("repaint same frame", &EditorBuild::repaint_same_frame, {o, o, o, o, X, X, X, X});
    pin<bool>("banner from top", &EditorBuild::banner_from_top, {o, o, o, o, X, X, X, X});
    pin<bool>("follows backing scale", &EditorBuild::follows_backing_scale, {X, X, X, X, X, X, X, o});
}

}  // namespace
}  // namespace vlt::editor
