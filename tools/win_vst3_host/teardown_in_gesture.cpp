// A host that ends the editor from inside an edit gesture the editor's
// window is handling: its beginEdit removes and releases the view, in some
// rows without removing it first, in others with the controller terminated
// and released as well. The window's callback (a double click on a knob:
// begin, set and end) must go on with a live view, which holds its
// controller until the callback is done and lets go of it after.
// Input is sent to the window directly, so nothing waits on the clock.
#include <cstdio>

#include "editor_layout.h"
#include "vst3_module.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

int g_failures = 0;

void check(bool ok, const char* row, const char* what, double a = 0, double b = 0)
{
    if (ok)
        return;
    std::printf("FAIL: %s: %s (%g, %g)\n", row, what, a, b);
    ++g_failures;
}

// The references an object holds now, as its own count answers.
uint32 refs(FUnknown* object)
{
    object->addRef();
    return object->release();
}

// A knob's centre in the view's window, the panel centred and magnified
// by the window's height as the view places it.
LPARAM knob_in(HWND child, vlt::editor::Widget knob)
{
    RECT c{};
    GetClientRect(child, &c);
    const double scale = c.bottom / static_cast<double>(vlt::editor::kPanelHeight);
    const int x_offset = (c.right - static_cast<int>(vlt::editor::kPanelWidth * scale)) >> 1;
    const vlt::editor::Rect r = vlt::editor::panel_rect(knob);
    return MAKELPARAM(x_offset + static_cast<int>((r.x + r.w / 2) * scale),
                      static_cast<int>((r.y + r.h / 2) * scale));
}

IEditController* make_controller(IPluginFactory* factory, FUnknown* host)
{
    PClassInfo info{};
    void* obj = nullptr;
    // The processor is the first class, the controller the second.
    if (!factory || factory->getClassInfo(1, &info) != kResultOk ||
        factory->createInstance(info.cid, IEditController::iid, &obj) != kResultOk || !obj)
        return nullptr;
    auto* controller = static_cast<IEditController*>(obj);
    if (controller->initialize(host) != kResultOk) {
        controller->release();
        return nullptr;
    }
    return controller;
}

}  // namespace

HWND make_frame(int width, int height);

int scenario_teardown_in_gesture(const char* path)
{
    const struct Row {
        const char* name;
        bool removed_first;  // else released while still attached
        bool end_controller;
    } rows[] = {{"removed and released", true, false},
                {"released while attached", false, false},
                {"removed, released, controller terminated and released", true, true}};
    Vst3Module module(path);
    check(module.loaded(), "module", "loads, InitDll, GetPluginFactory");
    HWND frame = make_frame(1280, 1100);
    auto* host = new vst3host::HostApplication;
    for (const Row& row : rows) {
        IEditController* controller = make_controller(module.factory(), host);
        check(controller != nullptr, row.name, "a controller");
        if (!controller)
            break;
        auto* handler = new vst3host::ComponentHandler;
        controller->setComponentHandler(handler);
        IPlugView* view = controller->createView("editor");
        check(view && view->attached(frame, "HWND") == kResultOk, row.name, "the view attached");
        HWND child = FindWindowExA(frame, nullptr, "5D17A3C09E42-UI", nullptr);
        check(child != nullptr, row.name, "the view's window");
        const uint32 with_view = refs(controller);
        uint32 inside = 0;
        bool ended = false;
        handler->onNextBeginEdit = [&] {
            if (row.removed_first)
                view->removed();
            view->release();
            inside = refs(controller);
            if (row.end_controller) {
                controller->terminate();
                controller->release();
                controller = nullptr;
            }
            ended = true;
        };
        if (child)
            SendMessageA(child, WM_LBUTTONDBLCLK, MK_LBUTTON, knob_in(child, vlt::editor::kAttackKnob));
        check(ended, row.name, "the double click began an edit");
        if (!row.end_controller) {
            check(inside == with_view, row.name, "the view holds its controller until its callback is done",
                  inside, with_view);
            check(refs(controller) < with_view, row.name, "and lets go of it after", refs(controller),
                  with_view);
        }
        check(!IsWindow(child), row.name, "the view's window is gone");
        if (controller) {
            controller->terminate();
            controller->release();
        }
        handler->release();
    }
    host->release();
    DestroyWindow(frame);
    return g_failures;
}
