// The error handler is shared by the whole process: ours must keep the
// engine's own errors from the host's handler, pass every other client's on
// to it, and leave it in place when the engine goes.
#include "x11_test_env.h"

#include <atomic>

namespace {

std::atomic<Display*> g_seen{nullptr};
std::atomic<int> g_seen_count{0};

int host_handler(Display* d, XErrorEvent*)
{
    g_seen = d;
    ++g_seen_count;
    return 0;
}

using ErrorTrap = EngineTest;

TEST_F(ErrorTrap, OtherDisplaysErrorsGoToTheHandlerThatWasThere)
{
    XSetErrorHandler(host_handler);  // the host's, set after the engine connected
    g_seen_count = 0;

    x11_ext(engine).trap_errors();
    XMapWindow(peer, 0x7fffff);  // not a window: BadWindow on the peer
    XSync(peer, False);
    EXPECT_EQ(x11_ext(engine).untrap_errors(), 0);
    EXPECT_EQ(g_seen.load(), peer);
    EXPECT_EQ(g_seen_count.load(), 1);

    // A trapped error of the engine's own display stays with the engine.
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(x11_ext(engine).SYS_window_valid(0x7fffff), BadWindow);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_seen_count.load(), 1);

    // So does one outside any trapped section (a window the host destroyed
    // under ours): the host's handler would end the process. The peer's
    // errors still reach it.
    ::testing::internal::CaptureStdout();
    Display* own = x11_ext(engine).get_xdisplay();
    XMapWindow(own, 0x7fffff);
    XSync(own, False);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_seen_count.load(), 1);
    XMapWindow(peer, 0x7fffff);
    XSync(peer, False);
    EXPECT_EQ(g_seen_count.load(), 2);

    // And once the engine is gone, the host's handler is in force again.
    x11_ext(engine).close_display_connection();
    EXPECT_EQ(XSetErrorHandler(nullptr), host_handler);
}

TEST_F(ErrorTrap, AHandlerInstalledWhileTrappingIsNotReplaced)
{
    x11_ext(engine).trap_errors();
    XSetErrorHandler(host_handler);  // someone else takes over meanwhile
    x11_ext(engine).untrap_errors();
    x11_ext(engine).close_display_connection();
    EXPECT_EQ(XSetErrorHandler(nullptr), host_handler);
}

// An error of a request made before a trapped section arrives inside it: it
// is not the section's, whose own request went well.
TEST_F(ErrorTrap, AnEarlierRequestsErrorIsNotTheSections)
{
    Display* own = x11_ext(engine).get_xdisplay();
    x11_ext(engine).afx_lock_display();
    XMapWindow(own, 0x7fffff);  // not a window, and not synced
    x11_ext(engine).afx_unlock_display();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(x11_ext(engine).SYS_window_valid(DefaultRootWindow(own)), 0);
    ::testing::internal::GetCapturedStdout();
}

}  // namespace
