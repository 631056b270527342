/*
 * Implements the editor core as two halves that meet through atomics and a locked text buffer.
 * Host threads store parameter values into cache_ and, once set_widgets_ready has run, into widget
 * values. They then mark the widget dirty and raise redraw_flag_. gui_update_tick later draws
 * whatever is marked. Mouse input on the GUI thread drives host gestures through begin, send and
 * end, and touched_ records which gestures a press began so that the release ends them. Banner
 * text is always written into banner_text_ under text_mutex_ and copied out before it is shown;
 * BannerClock decides when it returns to the version or a blank line.
 */
#include "editor_core.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "plug_params.h"

namespace vlt::editor {

namespace {

// The effect switch's slot in cache_ and touched_. Because kEditedControls is kEffect + 1, this is
// the last cache slot.
constexpr int kEffectSlot = control_number(Control::kEffect);
constexpr char kPowerOnText[] = " Power On ";
constexpr char kPowerOffText[] = " Power Off ";
// A Cocoa resize drag: UI-size units per view height of the device's travel.
constexpr double kTravelRate = 1.25;

// A widget value above half of kKnobMax reads as on, so 0 is off and kKnobMax is on.
bool lit(float v) { return v / kKnobMax > 0.5f; }

}  // namespace

// size_ starts as the size rule for UI size 0 at scale 1, until the glue calls apply_size_rule or
// set_size.
CEditorCore::CEditorCore(const EditorBuild& build, EditorHost& host, EditorView& view)
    : build_(build), host_(host), view_(view), clock_(build.banner), size_(size_rule(0.0f, 1.0f))
{
    // Knob controls come first and the effect switch last, so each cache slot starts at its model
    // default. An init_editor before any host value therefore shows the defaults.
    for (int i = 0; i < kEditedControls; ++i)
        cache_[i].store(params::kDefaults[model_index(static_cast<Control>(i))]);
    for (int w = 0; w < kWidgetCount; ++w) {
        values_[w].store(0.0f);
        dirty_[w].store(false);
    }
    // Powered, and the spacer shows its only frame.
    for (Widget w : {kPowerButton, kSpacer})
        if (on_panel(*build_.layout, w))
            values_[w].store(kKnobMax);
    // The banner starts with the version text; the next write_banner_text replaces it.
    version_text(build_, banner_text_, sizeof banner_text_);
}

bool CEditorCore::power_on() const
{
    // A panel without a power button counts as powered; otherwise the button's value decides.
    return !on_panel(*build_.layout, kPowerButton) || lit(values_[kPowerButton].load());
}

// --- host threads ---------------------------------------------------------

void CEditorCore::set_control(Control control, float value)
{
    // A UI size only updates the stored value here; the window follows when redraw_ui_size runs on
    // the GUI thread.
    if (is_knob(control))
        update_knob(knob_of(control), value);
    else if (control == Control::kEffect)
        update_switch(value);
    else if (control == Control::kUiSize)
        ui_size_.store(params::clamp_unit(value));
    else if (control == Control::kMeter)
        update_meter(value);
    // The power button's host value arrives on the GUI thread (host_value).
}

void CEditorCore::set_host_parameter(int index, float value)
{
    Control c;
    // c is set only when the map finds the index, and it is not read otherwise.
    if (control_of_index(*build_.host, index, &c))
        set_control(c, value);
}

void CEditorCore::set_host_parameter(const char* id, float value)
{
    Control c;
    if (control_of_id(*build_.host, id, &c))
        set_control(c, value);
}

void CEditorCore::update_knob(int knob, float v)
{
    const Widget w = knob_widget(knob);
    cache_[control_number(knob_control(knob))].store(v);
    if (widgets_ready_.load()) {
        values_[w].store(clamp_knob(v * kKnobMax));
        dirty_[w].store(true);
        write_knob_text(knob);
    }
    redraw_flag_.store(true);
}

// The widget shows only 0 or kKnobMax, whichever switched_on picks, and the banner gets the
// switch's text.
void CEditorCore::update_switch(float v)
{
    cache_[kEffectSlot].store(v);
    if (widgets_ready_.load()) {
        const float on = params::switched_on(v) ? kKnobMax : 0.0f;
        values_[kEffectSwitch].store(on);
        dirty_[kEffectSwitch].store(true);
        write_banner_text(switch_text(build_, on));
    }
    redraw_flag_.store(true);
}

// Runs on the audio thread after every block: no lock, no allocation.
// Only a build whose view shares the host's thread redraws it at once.
void CEditorCore::update_meter(float v)
{
    const bool ready = widgets_ready_.load(std::memory_order_relaxed);
    if (ready)
        values_[kMeter].store(clamp_knob(v * kKnobMax), std::memory_order_relaxed);
    // The early return leaves the meter unmarked and redraw_flag_ untouched, so the tick never
    // draws this value a second time.
    if (ready && build_.meter_redraw == MeterRedraw::kOnArrival) {
        if (open_.load(std::memory_order_relaxed))
            view_.redraw(kMeter);
        return;
    }
    if (ready)
        dirty_[kMeter].store(true, std::memory_order_relaxed);
    // The release store pairs with the tick's exchange, so the meter value stored above is visible
    // when the flag is seen.
    redraw_flag_.store(true, std::memory_order_release);
}

void CEditorCore::set_program(int index, const char* name)
{
    // The index is kept even before the first open so the preset buttons start from it.
    program_.store(index);
    if (!widgets_ready_.load())
        return;  // never opened: the banner has nothing to show yet
    char text[kValueTextMax];
    // A null name gives empty text; a longer name is cut to kValueTextMax - 1 characters.
    std::snprintf(text, sizeof text, "%s", name ? name : "");
    write_banner_text(text);
    // The GUI thread renders it; the shared font is not ours to use here.
    banner_pending_.store(true);
    dirty_[kBanner].store(true);
    clock_.show();
    // Armed, the next arrow press steps from this program instead of only showing its name.
    preset_armed_.store(true);
    redraw_flag_.store(true);
}

// A value of 0.5 or below greys the panel at the next tick; press_power and host_value later
// overwrite mono_ from the power state.
void CEditorCore::set_host_eff_enable(float value)
{
    repaint_pending_.store(true);
    mono_.store(value <= 0.5f);
    redraw_flag_.store(true);
}

// Any thread may call this; the copy is cut to kBannerTextSize - 1 characters.
void CEditorCore::write_banner_text(const char* text)
{
    std::lock_guard<std::mutex> lock(text_mutex_);
    std::snprintf(banner_text_, sizeof banner_text_, "%s", text);
}

// The user's edits write their own text before showing it: a host need not
// echo the value back (an AAX host does not, and skips a held knob), and one
// that does has already written the same text from the same value.
void CEditorCore::write_knob_text(int knob)
{
    char text[kValueTextMax];
    knob_value_text(build_, knob, values_[knob_widget(knob)].load(), text, sizeof text);
    write_banner_text(text);
}

// A null buffer or zero size copies nothing.
void CEditorCore::copy_banner_text(char* text, std::size_t size) const
{
    if (!text || size == 0)
        return;
    std::lock_guard<std::mutex> lock(text_mutex_);
    std::snprintf(text, size, "%s", banner_text_);
}

// --- window glue ------------------------------------------------------------

void CEditorCore::set_size(const EditorSize& size, float dpi_scale)
{
    // The scale kept here is the one redraw_ui_size later passes to size_rule.
    dpi_scale_ = usable_scale(dpi_scale);
    size_ = size;
}

const EditorSize& CEditorCore::apply_size_rule(float dpi_scale)
{
    dpi_scale_ = usable_scale(dpi_scale);
    // Returns a reference to size_, which any later resize overwrites.
    size_ = size_rule(ui_size_.load(), dpi_scale_);
    return size_;
}

// The cache holds the latest host values even from before the widgets existed, so this loads them
// into the widgets. It also clears all focus, touched gestures, velocities and resize state, so
// nothing carries over from a previous open.
void CEditorCore::init_editor()
{
    if (build_.version_on_open) {
        char text[kBannerTextSize];
        version_text(build_, text, sizeof text);
        write_banner_text(text);
    }
    for (int k = 0; k < kKnobCount; ++k)
        values_[knob_widget(k)].store(clamp_knob(kKnobMax * cache_[control_number(knob_control(k))].load()));
    values_[kEffectSwitch].store(clamp_knob(kKnobMax * cache_[kEffectSlot].load()));
    // The meter, status button and preset arrows start each open at 0.
    for (Widget w : {kMeter, kStatusButton, kLeftButton, kRightButton})
        values_[w].store(0.0f);
    for (bool& f : focus_)
        f = false;
    for (bool& t : touched_)
        t = false;
    for (float& v : velocity_)
        v = 0.0f;
    resize_active_ = false;
    char text[kBannerTextSize];
    copy_banner_text(text, sizeof text);
    view_.set_banner_text(text, true);
    // The text just shown must not be shown again by the tick as a program name.
    banner_pending_.store(false);
    clock_.show();
}

// --- GUI thread: output -----------------------------------------------------

void CEditorCore::mark(Widget w)
{
    // Nothing is drawn here; the next tick draws w because both the flag and w's mark are set.
    dirty_[w].store(true);
    redraw_flag_.store(true);
}

void CEditorCore::redraw(Widget w)
{
    // Because the meter stays marked, every tick that finds redraw_flag_ set draws it again.
    if (w != kMeter)  // the meter keeps moving; it stays marked
        dirty_[w].store(false);
    if (open_.load())
        view_.redraw(w);
}

// Clearing banner_pending_ first makes the tick skip a program name already covered by this copy.
// Showing any text restarts the clock and disarms the preset buttons.
void CEditorCore::show_banner_text()
{
    char text[kBannerTextSize];
    banner_pending_.store(false);
    copy_banner_text(text, sizeof text);
    view_.set_banner_text(text, true);
    dirty_[kBanner].store(true);
    clock_.show();
    preset_armed_.store(false);
    redraw_flag_.store(true);
}

void CEditorCore::show_value_text(const char* text)
{
    // While unpowered, neither banner_text_ nor the banner changes.
    if (!power_on())
        return;
    write_banner_text(text);
    show_banner_text();
}

void CEditorCore::show_knob_text(int knob)
{
    // While unpowered the knob's text is not even written, so the old banner text stays.
    if (!power_on())
        return;
    write_knob_text(knob);
    show_banner_text();
}

// A status value above half shows the version, otherwise a blank line. show_status runs after
// show_banner_text's show, so the status timing is the one that holds.
void CEditorCore::update_status_button()
{
    dirty_[kStatusButton].store(true);
    if (values_[kStatusButton].load() / kKnobMax > 0.5f) {
        char text[kBannerTextSize];
        version_text(build_, text, sizeof text);
        write_banner_text(text);
    } else {
        write_banner_text(blank_line(build_));
    }
    show_banner_text();
    clock_.show_status();
    redraw_flag_.store(true);
}

void CEditorCore::step_preset(int direction)
{
    // The arrow is marked for the next tick; its held value was set by main_press.
    dirty_[direction > 0 ? kRightButton : kLeftButton].store(true);
    // Disarmed (the banner has slept or showed other text), a press only shows the current
    // program's name; armed, it steps first.
    if (preset_armed_.load()) {
        const int p = build_.step_program(program_.load(), direction);
        program_.store(p);
        host_.set_program(p);
    }
    char name[kValueTextMax] = {};
    host_.program_name(name);
    // Forces a terminator in case the host filled the whole buffer.
    name[kValueTextMax - 1] = '\0';
    write_banner_text(name);
    show_banner_text();
    clock_.show();
    // Re-armed after show_banner_text disarmed it, so a second press steps.
    preset_armed_.store(true);
}

// The view gets both the old and the new size, and the host is told the new width and height.
void CEditorCore::redraw_ui_size()
{
    const EditorSize from = size_;
    size_ = size_rule(ui_size_.load(), dpi_scale_);
    view_.resize_window(from, size_);
    host_.size_window(size_.width, size_.height);
    if (open_.load())
        view_.repaint_all();
}

// Runs in this order: a handed-over program name, the banner clock, a whole-panel repaint, then
// the marked widgets.
void CEditorCore::gui_update_tick()
{
    if (banner_pending_.exchange(false)) {
        // Only a program's name is handed over this way.
        char text[kBannerTextSize];
        copy_banner_text(text, sizeof text);
        view_.set_banner_text(text, build_.program_scroll == ProgramScroll::kHome);
    }
    if (widgets_ready_.load()) {
        // The argument is whether the user holds the banner, forced false in builds where
        // banner_counts_held is set.
        const BannerClock::Event e = clock_.tick(focus_[kBanner] && !build_.banner_counts_held);
        if (e != BannerClock::Event::kNone) {
            char text[kBannerTextSize];
            if (e == BannerClock::Event::kShowVersion)
                version_text(build_, text, sizeof text);
            else
                std::snprintf(text, sizeof text, "%s", blank_line(build_));
            write_banner_text(text);
            view_.set_banner_text(text, false);
            redraw(kBanner);
            // A blank event always disarms the preset buttons; a version event disarms them only
            // in kAtVersion builds.
            if (e == BannerClock::Event::kBlank || build_.preset_sleep == PresetSleep::kAtVersion)
                preset_armed_.store(false);
            // Going blank also releases the status button.
            if (e == BannerClock::Event::kBlank) {
                values_[kStatusButton].store(0.0f);
                mark(kStatusButton);
            }
        }
    }
    if (repaint_pending_.exchange(false))
        view_.repaint_all();
    // The flag is cleared before the scan. A host store that marks a widget during the scan raises
    // the flag again, so the widget is drawn now or on the next tick.
    if (redraw_flag_.exchange(false)) {
        for (int k = 0; k < kKnobCount; ++k)
            if (dirty_[knob_widget(k)].load())
                redraw(knob_widget(k));
        for (Widget w : {kEffectSwitch, kPowerButton, kStatusButton, kMeter, kBanner})
            if (dirty_[w].load())
                redraw(w);
    }
}

// --- GUI thread: input ------------------------------------------------------

// Only what the format publishes goes to the host.
bool CEditorCore::mapped(Control c) const { return host_param(*build_.host, c).exists(); }

void CEditorCore::begin(Control c)
{
    // An unmapped control never reaches the host and is not recorded in touched_, so end_gestures
    // will not end it.
    if (!mapped(c))
        return;
    touched_[control_number(c)] = true;
    host_.begin_edit(c);
}

void CEditorCore::send(Control c, float value)
{
    if (mapped(c))
        host_.set_value(c, value);
}

void CEditorCore::end(Control c)
{
    if (mapped(c))
        host_.end_edit(c);
}

// A release ends the gestures of every control the host knows (never the
// meter's), or in some builds only of those the press touched.
void CEditorCore::end_gestures()
{
    // kGestureControls holds the knobs, the effect switch and the power button, never the meter or
    // the UI size. In kAllMapped builds every mapped one gets an end, even if this press began
    // nothing.
    const bool all = build_.buttons.release == ReleaseSweep::kAllMapped;
    for (Control c : kGestureControls)
        if (all || touched_[control_number(c)])
            end(c);
    for (bool& t : touched_)
        t = false;
}

void CEditorCore::send_knob(int knob)
{
    // Converts back to the unit range that the host receives.
    send(knob_control(knob), values_[knob_widget(knob)].load() / kKnobMax);
}

int CEditorCore::hit_knob(const Point& p)
{
    // Returns the first knob, in panel order, whose area contains p, or -1 if none does.
    for (int k = 0; k < kKnobCount; ++k)
        if (hits(*build_.layout, knob_widget(k), p.x, p.y))
            return k;
    return -1;
}

// Each notch is a complete begin, send and end for each knob under the pointer. Velocity is
// cleared so a drag's momentum does not add to the step.
void CEditorCore::step_knobs(const Point& p, int step)
{
    const bool released = build_.buttons.wheel_then_release;  // a release ends the focus
    for (int k = 0; k < kKnobCount; ++k) {
        const Widget w = knob_widget(k);
        const Control c = knob_control(k);
        if (!hits(*build_.layout, w, p.x, p.y))
            continue;
        velocity_[k] = 0.0f;
        begin(c);
        focus_[w] = true;
        values_[w].store(step_knob(values_[w].load(), step, place(*build_.layout, w).frames));
        send_knob(k);
        show_knob_text(k);
        redraw(w);
        end(c);
        touched_[control_number(c)] = false;  // ended here: a following release must not end it again
        // In wheel_then_release builds the focus stays on until the release that wheel sends right
        // after clears it.
        if (!released)
            focus_[w] = false;
    }
    // The banner steps only in builds with banner input.
    if (build_.banner_input && hits(*build_.layout, kBanner, p.x, p.y)) {
        if (released)
            focus_[kBanner] = true;
        view_.step_banner(step);
        redraw(kBanner);
    }
}

// The power button: the whole panel greys or colours, and its text shows
// whatever the state.
void CEditorCore::press_power()
{
    focus_[kPowerButton] = true;
    // Toggles between 0 and kKnobMax, and mono_ follows the new power state.
    const float v = lit(values_[kPowerButton].load()) ? 0.0f : kKnobMax;
    values_[kPowerButton].store(v);
    mono_.store(!power_on());
    // The gesture begun here stays open; the release's end_gestures ends it because begin set
    // touched_.
    begin(Control::kPower);
    send(Control::kPower, v / kKnobMax);
    write_banner_text(lit(v) ? kPowerOnText : kPowerOffText);
    show_banner_text();
    redraw(kPowerButton);
    // The whole panel repaints at the next tick.
    repaint_pending_.store(true);
}

void CEditorCore::main_press(int x, int y)
{
    // One point may hit several widgets; each is handled on its own. host_takes_press(…, false)
    // lets the host claim a control's press, and a claimed control is skipped.
    const Point p = window_to_panel(size_, x, y);
    for (int k = 0; k < kKnobCount; ++k) {
        if (!hits(*build_.layout, knob_widget(k), p.x, p.y) || host_.host_takes_press(knob_control(k), false))
            continue;
        // A knob press only begins the gesture and takes focus; drag_by moves the value.
        velocity_[k] = 0.0f;
        begin(knob_control(k));
        focus_[knob_widget(k)] = true;
        show_knob_text(k);
    }
    if (build_.banner_input && hits(*build_.layout, kBanner, p.x, p.y))
        focus_[kBanner] = true;
    if (hits(*build_.layout, kEffectSwitch, p.x, p.y) && !host_.host_takes_press(Control::kEffect, false)) {
        begin(Control::kEffect);
        focus_[kEffectSwitch] = true;
        const float v = values_[kEffectSwitch].load();
        // Toggles at 50: v = 0 gives 2·0/100 = 0, so on (kKnobMax); v = 60 gives int(1.2) = 1, so
        // off (0).
        values_[kEffectSwitch].store(static_cast<int>(2.0f * v / 100.0f) == 0 ? kKnobMax : 0.0f);
        send(Control::kEffect, values_[kEffectSwitch].load() / kKnobMax);
        // Builds that end the switch gesture at the press clear touched_ so that the release does
        // not end it a second time.
        if (build_.switch_press_ends) {
            end(Control::kEffect);
            touched_[kEffectSlot] = false;
        }
        show_value_text(switch_text(build_, values_[kEffectSwitch].load()));
        redraw(kEffectSwitch);
        // Otherwise the release sends the end of this gesture.
    }
    // The status button toggles by the same rule but never reaches the host.
    if (hits(*build_.layout, kStatusButton, p.x, p.y)) {
        focus_[kStatusButton] = true;
        const float v = values_[kStatusButton].load();
        values_[kStatusButton].store(static_cast<int>(2.0f * v / 100.0f) == 0 ? kKnobMax : 0.0f);
        update_status_button();
        redraw(kStatusButton);
    }
    if (on_panel(*build_.layout, kPowerButton) && hits(*build_.layout, kPowerButton, p.x, p.y) &&
        !host_.host_takes_press(Control::kPower, false))
        press_power();
    // An arrow shows kKnobMax while held; button_release sets it back to 0.
    for (Widget w : {kLeftButton, kRightButton}) {
        if (!hits(*build_.layout, w, p.x, p.y))
            continue;
        focus_[w] = true;
        values_[w].store(kKnobMax);
        step_preset(w == kRightButton ? 1 : -1);
        redraw(w);
    }
    // While resize_active_ is set, drags resize the window instead of only moving knobs.
    if (build_.resize_corner && in_resize_corner(size_, x, y))
        resize_active_ = true;
    // These are the baseline for the deltas in motion and drag.
    last_x_ = x;
    last_y_ = y;
}

void CEditorCore::button_press(int x, int y, int button)
{
    // Other buttons are only offered to the host and change nothing in the editor.
    if (build_.is_main_button(button))
        main_press(x, y);
    else
        offer_press(window_to_panel(size_, x, y));
}

// Another button on a knob or the switch only tells the host.
void CEditorCore::offer_press(const Point& p)
{
    // A knob wins over the switch, and the host's answer is ignored.
    const int k = hit_knob(p);
    if (k >= 0)
        host_.host_takes_press(knob_control(k), true);
    else if (hits(*build_.layout, kEffectSwitch, p.x, p.y))
        host_.host_takes_press(Control::kEffect, true);
}

void CEditorCore::wheel(int x, int y, int step)
{
    // Only the sign counts: a step of 3 moves one notch, just like 1.
    if (step == 0)
        return;
    step_knobs(window_to_panel(size_, x, y), step > 0 ? 1 : -1);
    // A release with button -1 clears the focus and ends the gestures the wheel left open.
    if (build_.buttons.wheel_then_release)
        button_release(x, y, -1);
}

// Position and button are ignored. The order is: clear focus, finish any resize, release the
// arrows, end the gestures, then apply a UI reset that a double click left pending.
void CEditorCore::button_release(int, int, int)
{
    for (int k = 0; k < kKnobCount; ++k)
        focus_[knob_widget(k)] = false;
    focus_[kEffectSwitch] = focus_[kStatusButton] = focus_[kPowerButton] = focus_[kBanner] = false;
    if (resize_active_) {
        resize_active_ = false;
        redraw_ui_size();
    }
    // The arrows' focus was not cleared above, so it still shows which arrow the press held.
    for (Widget w : {kLeftButton, kRightButton}) {
        if (!focus_[w])
            continue;
        focus_[w] = false;
        values_[w].store(0.0f);
        redraw(w);
    }
    end_gestures();
    if (ui_reset_pending_) {
        ui_reset_pending_ = false;
        ui_size_.store(0.0f);
        host_.set_ui_size(0.0f);
        redraw_ui_size();
    }
}

int CEditorCore::resize_divisor() const
{
    // The window's current width or height in pixels, whichever the build resizes by.
    return build_.resize_axis == ResizeAxis::kWidth ? size_.width : size_.height;
}

void CEditorCore::motion(int x, int y)
{
    // Screen y grows downwards, so dy is positive for upward motion. The device deltas passed on
    // are the pointer's own, with downwards positive.
    const int dy = static_cast<int>(last_y_ - y);
    const int dx = static_cast<int>(x - last_x_);
    last_x_ = x;
    last_y_ = y;
    drag_by(static_cast<float>(dx), static_cast<float>(dy), dx, -dy);
}

void CEditorCore::drag(int x, int y, double device_dx, double device_dy)
{
    double dx = x - last_x_;
    double dy = last_y_ - y;  // upwards positive
    last_x_ = x;
    last_y_ = y;
    // At the screen's edge the pointer stops moving, so the device's deltas take its place; device
    // y is negated because it counts downwards.
    if (dx == 0)
        dx = device_dx;
    if (dy == 0)
        dy = -device_dy;
    // dy is truncated toward zero, e.g. 2.7 becomes 2.
    drag_by(static_cast<float>(dx), static_cast<float>(std::trunc(dy)), device_dx, device_dy);
}

void CEditorCore::drag_by(float dx, float dy, double device_dx, double device_dy)
{
    // Every focused knob moves by the vertical travel dy. drag_knob uses its detent, frame count
    // and the build's knob settings to update both value and velocity.
    for (int k = 0; k < kKnobCount; ++k) {
        const Widget w = knob_widget(k);
        if (!focus_[w])
            continue;
        KnobMotion m{values_[w].load(), velocity_[k]};
        const WidgetPlace& wp = place(*build_.layout, w);
        drag_knob(m, dy, wp.detent, wp.frames, build_.knob);
        values_[w].store(m.value);
        velocity_[k] = m.velocity;
        send_knob(k);
        show_knob_text(k);
        redraw(w);
    }
    // A held banner scrolls by the horizontal travel.
    if (focus_[kBanner]) {
        view_.scroll_banner(static_cast<int>(dx));
        redraw(kBanner);
    }
    if (resize_active_)
        resize_by(dx, dy, device_dx, device_dy);
}

void CEditorCore::resize_by(float dx, float dy, double device_dx, double device_dy)
{
    // The distance is the length of the device vector, negative when it moves left or up. Device
    // (3, 4) gives 5, and with a height of 400 the UI size grows by 5 × 1.25 / 400 = 0.015625.
    // Distances under 1 are ignored.
    if (build_.resize_law == ResizeLaw::kDeviceTravel) {
        double d = std::sqrt(device_dx * device_dx + device_dy * device_dy);
        if (device_dy < 0 || device_dx < 0)
            d = -d;
        if (std::fabs(d) < 1.0)
            return;
        const float u =
            params::clamp_unit(static_cast<float>(ui_size_.load() + d * kTravelRate / size_.height));
        ui_size_.store(u);
        host_.set_ui_size(u);
        redraw_ui_size();
        return;
    }
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < 1.0f)
        return;
    // Moving up or left shrinks the window. Travel is summed and applied on every second
    // qualifying event: count 1 gives 1 & 2 = 0 and returns; count 2 applies the sum and resets.
    resize_sum_ += (dy > 0 || dx < 0) ? -d : d;
    if ((++resize_events_ & 2) == 0)
        return;
    const float divisor = static_cast<float>(resize_divisor());
    // Scales (UI size + 1) by (divisor + sum) / divisor. A divisor of 400, a sum of 40 and a size
    // of 0 give 440 / 400 − 1 = 0.1.
    const float u = params::clamp_unit((resize_sum_ + divisor) / divisor * (ui_size_.load() + 1.0f) - 1.0f);
    ui_size_.store(u);
    host_.set_ui_size(u);
    redraw_ui_size();
    resize_events_ = 0;
    resize_sum_ = 0.0f;
}

// Knob k back to its detent (0 for a knob without one), as a whole gesture.
void CEditorCore::reset_knob(int knob)
{
    const Widget w = knob_widget(knob);
    velocity_[knob] = 0.0f;
    // The detent is in widget units, and it is sent as one whole begin, send and end.
    values_[w].store(place(*build_.layout, w).detent);
    begin(knob_control(knob));
    send_knob(knob);
    end(knob_control(knob));
    show_knob_text(knob);
    redraw(w);
}

// The knobs the second click's press holds go back to their reset values,
// each as a gesture of its own; with nothing held at all, the release that
// follows resets the UI size (where the panel has a resize corner).
void CEditorCore::reset_focused_knobs()
{
    bool any = false;
    for (int k = 0; k < kKnobCount; ++k) {
        const Widget w = knob_widget(k);
        if (!focus_[w])
            continue;
        any = true;
        reset_knob(k);  // inside the gesture the press began
    }
    // Any held widget prevents the reset, not only a knob.
    const bool held = any || focus_[kEffectSwitch] || focus_[kStatusButton] || focus_[kPowerButton] ||
                      focus_[kLeftButton] || focus_[kRightButton];
    // button_release consumes this flag.
    ui_reset_pending_ = !held && build_.resize_corner;
}

void CEditorCore::double_click(int x, int y, int button)
{
    if (!build_.is_main_button(button))
        return;
    // kFocusedKnobs builds act only on the knobs that the second click's press holds.
    if (build_.double_click == DoubleClick::kFocusedKnobs) {
        reset_focused_knobs();
        return;
    }
    const Point p = window_to_panel(size_, x, y);
    const int k = hit_knob(p);
    if (k >= 0) {
        reset_knob(k);
        // touched_ is cleared because reset_knob already ended this gesture, so the release must
        // not end it again.
        touched_[control_number(knob_control(k))] = false;  // a whole gesture of its own
        return;
    }
    // On these widgets the double click counts as another press, toggling the switch or stepping
    // the preset again.
    for (Widget w : {kEffectSwitch, kLeftButton, kRightButton, kStatusButton}) {
        if (hits(*build_.layout, w, p.x, p.y)) {
            main_press(x, y);
            return;
        }
    }
    // Without a resize corner, empty panel space acts only in double_click_presses builds. With
    // one, it resets the UI size to 0 at once.
    if (!build_.resize_corner) {
        if (build_.double_click_presses)
            main_press(x, y);
        return;
    }
    ui_size_.store(0.0f);
    host_.set_ui_size(0.0f);
    redraw_ui_size();
}

// --- GUI thread: host values (Cocoa views) -------------------------------------

void CEditorCore::host_value(Control c, float value)
{
    if (c == Control::kUiSize) {
        // During a resize drag the host's echo must not overwrite the size being dragged.
        if (!resize_active_)
            ui_size_.store(params::clamp_unit(value));
        return;
    }
    if (c == Control::kMeter) {
        // The meter is drawn at once and nothing is cached.
        values_[kMeter].store(clamp_knob(value * kKnobMax));
        redraw(kMeter);
        return;
    }
    const Widget w = widget_of(c);
    if (w == kWidgetCount || !on_panel(*build_.layout, w))
        return;
    if (focus_[w])
        return;  // the user's drag wins over the host
    // cache_ has slots only for the knobs and the effect switch, and the power button's number
    // lies beyond them.
    if (c != Control::kPower)
        cache_[control_number(c)].store(value);
    // A knob shows the scaled value; the switch and the power button show only 0 or kKnobMax.
    values_[w].store(is_knob(c) ? clamp_knob(value * kKnobMax)
                                : (params::switched_on(value) ? kKnobMax : 0.0f));
    if (w == kPowerButton) {
        mono_.store(!power_on());
        repaint_pending_.store(true);  // colour or grey, the whole panel changes
    }
    redraw(w);
}

}  // namespace vlt::editor
