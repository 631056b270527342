// The Linux VST2 library run as hosts run it, in one process: the library
// loaded once, four instances with an audio thread each, editors opened,
// idled and closed from the host's thread in parent windows of the host's,
// parents destroyed before effEditClose, effClose with the editor open and
// from inside the host's own callback, pointer input (drags, the wheel) over
// the editors through XTest, and Xlib's default error handler, which ends
// the process on any X error it sees. The run is a fixed number of rounds;
// every wait is for a counted event.
// gtest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "edit_gate.h"
#include "plugin_host.h"
#include "wait_until.h"
#include "xvfb_server.h"

namespace {

constexpr int kInstances = 4;
constexpr int kRounds = 64;

// The host's audio thread for one instance: blocks of a loud tone, counted.
class AudioThread {
public:
    explicit AudioThread(AEffect* effect) : effect_(effect), thread_([this] { run(); }) {}
    ~AudioThread()
    {
        stop_ = true;
        thread_.join();
    }
    long blocks() const { return blocks_.load(); }
    bool finite() const { return finite_.load(); }

private:
    void run()
    {
        constexpr int kFrames = 256;
        std::vector<float> l(kFrames), r(kFrames), ol(kFrames), or_(kFrames);
        float* in[2] = {l.data(), r.data()};
        float* out[2] = {ol.data(), or_.data()};
        for (long n = 0; !stop_; ++n) {
            for (int i = 0; i < kFrames; ++i)
                l[i] = r[i] = 0.9f * std::sin(0.13f * static_cast<float>(n * kFrames + i));
            effect_->processReplacing(effect_, in, out, kFrames);
            for (int i = 0; i < kFrames; ++i)
                if (!std::isfinite(ol[i]) || !std::isfinite(or_[i]))
                    finite_ = false;
            ++blocks_;
        }
    }

    AEffect* effect_;
    std::atomic<bool> stop_{false};
    std::atomic<long> blocks_{0};
    std::atomic<bool> finite_{true};
    std::thread thread_;
};

// What the host does next with an instance whose editor is open.
enum class Step {
    kInputThenClose,         // effEditClose while the input is handled
    kParentFirst,            // the parent destroyed, then effEditClose
    kParentFirstThenDelete,  // the parent destroyed, then effClose
    kDeleteWithEditorOpen,   // effClose while the input is handled
    kHeldEditParentGone,     // parent destroyed while the host holds an edit
    kDeleteFromAnEdit,       // effClose from the host's endEdit handler
    kHostChanges,            // parameters and programs from the host, left open
};
constexpr std::array kSteps = {
    Step::kHeldEditParentGone, Step::kInputThenClose,       Step::kDeleteFromAnEdit,      Step::kParentFirst,
    Step::kHostChanges,        Step::kDeleteWithEditorOpen, Step::kParentFirstThenDelete,
};

// What an instance's host callback does besides recording: hold a
// beginEdit at the gate, or close the plug-in from inside an endEdit.
struct CallHooks {
    EditGate gate;
    AEffect* effect = nullptr;
    std::atomic<bool> close_in_end{false};
    std::atomic<bool> closed{false};

    void on(const HostCall& c)
    {
        gate.pass(c);
        if (c.opcode == audioMasterEndEdit && close_in_end.exchange(false)) {
            effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
            closed = true;
        }
    }
};

// An instance as the host keeps it, with its parent window while its
// editor is open. Each sits in its own quarter of the screen.
struct Slot {
    int x = 0, y = 0;
    std::unique_ptr<PluginInstance> plug;
    std::unique_ptr<AudioThread> audio;
    std::shared_ptr<CallHooks> hooks;
    std::thread idler;  // the host's thread while it holds an edit
    Window parent = 0;
    int next_step = 0;
};

class HostSession : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("QELM_UI_DPI", "96", 1);
        XvfbServer::options screen;
        screen.width = 1440;  // four quarters and a strip for a watched editor
        screen.height = 1100;
        server = std::make_unique<XvfbServer>(screen);
        ASSERT_TRUE(server->running()) << "no Xvfb";
        setenv("DISPLAY", server->display_name().c_str(), 1);
        host = XOpenDisplay(nullptr);
        ASSERT_NE(host, nullptr);
        // Xlib's own handler, as most hosts leave it; kept to see it back
        // after the library has gone.
        xlib_default = XSetErrorHandler(nullptr);
    }
    void TearDown() override
    {
        for (Slot& s : slots)
            release_edit(s);
        for (Slot& s : slots)
            delete_instance(s);
        lib.reset();
        if (host)
            XCloseDisplay(host);
    }

    void create_instance(Slot& s, bool with_audio = true)
    {
        s.plug = std::make_unique<PluginInstance>(*lib);
        ASSERT_TRUE(s.plug->ok());
        s.hooks = std::make_shared<CallHooks>();
        s.hooks->gate.release();  // disarmed until a step holds an edit
        s.hooks->effect = s.plug->effect();
        s.plug->on_call([hooks = s.hooks](const HostCall& c) { hooks->on(c); });
        if (with_audio)
            s.audio = std::make_unique<AudioThread>(s.plug->effect());
    }
    // The host stops the instance's audio before it closes it.
    void stop_audio(Slot& s)
    {
        if (s.audio) {
            EXPECT_TRUE(s.audio->finite());
        }
        s.audio.reset();
    }
    // effMainsChanged 0, effClose, and the host's window goes.
    void delete_instance(Slot& s)
    {
        stop_audio(s);
        s.plug.reset();
        destroy_parent(s);
    }

    void open_editor(Slot& s)
    {
        s.parent = XCreateSimpleWindow(host, DefaultRootWindow(host), s.x, s.y, 470, 520, 0, 0,
                                       BlackPixel(host, DefaultScreen(host)));
        XMapWindow(host, s.parent);
        XSync(host, False);
        EXPECT_EQ(s.plug->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(s.parent)), 1);
    }
    void destroy_parent(Slot& s)
    {
        if (s.parent)
            XDestroyWindow(host, s.parent);
        XSync(host, False);
        s.parent = 0;
    }

    // Panel point (px, py) of the slot's editor on the root: the editor at
    // the parent's origin, the panel 162 pixels into it.
    void pointer(const Slot& s, int px, int py)
    {
        XTestFakeMotionEvent(host, DefaultScreen(host), s.x + 162 + px, s.y + py, 0);
    }
    void button(int b, bool down) { XTestFakeButtonEvent(host, b, down ? True : False, 0); }

    // A drag on Makeup, a drag on Threshold, wheel notches on Attack and
    // Ratio; then waits until the editor has sent the host its first edit,
    // so that the rest is still being handled.
    void input(Slot& s)
    {
        const size_t before = s.plug->calls().size();
        for (auto [kx, ky] : {std::pair{101, 397}, std::pair{48, 171}}) {
            pointer(s, kx, ky);
            button(1, true);
            for (int dy : {-12, -30, -6, 14})
                pointer(s, kx, ky + dy);
            button(1, false);
        }
        for (auto [kx, ky, b] : {std::tuple{48, 231, 4}, std::tuple{48, 351, 5}, std::tuple{48, 231, 5}}) {
            pointer(s, kx, ky);
            button(b, true);
            button(b, false);
        }
        XSync(host, False);
        EXPECT_TRUE(wait_until([&] {
            s.plug->dispatch(effEditIdle);
            return s.plug->calls().size() > before;
        })) << "no edit came";
    }

    // One wheel notch on Attack, whose beginEdit the host holds: its
    // thread idles until the call comes, and waits in it.
    bool hold_an_edit(Slot& s)
    {
        s.hooks->gate.arm();
        pointer(s, 48, 231);
        button(4, true);
        button(4, false);
        XSync(host, False);
        s.idler = std::thread([&s] {
            wait_until([&s] {
                s.plug->dispatch(effEditIdle);
                return s.hooks->gate.was_held();
            });
        });
        return s.hooks->gate.wait_held(kHangCap);
    }
    void release_edit(Slot& s)
    {
        if (s.hooks)
            s.hooks->gate.release();
        if (s.idler.joinable())
            s.idler.join();
    }

    // The brightness of the meter's column of an open editor (panel x 101,
    // y 200 to 315), read off the screen.
    long meter_glow(const Slot& s)
    {
        XImage* im =
            XGetImage(host, DefaultRootWindow(host), s.x + 162 + 101, s.y + 200, 1, 116, AllPlanes, ZPixmap);
        long sum = 0;
        for (int y = 0; im && y < 116; ++y)
            sum += static_cast<long>(XGetPixel(im, 0, y) & 0xffffff);
        if (im)
            XDestroyImage(im);
        return sum;
    }
    // n GUI ticks of the editor of an instance without audio, seen on
    // screen: the meter is drawn by the tick alone, so each new meter value
    // shown means a tick ran after it was sent, and that the GUI thread has
    // read what its connection received before that tick's expose.
    bool watch_ticks(Slot& s, int n)
    {
        for (int i = 0; i < n; ++i) {
            const long before = meter_glow(s);
            s.plug->set_parameter(8, i % 2 ? 0.0f : 1.0f);  // every open starts unlit
            if (!wait_until([&] { return meter_glow(s) != before; }))
                return false;
        }
        return true;
    }

    // Every audio thread has run a few blocks more: they run beside all of it.
    void let_audio_run()
    {
        std::array<long, kInstances> from{};
        for (int k = 0; k < kInstances; ++k)
            from[k] = slots[k].audio ? slots[k].audio->blocks() : 0;
        for (int k = 0; k < kInstances; ++k) {
            if (slots[k].audio) {
                EXPECT_TRUE(wait_until([&] { return slots[k].audio->blocks() >= from[k] + 4; }));
            }
        }
    }

    void step(Slot& s)
    {
        if (!s.plug) {
            create_instance(s);
            return;
        }
        if (!s.parent) {
            open_editor(s);
            return;
        }
        switch (kSteps[s.next_step++ % kSteps.size()]) {
        case Step::kInputThenClose:
            input(s);
            s.plug->dispatch(effEditClose);
            destroy_parent(s);
            break;
        case Step::kParentFirst:
            input(s);
            destroy_parent(s);
            EXPECT_EQ(s.plug->dispatch(effEditClose), 1);
            break;
        case Step::kParentFirstThenDelete:
            input(s);
            destroy_parent(s);
            delete_instance(s);
            break;
        case Step::kDeleteWithEditorOpen:
            input(s);
            delete_instance(s);
            break;
        case Step::kHeldEditParentGone: {
            // The host's thread holds the edit while its parent goes; the
            // editor's GUI thread, waiting for nothing of the host's, sees
            // the window go meanwhile: once a watched editor's ticks are on
            // screen, it has read what came before. Let go, the rest of the
            // edit comes.
            Slot watched;
            watched.x = 960;
            create_instance(watched, false);
            open_editor(watched);
            ASSERT_TRUE(hold_an_edit(s));
            destroy_parent(s);
            EXPECT_TRUE(watch_ticks(watched, 2));
            release_edit(s);
            EXPECT_TRUE(wait_until([&] {
                s.plug->dispatch(effEditIdle);
                for (const HostCall& c : s.plug->calls())
                    if (c.opcode == audioMasterEndEdit)
                        return true;
                return false;
            }));
            EXPECT_EQ(s.plug->dispatch(effEditClose), 1);
            EXPECT_EQ(watched.plug->dispatch(effEditClose), 1);
            delete_instance(watched);
            break;
        }
        case Step::kDeleteFromAnEdit: {
            // The host answers an endEdit by closing the plug-in, inside
            // the idle that delivered it: the object goes once that idle
            // has returned.
            input(s);
            stop_audio(s);
            s.hooks->close_in_end = true;
            pointer(s, 48, 351);  // a notch on Ratio: an end to come
            button(5, true);
            button(5, false);
            XSync(host, False);
            EXPECT_TRUE(wait_until([&] {
                if (!s.hooks->closed)
                    s.plug->dispatch(effEditIdle);
                return s.hooks->closed.load();
            }));
            if (s.hooks->closed)
                s.plug->forget();
            delete_instance(s);
            break;
        }
        case Step::kHostChanges:
            input(s);
            for (int i = 0; i < 8; ++i)
                s.plug->set_parameter(i, static_cast<float>((i * 37 + s.next_step * 11) % 100) / 99.0f);
            s.plug->dispatch(effSetProgram, 0, s.next_step % 9);
            s.plug->dispatch(effSetBypass, 0, s.next_step % 2);
            break;
        }
    }

    std::unique_ptr<XvfbServer> server;
    Display* host = nullptr;
    XErrorHandler xlib_default = nullptr;
    std::unique_ptr<PluginLibrary> lib;
    std::array<Slot, kInstances> slots;
};

TEST_F(HostSession, FourInstancesOneLibrary)
{
    lib = std::make_unique<PluginLibrary>(VLT_PLUGIN_PATH);
    ASSERT_TRUE(lib->ok());
    for (int k = 0; k < kInstances; ++k) {
        slots[k].x = (k % 2) * 480;
        slots[k].y = (k / 2) * 540;
        create_instance(slots[k]);
    }
    for (int round = 0; round < kRounds && !HasFatalFailure(); ++round) {
        step(slots[round % kInstances]);
        let_audio_run();
    }
    // The host closes what is open and unloads the library.
    for (Slot& s : slots) {
        if (s.plug && s.parent) {
            EXPECT_EQ(s.plug->dispatch(effEditClose), 1);
        }
        delete_instance(s);
    }
    lib.reset();
    Window root, up, *children = nullptr;
    unsigned n = 0;
    ASSERT_TRUE(XQueryTree(host, DefaultRootWindow(host), &root, &up, &children, &n));
    XFree(children);
    EXPECT_EQ(n, 0u) << "windows left on the screen";
    EXPECT_EQ(XSetErrorHandler(nullptr), xlib_default) << "the host's error handler was not put back";
}

}  // namespace
