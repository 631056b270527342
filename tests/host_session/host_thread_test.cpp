// The Linux VST2 editor's calls to its host, as a host sees them: every one
// on the host's own thread (the one that opens, idles and closes the
// editor), at its effEditIdle or before effEditClose and effClose return,
// in the order and with the values the editor made them, while the
// plug-in's own value follows the pointer at once. Several instances of
// one library keep their calls apart; a host may close the editor from
// inside a call. Every wait is for a counted event: the host idles until
// a call has come, the editor's ticks are counted on screen.
// gtest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controlled_clock.h"
#include "editor_session.h"
#include "plugin_host.h"
#include "x_session.h"

namespace {

// An instance with its editor open in a parent window of the host's at
// (x, y) on the root window, the editor at the parent's origin.
struct Editor {
    int x = 0, y = 0;
    std::unique_ptr<PluginInstance> plug;
    Window parent = 0, window = 0;
    std::unique_ptr<TickCounter> ticks;
    Panel panel;
    int root_x(int px) const { return x + panel.x(px); }
    int root_y(int py) const { return y + panel.y(py); }
};

class HostThread : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("QELM_UI_DPI", "96", 1);
        ASSERT_TRUE(x.ok()) << "no Xvfb";
        lib = std::make_unique<PluginLibrary>(VLT_PLUGIN_PATH);
        ASSERT_TRUE(lib->ok());
    }
    void TearDown() override
    {
        for (Editor& e : editors)
            e.plug.reset();
        lib.reset();
    }

    // Opens an instance's editor and waits until its first ticks have run.
    void open(Editor& e, int x0, int y0)
    {
        e.x = x0;
        e.y = y0;
        if (!e.plug)
            e.plug = std::make_unique<PluginInstance>(*lib);
        ASSERT_TRUE(e.plug->ok());
        e.parent = x.make_parent(x0, y0, 470, 540);
        e.plug->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(e.parent));
        ASSERT_TRUE(wait_until([&] {
            const std::vector<Window> c = x.children(e.parent);
            e.window = c.empty() ? 0 : c.front();
            return e.window != 0;
        }));
        e.ticks = std::make_unique<TickCounter>(x, *e.plug, e.window);
        ASSERT_TRUE(e.ticks->wait(2));
        e.plug->dispatch(effEditIdle);
        e.plug->clear_calls();
    }
    // The host idles the instance until its editor's calls have reached
    // it, n of them.
    static testing::AssertionResult idle_until_calls(Editor& e, size_t n)
    {
        return wait_until([&] {
            e.plug->dispatch(effEditIdle);
            return editor_calls(*e.plug).size() >= n;
        });
    }
    // What the host heard of the editor, every call on this thread.
    static Calls heard(const std::vector<HostCall>& calls)
    {
        Calls out;
        for (const HostCall& c : calls) {
            EXPECT_EQ(c.thread, std::this_thread::get_id()) << describe(c);
            if (is_editor_call(c))
                out.push_back(describe(c));
        }
        return out;
    }

    void drag(Editor& e, int px, int py, std::initializer_list<int> dys)
    {
        x.move(e.root_x(px), e.root_y(py));
        x.press(1);
        for (int dy : dys)
            x.move(e.root_x(px), e.root_y(py + dy));
        x.release(1);
    }

    XSession x;
    std::unique_ptr<PluginLibrary> lib;
    std::array<Editor, 4> editors;
};

// Four editors of one library, each given a gesture of its own while the
// host does not idle: a drag on Makeup, a wheel notch on Attack, a double
// click on Makeup and a drag on the resize corner. The plug-ins' values
// follow at once; each instance's idle then hands its host the calls of
// its own gesture alone, as the editor made them.
TEST_F(HostThread, FourEditorsEachTellTheirOwnHostOnItsThread)
{
    for (int k = 0; k < 4; ++k)
        open(editors[k], (k % 2) * 480, (k / 2) * 550);
    Editor &dragged = editors[0], &wheeled = editors[1], &reset = editors[2], &resized = editors[3];
    // The editors' clock measures double clicks across them all: each left
    // press below comes a second after the one before has been handled, so
    // none is the second of a double click but the one that is meant to be.
    controlled_clock::advance(std::chrono::seconds(1));
    drag(dragged, 101, 397, {-8, -16});
    x.move(wheeled.root_x(48), wheeled.root_y(231));
    x.click(4);
    EXPECT_TRUE(wait_until([&] { return dragged.plug->get_parameter(5) > 0.05f; }));
    EXPECT_TRUE(wait_until([&] { return wheeled.plug->get_parameter(2) > 0.0f; }));
    controlled_clock::advance(std::chrono::seconds(1));
    drag_corner(x, resized.x, resized.y);
    EXPECT_TRUE(wait_until([&] { return resized.plug->get_parameter(7) > 0.0f; }));
    {
        // The double click, measured on the editor's clock as it handles
        // each press: held, the presses are 0.1 s apart however late the
        // editor gets to them. This host idles in between, to see the
        // first press handled.
        reset.plug->set_parameter(5, 0.5f);
        controlled_clock::Held held;
        controlled_clock::advance(std::chrono::seconds(1));
        x.move(reset.root_x(101), reset.root_y(397));
        x.click(1);
        ASSERT_TRUE(idle_until_calls(reset, 8));
        controlled_clock::advance(std::chrono::milliseconds(100));
        x.click(1);
        ASSERT_TRUE(idle_until_calls(reset, 18));
    }
    EXPECT_FLOAT_EQ(reset.plug->get_parameter(5), 0.0f);
    // Two ticks of each editor: its input is handled, its calls made.
    for (Editor& e : editors)
        ASSERT_TRUE(e.ticks->wait(2));

    const Calls expected[] = {
        concat({"begin 5", "set 5 0.0202", "set 5 0.0556"}, kEndAll),
        concat({"begin 2", "set 2 0.0263", "end 2"}, kEndAll),
        concat(concat(concat({"begin 5"}, kEndAll), {"begin 5", "set 5 0.0000", "end 5"}), kEndAll),
        concat({"set 7 0.0427", "size 468x532", "size 468x532"}, kEndAll),  // the release sizes again
    };
    for (int k = 0; k < 4; ++k) {
        editors[k].plug->dispatch(effEditIdle);
        EXPECT_EQ(heard(editors[k].plug->calls()), expected[k]) << "editor " << k;
        editors[k].plug->clear_calls();
        editors[k].plug->dispatch(effEditIdle);
        EXPECT_TRUE(editors[k].plug->calls().empty()) << "editor " << k;
    }
}

// A drag the host cuts by closing the editor, or the plug-in, while the
// button is still down: the close hands the host the drag's calls with
// its endEdit before it returns.
TEST_F(HostThread, ACloseEndsTheDragItCuts)
{
    for (const int32_t close : {effEditClose, effClose}) {
        Editor& e = editors[0];
        std::vector<HostCall> calls;  // kept by the host, beyond the instance
        e.plug = std::make_unique<PluginInstance>(*lib);
        e.plug->on_call([&calls](const HostCall& c) { calls.push_back(c); });
        open(e, 0, 0);
        calls.clear();
        x.move(e.root_x(101), e.root_y(397));
        x.press(1);
        x.move(e.root_x(101), e.root_y(389));
        x.move(e.root_x(101), e.root_y(381));
        EXPECT_TRUE(wait_until([&] { return e.plug->get_parameter(5) > 0.05f; }));
        if (close == effClose)
            e.plug.reset();  // effMainsChanged 0, effClose
        else
            EXPECT_EQ(e.plug->dispatch(effEditClose), 1);
        EXPECT_EQ(heard(calls), (Calls{"begin 5", "set 5 0.0202", "set 5 0.0556", "end 5"})) << close;
        x.release(1);
        e.plug.reset();
    }
}

// A host that answers the window's new size by closing the editor, from
// inside the call: the close finds the rest of the calls and delivers
// them, the idle returns, and the editor opens again.
TEST_F(HostThread, AHostThatClosesTheEditorFromItsSizeHandler)
{
    Editor& e = editors[0];
    e.plug = std::make_unique<PluginInstance>(*lib);
    PluginInstance* plug = e.plug.get();
    std::atomic<int> closes{0};
    plug->on_call([plug, &closes](const HostCall& c) {
        if (c.opcode == audioMasterSizeWindow && closes++ == 0)
            plug->dispatch(effEditClose);
    });
    open(e, 0, 0);
    drag_corner(x);
    EXPECT_TRUE(wait_until([&] {
        plug->dispatch(effEditIdle);
        return closes > 0 && x.children(e.parent).empty();
    }));
    const Calls got = heard(plug->calls());
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "set 7 0.0427");
    EXPECT_EQ(got[1], "size 468x532");
    plug->clear_calls();
    open(e, 0, 0);
    EXPECT_EQ(plug->dispatch(effEditClose), 1);
    EXPECT_TRUE(x.children(e.parent).empty());
}

}  // namespace
