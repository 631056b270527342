#include "editor_build.h"

namespace vlt::editor {

namespace {

// A row: its base with the differences that edit makes.
template <class Edit>
constexpr EditorBuild row(EditorBuild base, Edit edit)
{
    edit(base);
    return base;
}

// What the editors share unless their rows say otherwise, as the Linux and
// Windows backends run them (they own their toolkit window): a 50 ms tick
// whose countdown shows a value 2.5 s and the version line 20 s, the meter
// redrawn with the other widgets on the tick, the left button, a release
// after every wheel notch, the double click as an event at the pointer, the
// resize drag by the pointer's travel against the window's height, nine
// programs and the VST2 host.
constexpr EditorBuild kBase = {
    .version_text = "",  // every row names its own
    .threshold_format = "Thresh %.1f dB",
    .makeup_format = "Out Trim %.1f dB",
    .effect_in_text = " Effect In ",
    .effect_out_text = " Effect Out",
    .host = &kVst2Map,
    .buttons = {kLeftMouse, true, ReleaseSweep::kAllMapped},
    .resize_axis = ResizeAxis::kHeight,
    .program_count = 9,
    .version_on_open = true,
    .tick_ms = 50,
    .banner = kTimerTicks50ms,
    .meter_redraw = MeterRedraw::kOnTick,
    .knob = {0.25f, 0.01f, false},
    .program_scroll = ProgramScroll::kKeep,
};

// The Cocoa views: a 20 ms tick (the countdown in its ticks: 2.5 s of value,
// then the version line 22.5 s), the meter redrawn as its value arrives
// (both on the main thread), no release after a wheel notch, 32 blanks, the
// double click read from the second release, the resize drag by the
// device's travel, every redrawn widget repainted, and the banner's text
// shown from the buffer's top row.
constexpr EditorBuild kCocoaBase = row(kBase, [](EditorBuild& b) {
    b.tick_ms = 20;
    b.banner = kTimerTicks20ms;
    b.meter_redraw = MeterRedraw::kOnArrival;
    b.buttons.wheel_then_release = false;
    b.blank_text = "                                ";
    b.double_click = DoubleClick::kFocusedKnobs;
    b.resize_law = ResizeLaw::kDeviceTravel;
    b.repaint_same_frame = true;
    b.banner_from_top = true;
});

// The VST3 editors: six programs, and a program the host selects shows its
// name through the parameter display (from the banner's start).
constexpr void vst3(EditorBuild& b)
{
    b.version_text = "VLT650 2.3.3 VST3";
    b.host = &kVst3Map;
    b.program_count = 6;
    b.program_scroll = ProgramScroll::kHome;
}

// The AAX editors: the host's parameter names, a fixed-size panel (no
// resize corner; a double click off the controls is a press), no banner
// input, a release ends only the parameters the press touched, and the
// presets step through 1..5 of the editor's table ("Manual" is only the
// start).
constexpr void aax(EditorBuild& b)
{
    b.threshold_format = "Threshold %.1f dB";
    b.host = &kAaxMap;
    b.buttons.release = ReleaseSweep::kTouched;
    b.program_count = 6;
    b.first_program = 1;
    b.banner_input = false;
    b.resize_corner = false;
    b.double_click_presses = true;
}

}  // namespace

// The reference: Makeup under its own name, the resize drag against the
// window's width, and an open shows whatever the banner last held.
const EditorBuild kLinuxVst2Build = row(kBase, [](EditorBuild& b) {
    b.version_text = "VLT650 V2.3.1";
    b.makeup_format = "Makeup %.1f dB";
    b.resize_axis = ResizeAxis::kWidth;
    b.version_on_open = false;
});

const EditorBuild kWindowsVst2Build = row(kBase, [](EditorBuild& b) { b.version_text = "VLT650  V2.3.2"; });

// The VST3 view is sized by its host: no resize corner.
const EditorBuild kWindowsVst3Build = row(kBase, [](EditorBuild& b) {
    vst3(b);
    b.effect_in_text = " Effect  In ";
    b.effect_out_text = " Effect  Out";
    b.resize_corner = false;
});

// The AAX Windows editor: the right button only offers the press to the
// host; a drag's inertia always applies and the detent damps it less.
const EditorBuild kWindowsAaxBuild = row(kBase, [](EditorBuild& b) {
    aax(b);
    b.version_text = "VLT650  V2.3.1";
    b.effect_in_text = " Effect  In ";
    b.effect_out_text = " Effect  Out";
    b.knob = {0.25f, 0.5f, true};
    // The host selects no program; the step buttons show names from the start.
    b.program_scroll = ProgramScroll::kHome;
});

// The Audio Unit view: its own panel (power button, no step buttons) and no
// programs; every text it shows scrolls home.
const EditorBuild kCocoaAuBuild = row(kCocoaBase, [](EditorBuild& b) {
    b.version_text = "VLT650  V2.3.1";
    b.host = &kAuMap;
    b.program_scroll = ProgramScroll::kHome;
    b.layout = &kCocoaLayout;
    b.log_name = "VLT650-AU";
});

// The macOS VST2 view: the standard panel with its latching switch, a press
// on which is a whole gesture; a step button's name keeps arming the next
// step until the banner blanks; setProgram: sets the text alone.
const EditorBuild kCocoaVst2Build = row(kCocoaBase, [](EditorBuild& b) {
    b.version_text = "VLT650  V2.3.2";
    b.layout = &kCocoaPresetLayout;
    b.log_name = "VLT650-VST";
    b.preset_sleep = PresetSleep::kAtBlank;
    b.switch_press_ends = true;
});

// The macOS VST3 view: the standard panel; switch texts without the leading
// blank, and the banner blanks with 16 blanks.
const EditorBuild kCocoaVst3Build = row(kCocoaBase, [](EditorBuild& b) {
    vst3(b);
    b.effect_in_text = "Effect In ";
    b.effect_out_text = "Effect Out";
    b.layout = &kCocoaPresetLayout;
    b.log_name = "VLT650-VST3";
    b.blank_text = nullptr;
});

// The AAX view on macOS: the standard panel at a fixed size, its pixmap its
// size in points; the banner's countdown goes on under a press on it; a
// switch press is a whole gesture and a step button's name arms the next
// step until the banner blanks. The host selects no program.
const EditorBuild kCocoaAaxBuild = row(kCocoaBase, [](EditorBuild& b) {
    aax(b);
    b.version_text = "VLT650  V2.3.2";
    b.layout = &kCocoaPresetLayout;
    b.log_name = "VLT650-AAX";
    b.banner_counts_held = true;
    b.follows_backing_scale = false;
    b.preset_sleep = PresetSleep::kAtBlank;
    b.switch_press_ends = true;
});

int EditorBuild::step_program(int from, int direction) const
{
    const int n = program_count - first_program;
    if (from < first_program)
        return direction > 0 ? first_program : program_count - 1;
    return first_program + ((from - first_program + direction) % n + n) % n;
}

}  // namespace vlt::editor
