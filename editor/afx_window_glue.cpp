/*
 * The shared half of the glues whose window is an AFX engine slot. It loads the panel and core,
 * sets the title from the hooks, queues redraws into the slot and registers the window's
 * callbacks. Every callback turns its user data back into the glue through a Callback, which holds
 * the editor for just that call. index_ links the glue to its slot: queueing reads it, and
 * window_gone clears it only if it still names the destroyed window.
 */
#include "afx_window_glue.h"

#include <utility>

#include "afx/afx_engine_windows.h"
#include "editor_input_relay.h"

namespace vlt::editor {

namespace {

AfxWindowGlue* glue_of(void* user) { return static_cast<AfxWindowGlue*>(user); }

}  // namespace

// The hold is taken only when a hold hook exists and returns true; only then does the destructor
// let go.
class AfxWindowGlue::Callback {
public:
    explicit Callback(void* user) : glue_(*glue_of(user))
    {
        if (glue_.hooks_.hold && glue_.hooks_.hold())
            let_go_ = glue_.hooks_.let_go;
    }
    // A copy of the hook: letting go may free the glue.
    ~Callback()
    {
        if (let_go_)
            let_go_();
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    AfxWindowGlue& glue() const { return glue_; }
    CEditorCore& core() const { return glue_.core_; }

private:
    AfxWindowGlue& glue_;
    std::function<void()> let_go_;
};

AfxWindowGlue::AfxWindowGlue(AFX_engine* engine, CEditorCore& core, CPanelView& panel, WindowHooks hooks)
    : engine_(engine), core_(core), panel_(panel), hooks_(std::move(hooks))
{
}

void AfxWindowGlue::notice(WindowHooks::Notice notice) const
{
    if (hooks_.notice)
        hooks_.notice(notice);
}

void AfxWindowGlue::set_title(int index) const
{
    char title[256];
    // The hook fills the 256-byte buffer and says whether it gave a title; without one the window
    // keeps its title.
    if (hooks_.title && hooks_.title(title, sizeof title))
        window_ext(*engine_).set_afx_window_title(index, title);
}

bool AfxWindowGlue::load_panel(int index)
{
    // A negative result from create_gui_objects means no widgets. After that the order is layout,
    // the ready flag, the before_init hook, then the core's init.
    if (panel_.create_gui_objects(index) < 0) {
        notice(WindowHooks::Notice::kNoWidgets);
        return false;
    }
    panel_.init_widgets(index);
    core_.set_widgets_ready();
    if (hooks_.before_init)
        hooks_.before_init();
    core_.init_editor();
    return true;
}

void AfxWindowGlue::start_callbacks(int index)
{
    window_ext(*engine_).set_gui_update_interval(core_.build().tick_ms);
    relay_input<Callback>(*engine_, index);
    window_ext(*engine_).register_expose_callback(
        index, [](int x, int y, int w, int h, int, void* user) { Callback(user).glue().expose(x, y, w, h); });
    window_ext(*engine_).register_window_destroy_callback(
        index, [](int, int, int i, void* user) { Callback(user).glue().window_gone(i); });
    window_ext(*engine_).register_gui_update_callback(index, [](void* user) {
        Callback(user).glue().tick();
        return true;
    });
}

void AfxWindowGlue::queue(const Rect& r)
{
    // The index is read once; nothing is queued while there is no engine or no slot.
    const int index = index_.load();
    if (engine_ && index >= 0)
        window_ext(*engine_).afx_queue_afx_draw_area_fixed(index, r.x, r.y, r.w, r.h);
}

void AfxWindowGlue::queue_all()
{
    const EditorSize& s = core_.size();
    queue({0, 0, s.width, s.height});
}

void AfxWindowGlue::tick()
{
    if (hooks_.before_tick)
        hooks_.before_tick();
    core_.gui_update_tick();
}

void AfxWindowGlue::window_gone(int index)
{
    core_.set_open(false);
    int expected = index;
    // The slot is cleared only if it still holds the destroyed window. With index_ 3 and window 3
    // gone, it becomes -1; with index_ 5 and window 3 gone, it stays 5.
    index_.compare_exchange_strong(expected, -1);
}

}  // namespace vlt::editor
