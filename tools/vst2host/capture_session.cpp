/*
 * Runs a list of capture steps against a VST2 plug-in's editor in an X top-level window, with the
 * plug-in's GUI thread held by the stepped loop so each run sees the same events. CaptureSession
 * keeps one plug-in instance and its window, and runs each step against them. Every step ends in
 * settle, which runs GUI rounds, then the host's idle, then any window size the editor asked for.
 * Pointer steps fake XTest events, settling after each press, move and release, and advance the
 * stepped clock before a press so the engine sees the intended gap between clicks. run_capture
 * owns the display, the stepped clock and a library handle held for the whole run.
 */
#include "capture_session.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "host_log.h"
#include "plugin_instance.h"
#include "stepped_loop.h"
#include "top_window.h"

namespace vst2host {

namespace {

// Rounds of the GUI loop after each step: the events it caused, the
// repaints they queued and the repaints' own round trips.
constexpr int kSettleRounds = 3;
// A press this long after the one before is a new click, not the second
// of a double click (the engine's limit is 0.3 s); a double click's second
// press comes sooner.
constexpr int kClickGapMs = 400;
// Below the engine's 0.3 s limit, so a press this soon after the first makes a double click.
constexpr int kDoubleClickGapMs = 100;
// One GUI tick: the engine runs its update once more than 50 ms have passed.
constexpr int kTickMs = 51;

class CaptureSession {
public:
    CaptureSession(Display* d, std::string plugin, std::string out_dir)
        : d_(d), path_(std::move(plugin)), out_dir_(std::move(out_dir))
    {
        // Only records the request under the lock, and a later request replaces an earlier one.
        // apply_size_request later takes it on the host's side, in settle or shot.
        log_.on_size_window = [this](int32_t w, intptr_t h) {
            std::lock_guard<std::mutex> lock(size_mutex_);
            requested_ = std::make_pair(static_cast<int>(w), static_cast<int>(h));
            return true;
        };
    }
    ~CaptureSession()
    {
        end_instance();
        log_.on_size_window = nullptr;
    }

    bool run(const capture::Step& s);

private:
    bool new_instance();
    void end_instance();
    bool open();
    void close();
    bool settle(int rounds = kSettleRounds);
    void apply_size_request();
    bool shot(const std::string& name);

    void pointer_to(int x, int y);
    void button(unsigned which, bool down);
    void press_at(int x, int y, int gap_ms);
    void release();
    void drag(int x, int y, int dx, int dy, int moves);
    capture::PanelMap map() const { return capture::panel_map(width_, height_); }

    Display* d_;
    std::string path_, out_dir_;
    HostLog log_;
    std::unique_ptr<PluginInstance> plugin_;
    std::unique_ptr<TopWindow> top_;
    bool open_ = false;
    int width_ = 0, height_ = 0;
    std::size_t logged_ = 0;
    std::mutex size_mutex_;
    std::optional<std::pair<int, int>> requested_;
};

// The rounds come first, so calls the editor queued during them reach the host in the idle that
// follows. Sizing comes last, so a resize requested during that idle is applied in the same
// settle.
bool CaptureSession::settle(int rounds)
{
    if (!stepped::run_rounds(rounds)) {
        std::fprintf(stderr, "vst2host: the plug-in's GUI thread did not come round in a minute (a hang)\n");
        return false;
    }
    // The host's idle, where the editor's calls reach it.
    if (plugin_ && open_)
        plugin_->dispatch(effEditIdle);
    apply_size_request();
    return true;
}

void CaptureSession::apply_size_request()
{
    std::optional<std::pair<int, int>> size;
    {
        std::lock_guard<std::mutex> lock(size_mutex_);
        // Swapping empties requested_, so each request is applied once.
        size.swap(requested_);
    }
    if (size && top_) {
        width_ = size->first;
        height_ = size->second;
        top_->resize(width_, height_);
        // The server has the new size before the next round or screenshot reads it.
        XSync(d_, False);
    }
}

bool CaptureSession::new_instance()
{
    // Any earlier instance goes first, together with its window, so each new instance gets a fresh
    // window.
    end_instance();
    plugin_ = std::make_unique<PluginInstance>();
    std::string error;
    if (!plugin_->load(path_, log_, error)) {
        std::fprintf(stderr, "vst2host: %s\n", error.c_str());
        plugin_.reset();
        return false;
    }
    return settle();
}

void CaptureSession::end_instance()
{
    if (!plugin_)
        return;
    close();
    plugin_.reset();
    top_.reset();
}

bool CaptureSession::open()
{
    // Width and height of zero or less mean the plug-in reports no editor.
    plugin_->editor_size(width_, height_);
    if (width_ <= 0 || height_ <= 0) {
        std::fprintf(stderr, "vst2host: the plug-in has no editor\n");
        return false;
    }
    // The window is kept across close and open within one instance and resized to the current
    // editor size.
    if (!top_)
        top_ = std::make_unique<TopWindow>(d_, width_, height_);
    top_->resize(width_, height_);
    XSync(d_, False);
    // The editor's parent is passed as the window's X id, cast to a pointer.
    plugin_->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(top_->id()));
    open_ = true;
    return settle();
}

void CaptureSession::close()
{
    if (!open_)
        return;
    plugin_->dispatch(effEditClose);
    open_ = false;
    settle();
}

void CaptureSession::pointer_to(int x, int y)
{
    // The host window sits at the root's origin and the editor at its own.
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XSync(d_, False);
}

void CaptureSession::button(unsigned which, bool down)
{
    XTestFakeButtonEvent(d_, which, down ? True : False, CurrentTime);
    XSync(d_, False);
}

void CaptureSession::press_at(int x, int y, int gap_ms)
{
    // Before the press: 400 ms exceeds the engine's 0.3 s, so the press starts a new click, while
    // 100 ms makes it a double click's second press.
    stepped::advance_ms(gap_ms);
    pointer_to(x, y);
    // The move is handled before the press arrives, so the press lands on the view under the new
    // position.
    settle();
    button(1, true);
    settle();
}

void CaptureSession::release()
{
    button(1, false);
    settle();
}

void CaptureSession::drag(int x, int y, int dx, int dy, int moves)
{
    press_at(x, y, kClickGapMs);
    // A move count below 1 becomes 1. Each position is computed from the start point, so the last
    // move lands exactly on the end. For example, dx 10 over 3 moves gives offsets 3, 6 and 10.
    moves = moves < 1 ? 1 : moves;
    for (int i = 1; i <= moves; ++i) {
        pointer_to(x + dx * i / moves, y + dy * i / moves);
        settle();
    }
    release();
}

bool CaptureSession::shot(const std::string& name)
{
    // A resize still pending is applied first, so the image has the editor's latest size.
    apply_size_request();
    std::printf("== %s\n", name.c_str());
    const std::vector<HostCall> calls = log_.calls();
    // Only the host calls logged since the previous shot are printed.
    for (std::size_t i = logged_; i < calls.size(); ++i)
        HostLog::print_call(stdout, calls[i]);
    logged_ = calls.size();
    const std::string file = out_dir_ + "/" + name + ".png";
    if (!top_ || !top_->save_png(file)) {
        std::fprintf(stderr, "vst2host: could not write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool CaptureSession::run(const capture::Step& s)
{
    using capture::Verb;
    // new is the only step allowed before an instance exists.
    if (s.verb == Verb::kNew)
        return new_instance();
    if (!plugin_) {
        std::fprintf(stderr, "vst2host: %s before new\n", s.text.c_str());
        return false;
    }
    AEffect* e = plugin_->effect();
    const bool pointer = capture::is_pointer(s.verb);
    // Pointer steps need an open editor to receive their events.
    if (pointer && !open_) {
        std::fprintf(stderr, "vst2host: %s with the editor closed\n", s.text.c_str());
        return false;
    }
    const capture::PanelMap m = map();
    switch (s.verb) {
    case Verb::kNew: break;
    case Verb::kOpen: return open();
    case Verb::kClose: close(); return true;
    case Verb::kUi: e->setParameter(e, 7, static_cast<float>(s.arg(0))); break;
    case Verb::kParam: e->setParameter(e, s.iarg(0), static_cast<float>(s.arg(1))); break;
    case Verb::kProgram: plugin_->dispatch(effSetProgram, 0, s.iarg(0)); break;
    case Verb::kMeter: e->setParameter(e, 8, static_cast<float>(s.arg(0))); break;
    case Verb::kBypass: plugin_->dispatch(effSetBypass, 0, s.arg(0) != 0.0 ? 1 : 0); break;
    // This step fails instead of being ignored.
    case Verb::kSize: std::fprintf(stderr, "vst2host: the host does not size a VST2 editor\n"); return false;
    case Verb::kClick:
        press_at(m.x(s.arg(0)), m.y(s.arg(1)), kClickGapMs);
        release();
        break;
    case Verb::kDoubleClick:
        press_at(m.x(s.arg(0)), m.y(s.arg(1)), kClickGapMs);
        release();
        // The second press comes 100 ms after the first release has settled.
        press_at(m.x(s.arg(0)), m.y(s.arg(1)), kDoubleClickGapMs);
        release();
        break;
    case Verb::kDrag: drag(m.x(s.arg(0)), m.y(s.arg(1)), s.iarg(2), s.iarg(3), s.iarg(4)); break;
    case Verb::kWheel: {
        pointer_to(m.x(s.arg(0)), m.y(s.arg(1)));
        const int n = s.iarg(2);
        for (int i = 0; i < (n < 0 ? -n : n); ++i) {
            // Positive counts use X button 4 and negative counts use button 5, one press and
            // release per notch. For example, -3 makes three clicks of button 5.
            const unsigned b = n > 0 ? 4 : 5;
            button(b, true);
            button(b, false);
            settle();
        }
        break;
    }
    case Verb::kGrip:
        // The drag starts kGripInset points inside the editor's bottom-right corner.
        drag(width_ - capture::kGripInset, height_ - capture::kGripInset, s.iarg(0), s.iarg(1), s.iarg(2));
        break;
    case Verb::kTicks:
        for (int i = 0; i < s.iarg(0); ++i) {
            stepped::advance_ms(kTickMs);
            // Each tick is 51 ms of clock and one round. A hang ends the run.
            if (!settle(1))
                return false;
        }
        break;
    // The shot returns without the settle that other steps end with.
    case Verb::kShot: return shot(s.name);
    }
    return settle();
}

}  // namespace

int run_capture(const std::string& plugin, const std::string& out_dir,
                const std::vector<capture::Step>& steps)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "vst2host: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    // Every pointer step depends on XTest.
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "vst2host: the X server has no XTest\n");
        XCloseDisplay(d);
        return 1;
    }
    stepped::start();
    // Held for the whole run, so that a new instance finds the library (and
    // its GUI thread) as the last one left it.
    void* library = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Stays 1 when the library fails to load.
    int status = 1;
    if (!library)
        std::fprintf(stderr, "vst2host: %s\n", dlerror());
    {
        CaptureSession session(d, plugin, out_dir);
        if (library)
            status = capture::run_steps(steps, [&](const capture::Step& s) { return session.run(s); });
        // Stepping stops before the session's destructor, so its editor close and teardown run
        // with the GUI thread free, because run_rounds then returns at once.
        stepped::stop();
    }
    // Unloaded only after the session and its instance are gone.
    if (library)
        dlclose(library);
    XCloseDisplay(d);
    return status;
}

}  // namespace vst2host
