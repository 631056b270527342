// Event dispatch through the running engine loop, with the test process as
// host and peer client.
#include "recorder.h"
#include "x11_test_env.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>

#include "controlled_clock.h"
#include "thread_wait.h"

namespace {

class Dispatch : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        start_loop();
    }

    int open_recorded(int width = 200, int height = 100)
    {
        const int i =
            open_window(width, height, 1.0f, &rec, [this](int index) { rec.attach(engine, index); });
        // Let the first exposure through before a test starts counting.
        EXPECT_TRUE(wait_until([&] { return rec.count("expose") > 0; }));
        rec.clear();
        return i;
    }

    void send(Window to, XEvent ev)
    {
        XSendEvent(peer, to, False, NoEventMask, &ev);
        XSync(peer, False);
    }

    // Members, so they outlive the loop: the GUI thread may still call a
    // window's callbacks (a later repaint) after the test body has returned,
    // until TearDown stops it.
    Recorder rec;
    Recorder other;  // a second window's
};

TEST_F(Dispatch, ConfigureRecordsTheSizeAndQueuesTheWholeWindow)
{
    const int i = open_recorded();
    XResizeWindow(peer, xid(i), 300, 200);
    XSync(peer, False);
    // A late exposure from the first map may still arrive under load; what
    // matters is that the new size is recorded and then the whole window
    // is queued.
    const call configure{"configure", 200, 300, 0, 0, i};
    const call whole{"expose", 0, 0, 300, 200, i};
    const auto position = [&](const call& wanted) {
        const auto calls = rec.calls();
        return std::find(calls.begin(), calls.end(), wanted) - calls.begin();
    };
    ASSERT_TRUE(wait_until([&] { return position(whole) < static_cast<long>(rec.calls().size()); }));
    EXPECT_EQ(window_ext(engine).afx_get_afx_window_width(i), 300);
    EXPECT_EQ(window_ext(engine).afx_get_afx_window_height(i), 200);
    EXPECT_LT(position(configure), position(whole));
}

struct expose_case {
    int x, y, w, h;
    bool painted;
    int ex = 0, ey = 0, ew = 0, eh = 0;
};

class ExposeClip : public Dispatch, public ::testing::WithParamInterface<expose_case> {};

// Expose fields travel as unsigned 16-bit numbers, so any client can name
// an area far outside the window.
TEST_P(ExposeClip, RepaintsOnlyInsideTheWindow)
{
    const expose_case c = GetParam();
    const int i = open_recorded(200, 100);
    const int marker = open_window(20, 20, 1.0f, &other, [&](int index) { other.attach(engine, index); });
    ASSERT_TRUE(wait_until([&] { return other.count("expose") > 0; }));
    other.clear();
    rec.clear();

    XEvent ev{};
    ev.xexpose.type = Expose;
    ev.xexpose.window = xid(i);
    ev.xexpose.x = c.x;
    ev.xexpose.y = c.y;
    ev.xexpose.width = c.w;
    ev.xexpose.height = c.h;
    send(xid(i), ev);
    // Repaints run in window order in one turn: the later window's repaint
    // shows the first one has been handled.
    window_ext(engine).afx_queue_afx_draw_area_fixed(marker, 0, 0, 1, 1);
    ASSERT_TRUE(wait_until([&] { return other.count("expose") > 0; }));
    const auto calls = rec.calls();
    if (!c.painted) {
        EXPECT_TRUE(calls.empty());
        return;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (call{"expose", c.ex, c.ey, c.ew, c.eh, i}));
}

INSTANTIATE_TEST_SUITE_P(Rects, ExposeClip,
                         ::testing::Values(expose_case{10, 20, 30, 40, true, 10, 20, 30, 40},
                                           expose_case{10, 20, 0, 40, false},  // width 0
                                           expose_case{0, 0, 65535, 65535, true, 0, 0, 200, 100},
                                           expose_case{190, 90, 65535, 65535, true, 190, 90, 10, 10},
                                           expose_case{5000, 5000, 10, 10, false},        // outside
                                           expose_case{65486, 65486, 100, 100, false}));  // -50 as sent

struct click_case {
    const char* name;
    std::vector<std::pair<int, int>> presses;  // button, ms on the engine's clock since the press before
    bool with_double_callback;
    int presses_seen, doubles_seen;
};

class DoubleClick : public Dispatch, public ::testing::WithParamInterface<click_case> {};

TEST_P(DoubleClick, FollowsTheThreeTenthsRule)
{
    const click_case c = GetParam();
    const int i = open_recorded();
    if (!c.with_double_callback)
        window_ext(engine).register_double_click_callback(i, nullptr);
    // The engine measures the rule on its clock as it handles each press.
    // Held, that clock moves only by the delays of the case, however late
    // the loop comes to a press; a second first, so that neither an earlier
    // press nor the engine's start pairs with the first one.
    controlled_clock::Held held;
    controlled_clock::advance(std::chrono::seconds(1));
    XTestFakeMotionEvent(peer, DefaultScreen(peer), 20, 20, 0);
    int releases = 0;
    for (auto [button, delay] : c.presses) {
        controlled_clock::advance(std::chrono::milliseconds(delay));
        XTestFakeButtonEvent(peer, button, True, 0);
        XTestFakeButtonEvent(peer, button, False, 0);
        XSync(peer, False);
        ++releases;
        // Its release is handled after the press: the press saw this time.
        ASSERT_TRUE(wait_until([&] { return rec.count("release") == releases; }));
    }
    EXPECT_EQ(rec.count("press"), c.presses_seen);
    EXPECT_EQ(rec.count("double"), c.doubles_seen);
}

INSTANTIATE_TEST_SUITE_P(Sequences, DoubleClick,
                         // 0.3 s is a single-precision constant, a little above 300 ms.
                         ::testing::Values(click_case{"two", {{1, 0}, {1, 80}}, true, 1, 1},
                                           click_case{"three", {{1, 0}, {1, 80}, {1, 80}}, true, 1, 2},
                                           click_case{"no_callback", {{1, 0}, {1, 80}}, false, 1, 0},
                                           click_case{
                                               "right_between", {{1, 0}, {3, 40}, {1, 40}}, true, 2, 1},
                                           click_case{"at_the_limit", {{1, 0}, {1, 300}}, true, 1, 1},
                                           click_case{"past_the_limit", {{1, 0}, {1, 301}}, true, 2, 0},
                                           click_case{"slow", {{1, 0}, {1, 700}}, true, 2, 0},
                                           click_case{"right_twice", {{3, 0}, {3, 80}}, true, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// X buttons 1..3 arrive as 0..2; the wheel buttons 4 and 5 arrive as one
// wheel step each, up +1 and down -1, without a release.
TEST_F(Dispatch, ButtonsAreNumberedFromZeroAndTheWheelIsItsOwnEvent)
{
    const int i = open_recorded();
    controlled_clock::advance(std::chrono::seconds(1));  // the left press pairs with nothing
    XTestFakeMotionEvent(peer, DefaultScreen(peer), 20, 30, 0);
    for (unsigned x_button = 1; x_button <= 5; ++x_button) {
        XTestFakeButtonEvent(peer, x_button, True, 0);
        XTestFakeButtonEvent(peer, x_button, False, 0);
    }
    XSync(peer, False);
    ASSERT_TRUE(wait_until([&] { return rec.count("wheel") == 2; }));
    std::vector<call> input;
    for (const call& c : rec.calls())
        if (c.kind != "expose" && c.kind != "configure")
            input.push_back(c);
    const std::vector<call> expected = {{"press", 20, 30, 0, 0, i}, {"release", 20, 30, 0, 0, i},
                                        {"press", 20, 30, 1, 0, i}, {"release", 20, 30, 1, 0, i},
                                        {"press", 20, 30, 2, 0, i}, {"release", 20, 30, 2, 0, i},
                                        {"wheel", 20, 30, 1, 0, i}, {"wheel", 20, 30, -1, 0, i}};
    EXPECT_EQ(input, expected);
}

TEST_F(Dispatch, GuiUpdateReturningFalseIsUnregisteredOthersGoOn)
{
    static std::atomic<int> once{0}, always{0};
    once = 0;
    always = 0;
    const int a = open_window(50, 50);
    const int b = open_window(50, 50);
    window_ext(engine).register_gui_update_callback(a, [](void*) {
        ++once;
        return false;
    });
    window_ext(engine).register_gui_update_callback(b, [](void*) {
        ++always;
        return true;
    });
    window_ext(engine).set_gui_update_interval(5);
    ASSERT_TRUE(wait_until([] { return always >= 5; }));
    EXPECT_EQ(once.load(), 1);
    window_ext(engine).set_gui_update_interval(0);
}

TEST_F(Dispatch, WindowManagerCloseDestroysAndTellsTheOwner)
{
    const int i = open_recorded();
    const Window w = xid(i);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
    send(w, ev);
    ASSERT_TRUE(wait_until([&] { return window_ext(engine).check_all_windows_closed(); }));
    EXPECT_EQ(rec.count("destroy"), 1);
    EXPECT_TRUE(wait_until([&] { return root_children() == 0; }));

    // Other client messages reach the client-message callback.
    const int j = open_recorded();
    ev.xclient.window = xid(j);
    ev.xclient.data.l[0] = 1234;
    send(xid(j), ev);
    ASSERT_TRUE(wait_until([&] { return rec.count("client") == 1; }));
    EXPECT_EQ(rec.calls().back().a, 1234);
}

TEST_F(Dispatch, EventsNamingWindowZeroMatchNoFreeSlot)
{
    const int i = open_recorded();  // slot 0; slots 1..254 are free
    Recorder stray;
    window_ext(engine).register_window_destroy_callback(1, [](int, int, int, void*) { std::abort(); });
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = 0;  // anyone may send this
    ev.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
    send(xid(i), ev);
    XEvent gone{};
    gone.xdestroywindow.type = DestroyNotify;
    gone.xdestroywindow.window = 0;
    gone.xdestroywindow.event = 0;
    send(xid(i), gone);
    // A marker event that is ours shows both have been dispatched.
    window_ext(engine).afx_queue_afx_draw_area_fixed(i, 0, 0, 5, 5);
    ASSERT_TRUE(wait_until([&] { return rec.count("expose") > 0; }));
    EXPECT_EQ(x11_ext(engine).get_AFX_window_idx_for_X_window(0), -1);
    EXPECT_EQ(rec.count("destroy"), 0);
    EXPECT_FALSE(window_ext(engine).check_all_windows_closed());
    EXPECT_EQ(x11_ext(engine).afx_active_window(0), i);
    EXPECT_EQ(x11_ext(engine).afx_active_window(1), -1);
}

TEST_F(Dispatch, PeerDestroyingOurWindowTellsTheOwnerAndFreesTheSlot)
{
    const int i = open_recorded();
    const Window w = xid(i);
    // A forged notice changes nothing: the window is still there.
    XEvent forged{};
    forged.xdestroywindow.type = DestroyNotify;
    forged.xdestroywindow.event = w;
    forged.xdestroywindow.window = w;
    send(w, forged);
    window_ext(engine).afx_queue_afx_draw_area_fixed(i, 0, 0, 5, 5);
    ASSERT_TRUE(wait_until([&] { return rec.count("expose") > 0; }));
    EXPECT_EQ(rec.count("destroy"), 0);
    EXPECT_EQ(x11_ext(engine).afx_active_window(0), i);

    XDestroyWindow(peer, w);
    XSync(peer, False);
    ASSERT_TRUE(wait_until([&] { return window_ext(engine).check_all_windows_closed(); }));
    EXPECT_EQ(rec.count("destroy"), 1);
    EXPECT_EQ(x11_ext(engine).afx_active_window(0), -1);
}

// The host's UI thread closes the editor while the GUI thread is inside one
// of the window's input callbacks: the close waits for the callback.
TEST_F(Dispatch, ForeignThreadDestroyWaitsForTheCallbackInFlight)
{
    if (!vlt::test::thread_waits_visible())
        GTEST_SKIP() << "no /proc/self/task/*/syscall here to see a thread wait";
    struct in_flight {
        std::atomic<bool> entered{false}, finished{false}, destroy_returned{false};
        std::atomic<pid_t> destroyer{0};
        std::atomic<int> calls{0};
    } s;
    const int i = open_window(200, 100, 1.0f, &s);
    window_ext(engine).register_button_press_callback(i, [](int, int, int, int, void* u) {
        auto& st = *static_cast<in_flight*>(u);
        ++st.calls;
        st.entered = true;
        // In flight until the destroy has come back (it did not wait) or
        // sleeps, waiting for this callback to end.
        EXPECT_TRUE(
            wait_until([&] { return st.destroy_returned || vlt::test::waits_in_futex(st.destroyer); }));
        st.finished = true;
    });
    XTestFakeMotionEvent(peer, DefaultScreen(peer), 20, 20, 0);
    XTestFakeButtonEvent(peer, 3, True, 0);
    XTestFakeButtonEvent(peer, 3, False, 0);
    XSync(peer, False);
    ASSERT_TRUE(wait_until([&] { return s.entered.load(); }));
    s.destroyer = gettid();
    EXPECT_EQ(window_ext(engine).destroy_afx_window(i), 0);
    const bool finished_first = s.finished;
    s.destroy_returned = true;
    EXPECT_TRUE(finished_first) << "the destroy came back while the callback ran";
    ASSERT_TRUE(wait_until([&] { return s.finished.load(); }));  // s outlives the callback
    EXPECT_TRUE(window_ext(engine).check_all_windows_closed());
    EXPECT_EQ(s.calls.load(), 1);
}

TEST_F(Dispatch, AnExposeCallbackMayDestroyItsOwnWindow)
{
    static AFX_engine* e;
    e = &engine;
    const int i = open_window(100, 100);
    window_ext(engine).register_expose_callback(
        i, [](int, int, int, int, int idx, void*) { window_ext(*e).destroy_afx_window(idx); });
    window_ext(engine).afx_queue_afx_draw_area_fixed(i, 0, 0, 10, 10);
    ASSERT_TRUE(wait_until([&] { return window_ext(engine).check_all_windows_closed(); }));
    // The loop goes on turning: a new window still gets its repaints.
    const int j = open_window(100, 100, 1.0f, &other, [&](int index) { other.attach(engine, index); });
    window_ext(engine).afx_queue_afx_draw_area_fixed(j, 0, 0, 10, 10);
    EXPECT_TRUE(wait_until([&] { return other.count("expose") > 0; }));
}

TEST_F(Dispatch, StopWithWindowsOpenFreesEverySlot)
{
    for (int k = 0; k < 3; ++k)
        open_window(50, 50);
    EXPECT_EQ(root_children(), 3);
    stop_loop();
    EXPECT_TRUE(window_ext(engine).check_all_windows_closed());
    EXPECT_EQ(x11_ext(engine).afx_active_window(0), -1);
    EXPECT_EQ(root_children(), 0);
}

TEST_F(Dispatch, CloseWhileRunningReturnsAfterTheLoopShutDown)
{
    for (int k = 0; k < 3; ++k)
        open_window(50, 50);
    ::testing::internal::CaptureStdout();
    x11_ext(engine).close_display_connection();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "QELM-UI Engine: XClose\n");
    EXPECT_TRUE(window_ext(engine).check_all_windows_closed());
    XSync(peer, False);
    EXPECT_EQ(root_children(), 0);
    loop.join();  // the loop has returned already
}

TEST(Timing, DiffTimeBorrowsASecond)
{
    const timespec a{1, 900000000}, b{3, 100000000};
    EXPECT_EQ(AFX_engine::diff_time(a, b), 1200);
    EXPECT_DOUBLE_EQ(AFX_engine::diff_timef(a, b), 1.2);
    EXPECT_DOUBLE_EQ(AFX_engine::diff_timef(b, a), -1.0);
    EXPECT_EQ(AFX_engine::diff_time(b, b), 0);
}

TEST(Mouse, DeltasAreRelativeToTheLastPositionAndUpIsPositive)
{
    AFX_engine e;
    e.init_mouse(10, 10);
    EXPECT_EQ(e.get_mouse_delta_x(15.7), 5);
    EXPECT_EQ(e.get_mouse_delta_y(4), 6);
    double x, y;
    e.get_last_mouse_pos(&x, &y);
    EXPECT_DOUBLE_EQ(x, 15.7);
    EXPECT_DOUBLE_EQ(y, 4);
}

}  // namespace
