/*
 * Serves the macOS VST3 editor: only the NSView type is accepted, and every size the view is given
 * or asked for is held between the editor's size and twice it. The first NSView attach makes a
 * native panel through vst3_panel, fills it from the controller's current values and shows it.
 * Removal or destruction closes it. The controller's value and program-name calls reach the panel
 * only while it exists.
 */
#include "CPlugEditorViewMac.h"

#include <cmath>
#include <cstring>

#include "CPlugController.h"
#include "plug_ids.h"
#include "view_size.h"

namespace Steinberg::Vst {
namespace {

constexpr const char* kNSViewType = "NSView";
// Sized in points, which the host scales: the limits at scale 1.
constexpr vlt650::ViewLimits kLimits{};

// What a new Cocoa view is filled with before it starts: the knobs, then these.
constexpr ParamID kInitialIdsAfterKnobs[] = {vlt650::kMeterId, vlt650::kBypassId, vlt650::kHostBypassId};

// Null is rejected before strcmp, and the match is exact, so a longer name that starts with NSView
// fails.
bool is_ns_view(FIDString type) { return type && std::strcmp(type, kNSViewType) == 0; }

}  // namespace

// The view is sized in points; the host scales it.
ViewRect initialEditorRect() { return {0, 0, vlt650::kEditorWidth, vlt650::kEditorHeight}; }

CPlugEditorView* createPlugEditorView(CPlugController& controller, const ViewRect& rect)
{
    return new CPlugEditorViewMac(controller, rect);
}

// The size the controller kept (ids 98, 99) is a host's too: it is taken
// into the view's range like any other.
CPlugEditorViewMac::CPlugEditorViewMac(CPlugController& controller, const ViewRect& rect)
    : CPlugEditorView(&controller, &rect), controller_(controller)
{
    // A rect with any edges is clamped here, so an inverted one (right left of left) gets the
    // minimum width.
    setRect(vlt650::view_size_within(rect, kLimits));
}

CPlugEditorViewMac::~CPlugEditorViewMac() { closePanel(); }

tresult PLUGIN_API CPlugEditorViewMac::isPlatformTypeSupported(FIDString type)
{
    return is_ns_view(type) ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API CPlugEditorViewMac::attached(void* parent, FIDString type)
{
    // The open_ check keeps a second attach from making a second panel; other platform types still
    // reach the base call.
    if (is_ns_view(type) && !open_)
        openPanel(parent);
    return CPlugEditorView::attached(parent, type);
}

tresult PLUGIN_API CPlugEditorViewMac::removed()
{
    closePanel();
    return CPlugEditorView::removed();
}

ViewRect CPlugEditorViewMac::sizeRequested(const ViewRect& rect)
{
    return vlt650::view_size_within(rect, kLimits);
}

void CPlugEditorViewMac::sizeApplied(const ViewRect& rect)
{
    reportSize(rect);
    // Without a panel the size is only reported.
    if (panel_)
        vst3_panel::set_frame_size(panel_, rect.getWidth(), rect.getHeight());
}

tresult PLUGIN_API CPlugEditorViewMac::checkSizeConstraint(ViewRect* rect)
{
    if (!rect)
        return kInvalidArgument;
    vlt650::constrain_view_rect(*rect, kLimits);
    return kResultOk;
}

void CPlugEditorViewMac::setParameter(ParamID id, ParamValue value)
{
    if (panel_)
        vst3_panel::set_parameter(panel_, id, static_cast<float>(value));
}

void CPlugEditorViewMac::setProgramName(int32 index, const char8* name)
{
    if (panel_)
        vst3_panel::set_program_name(panel_, index, name);
}

void CPlugEditorViewMac::openPanel(void* parent)
{
    panel_ = vst3_panel::make(controller_, getRect().getWidth(), getRect().getHeight());
    // make may fail, and then open_ stays false, so a later attach tries again.
    if (!panel_)
        return;
    const auto fill = [this](ParamID id) {
        vst3_panel::set_parameter(panel_, id, static_cast<float>(controller_.getParamNormalized(id)));
    };
    for (int k = 0; k < ::vlt::params::kKnobCount; ++k)
        fill(::vlt::params::vst3::id_of(::vlt::params::knob_index(k)));
    for (ParamID id : kInitialIdsAfterKnobs)
        fill(id);
    // The preset parameter's normalized value becomes a program index, which is passed with a null
    // name.
    const int32 program =
        CPlugController::programIndexFromValue(controller_.getParamNormalized(vlt650::kPresetId));
    vst3_panel::set_program_name(panel_, program, nullptr);
    // The panel is shown only after filling, so it starts from the controller's values.
    vst3_panel::show(panel_, parent);
    open_ = true;
}

void CPlugEditorViewMac::closePanel()
{
    // This is a no-op without a panel, so removed followed by the destructor closes only once.
    if (!panel_)
        return;
    vst3_panel::close(panel_);
    panel_ = nullptr;
    open_ = false;
}

}  // namespace Steinberg::Vst
