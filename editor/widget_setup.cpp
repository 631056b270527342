/*
 * Copies a WidgetPlace's geometry and the artwork pixbufs into each kind of toolkit widget through
 * its setters, with one function per kind. Every widget receives the shared panel image as its
 * background. Padding is zeroed and focus cleared wherever a widget has setters for them. Only the
 * knob takes a detent, and only the banner is tied to a toolkit window. PanelWidgets::place calls
 * these functions once create has made the widgets.
 */
#include "widget_setup.h"

namespace vlt::editor {

namespace {

// The banner's set_max_chars limit. It is separate from the kBannerTextSize buffer the panel
// keeps.
constexpr int kBannerMaxChars = 64;
// The three colour components handed to set_colour for the banner text.
constexpr int kBannerColour[3] = {218, 120, 4};

}  // namespace

void setup_front_panel(CFrontPanelObject* w, const WidgetPlace& p, afx_pixbuf* panel)
{
    // The panel object takes only its image, size and offset; it has no position, padding or frame
    // count.
    w->set_front_panel_pixbuf(panel);
    w->set_front_panel_width(p.size_x);
    w->set_front_panel_height(p.size_y);
    w->set_front_panel_offset_x(p.offset_x);
    w->set_front_panel_offset_y(p.offset_y);
}

void setup_knob(CRotaryControlObject* w, const WidgetPlace& p, afx_pixbuf* panel, afx_pixbuf* strip)
{
    w->set_front_panel_pixbuf(panel);
    w->set_rotary_control_pixbuf(strip);
    w->set_rotary_control_size_x(p.size_x);
    w->set_rotary_control_size_y(p.size_y);
    w->set_rotary_control_pos_x(p.pos_x);
    w->set_rotary_control_pos_y(p.pos_y);
    w->set_rotary_control_pad_left(0);
    w->set_rotary_control_pad_top(0);
    w->set_rotary_control_nframes(p.frames);
    w->set_rotary_control_focus_x(p.focus_x);
    w->set_rotary_control_focus_y(p.focus_y);
    w->set_rotary_control_has_focus(false);
    // The detent goes through unchanged, 0 included; knob_value_text treats a detent of 0 as none.
    w->set_detent_value(p.detent);
    w->set_offset_x(p.offset_x);
    w->set_offset_y(p.offset_y);
}

void setup_button(CPushButtonLatchingObject* w, const WidgetPlace& p, afx_pixbuf* panel, afx_pixbuf* strip)
{
    w->set_front_panel_pixbuf(panel);
    w->set_pushbutton_latching_pixbuf(strip);
    w->set_pushbutton_latching_size_x(p.size_x);
    w->set_pushbutton_latching_size_y(p.size_y);
    w->set_pushbutton_latching_pos_x(p.pos_x);
    w->set_pushbutton_latching_pos_y(p.pos_y);
    w->set_pushbutton_latching_pad_left(0);
    w->set_pushbutton_latching_pad_top(0);
    w->set_pushbutton_latching_nframes(p.frames);
    w->set_pushbutton_latching_focus_x(p.focus_x);
    w->set_pushbutton_latching_focus_y(p.focus_y);
    w->set_pushbutton_latching_has_focus(false);
    w->set_offset_x(p.offset_x);
    w->set_offset_y(p.offset_y);
}

void setup_neon(CPushButtonNeonObject* w, const WidgetPlace& p, afx_pixbuf* panel, afx_pixbuf* dark,
                afx_pixbuf* lit)
{
    w->set_front_panel_pixbuf(panel);
    // The dark strip goes in slot 1 and the lit strip in slot 2, the order in which PanelWidgets
    // passes them.
    w->set_pushbutton_neon_pixbuf1(dark);
    w->set_pushbutton_neon_pixbuf2(lit);
    w->set_pushbutton_neon_size_x(p.size_x);
    w->set_pushbutton_neon_size_y(p.size_y);
    w->set_pushbutton_neon_pos_x(p.pos_x);
    w->set_pushbutton_neon_pos_y(p.pos_y);
    w->set_pushbutton_neon_pad_left(0);
    w->set_pushbutton_neon_pad_top(0);
    w->set_pushbutton_neon_nframes(p.frames);
    w->set_pushbutton_neon_focus_x(p.focus_x);
    w->set_pushbutton_neon_focus_y(p.focus_y);
    w->set_pushbutton_neon_has_focus(false);
    w->set_offset_x(p.offset_x);
    w->set_offset_y(p.offset_y);
}

void setup_meter(CBarMeterObject* w, const WidgetPlace& p, afx_pixbuf* panel, afx_pixbuf* strip)
{
    // The meter has no frame count or focus setters; it is given only its strip, geometry, zero
    // padding and offset.
    w->set_front_panel_pixbuf(panel);
    w->set_bar_meter_pixbuf(strip);
    w->set_bar_meter_size_x(p.size_x);
    w->set_bar_meter_size_y(p.size_y);
    w->set_bar_meter_pos_x(p.pos_x);
    w->set_bar_meter_pos_y(p.pos_y);
    w->set_bar_meter_pad_left(0);
    w->set_bar_meter_pad_top(0);
    w->set_offset_x(p.offset_x);
    w->set_offset_y(p.offset_y);
}

void setup_banner(CBannerObject* w, const WidgetPlace& p, afx_pixbuf* panel, int window, bool from_top)
{
    w->set_front_panel_pixbuf(panel);
    // The banner starts at value 0. CPanelView::set_banner_text sets 0 again when asked to scroll
    // home.
    w->set_value(0);
    w->set_show_from_top(from_top);
    w->set_offset_x(p.offset_x);
    w->set_offset_y(p.offset_y);
    w->set_x_pos(p.pos_x);
    w->set_y_pos(p.pos_y);
    w->set_x_size(p.size_x);
    w->set_y_size(p.size_y);
    w->set_max_chars(kBannerMaxChars);
    w->enable_frame(false);
    w->set_bold(false);
    w->set_colour(kBannerColour[0], kBannerColour[1], kBannerColour[2]);
    // init_banner runs after the size, character limit, frame, weight and colour are set, and it
    // is the step that takes the toolkit window.
    w->init_banner(window);
    w->set_banner_has_focus(false);
}

}  // namespace vlt::editor
