// The process's X error handler belongs to the host: the engine never
// changes it, and keeps its own connection's errors from reaching it,
// whoever set it (Xlib's default ends the process), while every other
// connection's errors still go to it.
#include "x11_test_env.h"

#include "afx/x11/x11_error_trap.h"

#include <X11/Xlibint.h>

#include <atomic>

namespace {

constexpr Window kNoWindow = 0x7fffff;

std::atomic<Display*> g_seen{nullptr};
std::atomic<int> g_seen_count{0};

int host_handler(Display* d, XErrorEvent*)
{
    g_seen = d;
    ++g_seen_count;
    return 0;
}

// Makes a BadWindow on the connection and reads it back.
void bad_window(Display* d)
{
    XMapWindow(d, kNoWindow);
    XSync(d, False);
}

using ErrorTrap = EngineTest;

TEST_F(ErrorTrap, OtherConnectionsErrorsGoToTheProcessHandler)
{
    XSetErrorHandler(host_handler);  // the host's, set after the engine connected
    g_seen_count = 0;

    x11_ext(engine).trap_errors();
    bad_window(peer);
    EXPECT_EQ(x11_ext(engine).untrap_errors(), 0);
    EXPECT_EQ(g_seen.load(), peer);
    EXPECT_EQ(g_seen_count.load(), 1);

    // A trapped error of the engine's own display stays with the engine.
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(x11_ext(engine).SYS_window_valid(kNoWindow), BadWindow);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "QELM-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n");
    EXPECT_EQ(g_seen_count.load(), 1);

    // So does one outside any trapped section (a window the host destroyed
    // under ours). The peer's errors still reach the host's handler.
    ::testing::internal::CaptureStdout();
    Display* own = x11_ext(engine).get_xdisplay();
    bad_window(own);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_seen_count.load(), 1);
    bad_window(peer);
    EXPECT_EQ(g_seen_count.load(), 2);

    x11_ext(engine).close_display_connection();
    EXPECT_EQ(XSetErrorHandler(nullptr), host_handler);
}

// Under Xlib's default handler any error handed to it ends the process:
// the engine's own, trapped or not, and one that arrives while the
// connection closes, never are.
TEST_F(ErrorTrap, OwnErrorsNeverReachXlibsDefaultHandler)
{
    XSetErrorHandler(nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(x11_ext(engine).SYS_window_valid(kNoWindow), BadWindow);
    Display* own = x11_ext(engine).get_xdisplay();
    bad_window(own);
    x11_ext(engine).afx_lock_display();
    XMapWindow(own, kNoWindow);  // not synced: read by the close
    x11_ext(engine).afx_unlock_display();
    x11_ext(engine).close_display_connection();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string line = "QELM-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n";
    EXPECT_EQ(out, line + line + "QELM-UI Engine: XClose\n" + line);
    // The engine connects again as before.
    ASSERT_TRUE(x11_ext(engine).open_display_connection());
    EXPECT_EQ(x11_ext(engine).SYS_window_valid(kNoWindow), BadWindow);
}

// An error of a request made before a trapped section arrives inside it: it
// is not the section's, whose own request went well.
TEST_F(ErrorTrap, AnEarlierRequestsErrorIsNotTheSections)
{
    Display* own = x11_ext(engine).get_xdisplay();
    x11_ext(engine).afx_lock_display();
    XMapWindow(own, kNoWindow);  // not a window, and not synced
    x11_ext(engine).afx_unlock_display();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(x11_ext(engine).SYS_window_valid(DefaultRootWindow(own)), 0);
    ::testing::internal::GetCapturedStdout();
}

// Two connections trap apart: one's error is not the other's code, each
// section nesting in the other.
TEST_F(ErrorTrap, TrappedCodesArePerDisplay)
{
    Display* own = x11_ext(engine).get_xdisplay();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(afx_keep_errors_on_display(other));
    ::testing::internal::CaptureStdout();
    for (Display* failing : {own, other}) {
        x11_ext(engine).afx_lock_display();
        x11_ext(engine).trap_errors();
        afx_trap_errors(other);
        bad_window(failing);
        EXPECT_EQ(afx_untrap_errors(other), failing == other ? BadWindow : 0);
        EXPECT_EQ(x11_ext(engine).untrap_errors(), failing == own ? BadWindow : 0);
        x11_ext(engine).afx_unlock_display();
    }
    ::testing::internal::GetCapturedStdout();
    XCloseDisplay(other);
}

// What a display's error codes had before the engine took them (an
// extension's converters) still runs first; an error it drops stays
// dropped, unreported, and one it passes is the engine's.
std::atomic<int> g_converted{0};
std::atomic<bool> g_pass{true};

Bool extension_converter(Display*, XErrorEvent*, xError*)
{
    ++g_converted;
    return g_pass.load() ? True : False;
}

TEST_F(ErrorTrap, ConvertersThatWereThereRunFirst)
{
    XSetErrorHandler(host_handler);
    g_seen_count = 0;
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XESetWireToError(d, BadWindow, extension_converter);
    ASSERT_TRUE(afx_keep_errors_on_display(d));

    for (bool pass : {true, false}) {
        SCOPED_TRACE(pass ? "passed on" : "dropped");
        g_pass = pass;
        g_converted = 0;
        ::testing::internal::CaptureStdout();
        afx_trap_errors(d);
        bad_window(d);
        EXPECT_EQ(afx_untrap_errors(d), pass ? BadWindow : 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, pass ? "QELM-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n" : "");
        EXPECT_EQ(g_converted.load(), 1);
        EXPECT_EQ(g_seen_count.load(), 0);
    }
    XCloseDisplay(d);
    XSetErrorHandler(nullptr);
}

}  // namespace
