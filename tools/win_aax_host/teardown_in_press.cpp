// A host that ends the editor from inside the press the editor's window is
// handling: the view container's mouse-down handler (offered every press
// on a knob) releases the GUI object, in one row after closing and
// uninitialising it and with the effect parameters gone as well. The
// window's callback (the press goes on to touch the knob's parameter) must
// run on a live GUI object, which goes when the callback is done.
// Input is sent to the window directly, so nothing waits on the clock.
#include "aax_session.h"
#include "editor_layout.h"

namespace {

LPARAM centre_of(vlt::editor::Widget w)
{
    const vlt::editor::Rect r =
        vlt::editor::panel_to_window(vlt::editor::size_rule(0.0f, 1.0f), vlt::editor::panel_rect(w));
    return MAKELPARAM(r.x + r.w / 2, r.y + r.h / 2);
}

}  // namespace

void scenario_teardown_in_press(const char* path)
{
    const struct Row {
        std::string name;
        bool close_first;  // SetViewContainer(null) and Uninitialize before the release
        bool effect_too;   // the effect parameters uninitialised and released as well
    } rows[] = {{"released while open", false, false},
                {"closed, uninitialised, released, effect too", true, true}};
    for (const Row& row : rows) {
        AaxSession s(path);
        if (!s.ready())
            return;
        s.container = std::make_unique<fake::ViewContainer>(AAX_eViewContainer_Type_HWND, s.frame);
        check(s.gui->SetViewContainer(s.container.get()) == 0, row.name + ": SetViewContainer answers 0");
        HWND child = s.child();
        check(child != nullptr, row.name + ": the editor's window");
        bool ended = false;
        ACFRESULT live_inside = 0;  // the module's live objects, as ACFCanUnloadNow counts them
        s.container->onMouseDown = [&] {
            if (row.close_first) {
                s.gui->SetViewContainer(nullptr);
                s.gui->Uninitialize();
            }
            s.gui->Release();
            s.gui = nullptr;
            if (row.effect_too) {
                s.host.effectParameters = nullptr;
                s.params->Uninitialize();
                s.params->Release();
                s.params = nullptr;
            }
            live_inside = s.module.canUnloadNow(&s.host);
            ended = true;
        };
        if (child)
            SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, centre_of(vlt::editor::kAttackKnob));
        s.container->onMouseDown = nullptr;
        check(ended, row.name + ": the press was offered to the container");
        const ACFRESULT live_after = s.module.canUnloadNow(&s.host);
        check(live_inside == live_after + 1, row.name + ": the GUI object lives until its callback is done",
              live_inside, live_after);
        check(!IsWindow(child), row.name + ": the editor's window is gone");
    }
}
