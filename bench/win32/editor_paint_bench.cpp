// Times the Windows editor at the screen's DPI: the effEditOpen call, and
// effEditOpen until its window has finished a paint of all of itself, and one full-window expose
// (the whole window invalidated, then painted at once). Prints the median
// and the fastest of the rounds.
//   win_vst2_bench MODULE.dll [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "scenario_support.h"

namespace {

// The performance counter in milliseconds, with its frequency read on each call.
double now_ms()
{
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

bool covers_client(HWND w, const RECT& r)
{
    RECT c{};
    GetClientRect(w, &c);
    // True only when the update area reaches every edge of the client area, so a partial paint
    // does not count.
    return r.left <= 0 && r.top <= 0 && r.right >= c.right && r.bottom >= c.bottom;
}

// Runs this thread's messages until the editor's window has painted all of
// itself; the milliseconds since start, or -1 after a minute (a hang).
double until_first_full_paint(HWND frame, double start)
{
    while (now_ms() - start < host_wait::kHangMs) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // With no message waiting, it waits up to 5 ms for any input so the loop does not
            // spin, then checks the clock again.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        // The child is looked up on each message, so one made late is still found.
        HWND child = editor_child(frame);
        RECT r{};
        // The update area is read before dispatch, because painting validates it.
        const bool full = child && msg.message == WM_PAINT && msg.hwnd == child &&
                          GetUpdateRect(child, &r, FALSE) && covers_client(child, r);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // The measured time includes the dispatch of that paint.
        if (full)
            return now_ms() - start;
    }
    return -1.0;
}

struct Times {
    double median, fastest;
};

Times summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    // The vector is taken by value and sorted there. For an even count the median is the upper
    // middle: 20 rounds give index 10.
    return {ms[ms.size() / 2], ms.front()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: win_vst2_bench MODULE.dll [ROUNDS]\n");
        return 2;
    }
    // Default 20 rounds; a count of zero or below, or text that is not a number, gives 1.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    HostModule m(argv[1]);
    AEffect* e = m.new_instance();
    if (!e) {
        std::printf("FAIL: %s does not load\n", argv[1]);
        return 1;
    }

    std::vector<double> calls, opens;
    for (int i = 0; i < rounds; ++i) {
        HWND frame = make_frame(1000, 1100);
        const double start = now_ms();
        // Call and open times share one start, so the open time includes the call.
        dispatch(e, effEditOpen, 0, 0, frame);
        calls.push_back(now_ms() - start);
        opens.push_back(until_first_full_paint(frame, start));
        dispatch(e, effEditClose);
        DestroyWindow(frame);
        // The leftover messages of the closed editor are run here, not in the next round.
        host_wait::drain();
    }

    // One more editor stays open for the expose timings.
    HWND frame = make_frame(1000, 1100);
    dispatch(e, effEditOpen, 0, 0, frame);
    host_wait::drain();
    HWND child = editor_child(frame);
    if (!child) {
        std::printf("FAIL: the editor did not open\n");
        return 1;
    }
    // Any -1 marks a round that hung.
    if (*std::min_element(opens.begin(), opens.end()) < 0.0) {
        std::printf("HANG: no full paint of the editor in a minute\n");
        return 1;
    }
    std::vector<double> exposes;
    // Five exposes per round. The whole client area is invalidated without erase, and UpdateWindow
    // paints it before returning, so the timing spans the paint.
    for (int i = 0; i < rounds * 5; ++i) {
        InvalidateRect(child, nullptr, FALSE);
        const double start = now_ms();
        UpdateWindow(child);
        exposes.push_back(now_ms() - start);
    }
    HDC screen = GetDC(nullptr);
    // The DPI reported is the vertical logical pixels per inch of the screen.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const SIZE size = window_size(child);
    const Times call = summary(calls), open = summary(opens), expose = summary(exposes);
    std::printf("editor %ldx%ld at %d DPI, %d rounds\n", size.cx, size.cy, dpi, rounds);
    std::printf("  effEditOpen call:                   median %.2f ms, fastest %.2f ms\n", call.median,
                call.fastest);
    std::printf("  effEditOpen to first full WM_PAINT: median %.2f ms, fastest %.2f ms\n", open.median,
                open.fastest);
    std::printf("  full-window expose:                 median %.3f ms, fastest %.3f ms\n", expose.median,
                expose.fastest);
    std::fflush(stdout);
    m.unload();
    DestroyWindow(frame);
    return 0;
}
