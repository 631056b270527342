/*
 * Sets where each build's widgets sit, turns a host's UI size and display scale into a window
 * size, and maps between window and panel pixels. The layouts are built at compile time from one
 * shared base. A widget that a build leaves out keeps all-zero fields and counts as off its panel.
 */
#include "editor_layout.h"

#include <algorithm>
#include <cmath>

#include "plug_params.h"

namespace vlt::editor {

namespace {

constexpr WidgetPlace kBannerPlace = {18, 42, 108, 16, 0, 0, 0, kPanelImageTop, 0, 0};  // top-left
constexpr WidgetPlace kPanelPlace = {0, 0, kPanelWidth, kPanelImageHeight, 0, 0, 0, kPanelImageTop, 1, 0};

// What every build's panel has in the same place: the knobs, the switch,
// the meter, the banner and the panel image.
constexpr PanelLayout shared_places()
{
    // Value-initialised, so every widget not set afterwards has zero size and zero frames, and
    // on_panel treats it as absent.
    PanelLayout l{};
    for (int k = 0; k < kKnobCount; ++k)
        l.places[knob_widget(k)] = knob_place(k);
    l.places[kEffectSwitch] = kSwitchPlace;
    l.places[kMeter] = kMeterPlace;
    l.places[kBanner] = kBannerPlace;
    l.places[kFrontPanel] = kPanelPlace;
    return l;
}

constexpr PanelLayout standard_layout()
{
    PanelLayout l = shared_places();
    l.places[kStatusButton] = {54, 8, 32, 16, 32, 16, 0, 0, 2, 0};
    l.places[kLeftButton] = {90, 8, 32, 16, 32, 16, 0, 0, 2, 0};
    l.places[kRightButton] = {124, 8, 32, 16, 32, 16, 0, 0, 2, 0};
    return l;  // no power button, no spacer
}

constexpr PanelLayout cocoa_layout()
{
    PanelLayout l = shared_places();  // the switch is the neon lamp
    l.places[kStatusButton] = {51, 8, 32, 16, 32, 16, 0, 0, 2, 0};
    l.places[kPowerButton] = {125, 8, 32, 16, 32, 16, 0, 0, 2, 0};
    l.places[kSpacer] = {88, 8, 48, 16, 0, 0, 0, 0, 1, 0};  // drawn only
    l.neon_switch = true;
    return l;  // no left and right buttons
}

}  // namespace

constinit const PanelLayout kStandardLayout = standard_layout();
constinit const PanelLayout kCocoaLayout = cocoa_layout();

// A reference, not a copy: it names the same object as kStandardLayout.
const PanelLayout& kCocoaPresetLayout = kStandardLayout;

namespace {

int to_int(float v) { return static_cast<int>(v); }

}  // namespace

const WidgetPlace& place(const PanelLayout& layout, Widget w) { return layout.places[w]; }

Rect panel_rect(const PanelLayout& layout, Widget w)
{
    const WidgetPlace& p = layout.places[w];
    // The banner and the panel image are placed by their top-left corner, and every other widget
    // by its centre. For example, the switch has centre 72, 421, size 44 by 20 and offset_y 16, so
    // it draws at x 50, y 427.
    if (w == kBanner || w == kFrontPanel)
        return {p.offset_x + p.pos_x, p.offset_y + p.pos_y, p.size_x, p.size_y};
    return {p.offset_x + p.pos_x - p.size_x / 2, p.offset_y + p.pos_y - p.size_y / 2, p.size_x, p.size_y};
}

bool hits(const PanelLayout& layout, Widget w, int px, int py)
{
    const WidgetPlace& p = layout.places[w];
    int left, top, bw, bh;
    if (w == kBanner) {
        left = p.offset_x + p.pos_x;
        top = p.offset_y + p.pos_y;
        bw = p.size_x;
        bh = p.size_y;
    } else {
        // A click box of zero width means the widget takes no clicks, as for the meter and the
        // panel image.
        if (p.focus_x == 0)
            return false;
        left = p.offset_x + p.pos_x - p.focus_x / 2;
        top = p.offset_y + p.pos_y - p.focus_y / 2;
        bw = p.focus_x;
        bh = p.focus_y;
    }
    // Edges count on both sides, so a box 44 wide accepts 45 columns.
    return px >= left && px <= left + bw && py >= top && py <= top + bh;
}

float usable_scale(float dpi_scale)
{
    // A NaN fails the first test and infinity fails the second; both fall back to 1.
    return (dpi_scale > 0.0f && std::isfinite(dpi_scale)) ? dpi_scale : 1.0f;
}

EditorSize size_rule(float ui_size, float dpi_scale)
{
    // A host may hand any float as the UI size; the blit trusts the result.
    const float u = 1.0f + params::clamp_unit(ui_size);
    const float s = usable_scale(dpi_scale);
    EditorSize r{};
    // With the UI size clamped to 0..1 as the header states, u runs from 1 to 2. The window may be
    // wider than the scaled panel (kMinWidthFactor), while its height factor stays u.
    r.width_factor = std::max(u, kMinWidthFactor);
    r.height_factor = std::max(u, 1.0f);
    r.width = to_int(kPanelWidth * r.width_factor * s + 0.5f);
    r.height = to_int(kPanelHeight * r.height_factor * s + 0.5f);
    // inner is the width of the scaled panel alone, and x_offset centres it in the widened window.
    // Adding 0.5 before truncating rounds these positive sizes.
    const int inner = to_int(kPanelWidth * u * s + 0.5f);
    r.x_offset = (r.width - inner) / 2;
    r.y_offset = 0;
    r.content_scale = u * s;
    return r;
}

Point window_to_panel(const EditorSize& s, int x, int y)
{
    // This inverts panel_to_window, rounding to the nearest panel pixel. With x_offset 10 and
    // content_scale 2, window x 110 maps to panel x 50.
    return {to_int((x - s.x_offset) / s.content_scale + 0.5f),
            to_int((y - s.y_offset) / s.content_scale + 0.5f)};
}

Rect panel_to_window(const EditorSize& s, const Rect& r)
{
    const float cs = s.content_scale;
    // Each field is scaled and rounded on its own, so x + w may land a pixel off the scaled right
    // edge.
    return {to_int(r.x * cs + 0.5f) + s.x_offset, to_int(r.y * cs + 0.5f) + s.y_offset,
            to_int(r.w * cs + 0.5f), to_int(r.h * cs + 0.5f)};
}

// This is the bottom-right 19 by 19 block of window pixels; in a window 400 wide it covers columns
// 381 to 399.
bool in_resize_corner(const EditorSize& s, int x, int y) { return x >= s.width - 19 && y >= s.height - 19; }

}  // namespace vlt::editor
