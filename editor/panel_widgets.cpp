/*
 * Makes, places, gives values to, draws and frees the toolkit widgets of one front panel, each
 * held by a pointer that stays null while it is not made. create builds whatever is still missing
 * and moves strips that already exist to the new toolkit window; place then hands every made
 * widget its geometry and artwork from the layout. has, value, set_value, paint and area all
 * dispatch on the Widget in much the same order: knob, neon switch, meter, then banner and panel
 * where they apply, then latching button. The neon widget replaces the effect switch's latch when
 * the layout asks for it, so each dispatch tries neon_ before latch. free deletes the widgets and
 * drops the strips, leaving every pointer null so that create can run again.
 */
#include "panel_widgets.h"

#include <new>

#include "afx_font_engine.h"
#include "panel_artwork.h"
#include "widget_setup.h"

namespace vlt::editor {

namespace {

// Widgets made as latching buttons when the layout has them. In a neon layout the effect switch is
// skipped by create, so latches_[kEffectSwitch] stays null and the neon widget answers for it.
constexpr Widget kLatching[] = {kEffectSwitch, kStatusButton, kLeftButton,
                                kRightButton,  kPowerButton,  kSpacer};

// A widget is a knob when knob_of maps it to an index. The same index then picks its slot in
// knobs_.
bool is_knob_widget(Widget w) { return knob_of(w) >= 0; }

// The strip a widget draws from; the panel image for the panel itself.
Artwork art_of(Widget w, bool neon)
{
    // Every widget not named here, the knobs included, falls to the knob strip. kBanner never
    // reaches this, because create skips it.
    switch (w) {
    case kEffectSwitch: return neon ? Artwork::kNeonDarkStrip : Artwork::kSwitchStrip;
    case kStatusButton: return Artwork::kStatusStrip;
    case kLeftButton: return Artwork::kLeftStrip;
    case kRightButton: return Artwork::kRightStrip;
    case kPowerButton: return Artwork::kPowerStrip;
    case kSpacer: return Artwork::kSpacerStrip;
    case kMeter: return Artwork::kMeterStrip;
    case kFrontPanel: return Artwork::kFrontPanel;
    default: return Artwork::kKnobStrip;
    }
}

// An existing object is left alone, so a retried create keeps what an earlier attempt made. Once
// any object is missing, ok turns false and stays false, which fails the whole create without
// stopping the other allocations.
template <class T, class... Args>
void make_if_missing(T*& p, bool& ok, Args... args)
{
    if (!p)
        p = new (std::nothrow) T(args...);
    ok = ok && p;
}

// An existing strip is moved to the new toolkit window rather than decoded again; only a missing
// one is made from its inline artwork. The ok rule is the one make_if_missing uses.
void image_for(afx_pixbuf*& p, Artwork art, int window, bool& ok)
{
    if (p)
        AFX_drawing::afx_pixbuf_reparent(p, window);
    else
        p = AFX_drawing::afx_pixbuf_new_from_inline(artwork(art), window);
    ok = ok && p;
}

template <class T>
void free_widget(T*& p)
{
    // Nulling after delete lets free run more than once: cleanup_gui_objects calls it, and the
    // destructor calls it again. It also lets a later create remake the widget.
    delete p;
    p = nullptr;
}

void free_image(afx_pixbuf*& p)
{
    AFX_drawing::afx_pixbuf_destroy(p);  // the pixels belong to the artwork
    p = nullptr;
}

// The neon lamp draws into a pixmap: the target's memory seen as one (a
// view, never released).
afx_pixmap pixmap_over(const afx_pixbuf* target)
{
    afx_pixmap view;
    view.width = target->width;
    view.height = target->height;
    view.rowstride = target->rowstride;
    view.pixels = target->pixels;
    return view;
}

}  // namespace

bool PanelWidgets::create(const PanelLayout& layout, int window)
{
    bool ok = true;
    // The panel object, every knob, the meter and the banner are made whatever the layout holds.
    // Only the strips and the optional buttons depend on on_panel.
    make_if_missing(panel_, ok, engine_);
    for (Widget w : kLatching)
        if (on_panel(layout, w) && !(w == kEffectSwitch && layout.neon_switch))
            make_if_missing(latches_[w], ok, engine_);
    if (layout.neon_switch)
        make_if_missing(neon_, ok, engine_);
    for (auto*& k : knobs_)
        make_if_missing(k, ok, engine_);
    make_if_missing(meter_, ok, engine_);
    make_if_missing(banner_, ok, engine_, font_);
    // Strips are keyed by widget. kBanner gets none; it is made with the font engine instead. In a
    // neon layout, images_[kEffectSwitch] holds the neon lamp's dark strip.
    for (int i = 0; i < kWidgetCount; ++i) {
        const Widget w = static_cast<Widget>(i);
        if (w != kBanner && on_panel(layout, w))
            image_for(images_[w], art_of(w, layout.neon_switch), window, ok);
    }
    // The lit strip has its own field, because images_ holds one strip per widget.
    if (layout.neon_switch)
        image_for(neon_lit_, Artwork::kNeonLitStrip, window, ok);
    return ok;
}

void PanelWidgets::place(const PanelLayout& layout, bool banner_from_top, int window)
{
    // Kept for area, which reads the panel rectangle from the layout placed last. Before any
    // place, this is kStandardLayout.
    layout_ = &layout;
    afx_pixbuf* panel = images_[kFrontPanel];
    setup_front_panel(panel_, vlt::editor::place(layout, kFrontPanel), panel);
    // place expects a create that returned true. The panel, every knob, the meter and the banner
    // are used without a null check; only the neon switch and the latches are optional here.
    for (int k = 0; k < kKnobCount; ++k)
        setup_knob(knobs_[k], vlt::editor::place(layout, knob_widget(k)), panel, images_[knob_widget(k)]);
    if (neon_)
        setup_neon(neon_, vlt::editor::place(layout, kEffectSwitch), panel, images_[kEffectSwitch],
                   neon_lit_);
    for (Widget w : kLatching)
        if (latches_[w])
            setup_button(latches_[w], vlt::editor::place(layout, w), panel, images_[w]);
    setup_meter(meter_, vlt::editor::place(layout, kMeter), panel, images_[kMeter]);
    // The banner is the only widget tied to the toolkit window, through init_banner inside
    // setup_banner.
    setup_banner(banner_, vlt::editor::place(layout, kBanner), panel, window, banner_from_top);
}

// Afterwards every pointer is null, so has reports nothing and the next create makes everything
// again.
void PanelWidgets::free()
{
    free_widget(panel_);
    for (auto*& b : latches_)
        free_widget(b);
    free_widget(neon_);
    for (auto*& k : knobs_)
        free_widget(k);
    free_widget(meter_);
    free_widget(banner_);
    for (auto*& img : images_)
        free_image(img);
    free_image(neon_lit_);
}

CPushButtonLatchingObject* PanelWidgets::latch(Widget w) const
{
    // The bounds check is needed because default branches reach this with any Widget value. The
    // result is null for widgets that have no latch.
    return w >= 0 && w < kWidgetCount ? latches_[w] : nullptr;
}

bool PanelWidgets::has(Widget w) const
{
    if (is_knob_widget(w))
        return knobs_[knob_of(w)];
    switch (w) {
    case kFrontPanel: return panel_;
    case kMeter: return meter_;
    case kBanner: return banner_;
    // The effect switch counts as present in either form, as the neon lamp or as a latch.
    case kEffectSwitch: return neon_ || latch(w);
    default: return latch(w);
    }
}

void PanelWidgets::set_value(Widget w, float v)
{
    // Callers check has first, as push_value does; the knob and meter branches dereference without
    // a check.
    if (is_knob_widget(w))
        knobs_[knob_of(w)]->set_rotary_control_value(v);
    else if (w == kEffectSwitch && neon_)
        neon_->set_pushbutton_neon_value(v);
    else if (w == kMeter)
        meter_->set_bar_meter_value(v);
    else if (CPushButtonLatchingObject* b = latch(w))
        b->set_pushbutton_latching_value(v);
}

float PanelWidgets::value(Widget w) const
{
    // Checking has first lets a widget that was not made read as 0 instead of being dereferenced.
    if (!has(w))
        return 0.0f;
    if (is_knob_widget(w))
        return knobs_[knob_of(w)]->get_rotary_control_value();
    if (w == kEffectSwitch && neon_)
        return neon_->get_pushbutton_neon_value();
    if (w == kMeter)
        return static_cast<float>(meter_->get_bar_meter_value());
    if (CPushButtonLatchingObject* b = latch(w))
        return b->get_pushbutton_latching_value();
    return 0.0f;
}

void PanelWidgets::set_power(bool on)
{
    // Only the neon lamp and the meter show power, and each is skipped when it was not made.
    if (neon_)
        neon_->set_lamp_on(on);
    if (meter_)
        meter_->set_power_on(on);
}

bool PanelWidgets::paint(Widget w, afx_pixbuf* target, bool restore)
{
    // restore chooses the redraw form over the plain draw. Only a knob can answer false, with the
    // result of its own redraw; every other branch returns true. That includes a widget with no
    // branch, which draws nothing. On restore the banner is undrawn first and then drawn again.
    if (is_knob_widget(w)) {
        if (restore)
            return knobs_[knob_of(w)]->redraw_rotary_control(target);
        knobs_[knob_of(w)]->draw_rotary_control(target);
    } else if (w == kEffectSwitch && neon_) {
        // The neon widget draws into a pixmap, so the target's memory is wrapped, not copied; the
        // view lasts only for this call.
        afx_pixmap view = pixmap_over(target);
        restore ? neon_->redraw_pushbutton_neon(&view) : neon_->draw_pushbutton_neon(&view);
    } else if (w == kMeter) {
        restore ? meter_->redraw_bar_meter(target) : meter_->draw_bar_meter(target);
    } else if (w == kBanner) {
        if (restore)
            banner_->undraw_banner(target);
        banner_->draw_banner(target);
    } else if (w == kFrontPanel) {
        // The panel has no restore form: it is drawn whole either way.
        panel_->draw_front_panel(target);
    } else if (CPushButtonLatchingObject* b = latch(w)) {
        restore ? b->redraw_pushbutton_latching(target) : b->draw_pushbutton_latching(target);
    }
    return true;
}

Rect PanelWidgets::area(Widget w) const
{
    // Each widget reports its own redraw area, except the panel, whose area comes from the layout
    // table. When no branch matches, r stays all zero.
    Rect r{};
    if (is_knob_widget(w))
        knobs_[knob_of(w)]->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
    else if (w == kEffectSwitch && neon_)
        neon_->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
    else if (w == kMeter)
        meter_->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
    else if (w == kBanner)
        banner_->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
    else if (w == kFrontPanel)
        r = panel_rect(*layout_, kFrontPanel);
    else if (CPushButtonLatchingObject* b = latch(w))
        b->get_invalid_area(&r.x, &r.y, &r.w, &r.h);
    return r;
}

}  // namespace vlt::editor
