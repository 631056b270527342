#include "host_waits.h"

#include <cstdio>

namespace host_wait {

namespace {

int g_failed = 0;
bool g_hung = false;  // then no later wait waits: the run has failed

bool failed(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
    ++g_failed;
    return false;
}

bool past_cap(DWORD start) { return GetTickCount() - start > kHangMs; }

bool hung(const char* line)
{
    g_hung = true;
    return failed(line);
}

// Dispatches this thread's messages, timers included, each one shown to
// seen(msg), until done(); asleep while none is waiting.
template <class Seen, class Done>
bool run_messages(const char* hang, Seen seen, Done done)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (g_hung)
            return false;
        if (past_cap(start))
            return hung(hang);
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            seen(msg);
        } else {
            // Wakes for a message or a timer that comes due; the timeout
            // only lets the cap be looked at.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
        }
    }
    return true;
}

}  // namespace

bool dispatch_one_but_timers()
{
    // Posted messages by numbers around WM_TIMER's (the posted kind takes
    // in timers); input and paints by kind, with no range: a mouse press
    // looked at by a range that does not hold it still uses up the
    // system's note of the click before, and no double click follows.
    constexpr UINT kPosted = PM_REMOVE | PM_QS_POSTMESSAGE;
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, kPosted) &&
        !PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, kPosted) &&
        !PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_PAINT | PM_QS_SENDMESSAGE))
        return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void drain()
{
    const DWORD start = GetTickCount();
    while (!g_hung && dispatch_one_but_timers())
        if (past_cap(start))
            return void(hung("HANG: messages still coming after a minute"));
}

bool ticks(HWND editor, int n)
{
    int seen = 0;
    const auto tick = [&](const MSG& m) {
        seen += m.message == WM_TIMER && m.hwnd == editor && m.wParam == kGuiTimerId;
    };
    if (!run_messages("HANG: no GUI tick of the editor in a minute", tick,
                      [&] { return seen >= n || !IsWindow(editor); }))
        return false;
    if (seen < n)
        return failed("FAIL: the editor's window went before its GUI ticks");
    drain();
    return true;
}

bool own_ticks(int n)
{
    const UINT_PTR id = SetTimer(nullptr, 0, kGuiTimerMs, nullptr);
    int seen = 0;
    const auto tick = [&](const MSG& m) { seen += m.message == WM_TIMER && !m.hwnd && m.wParam == id; };
    const bool ok =
        run_messages("HANG: no tick of the host's own timer in a minute", tick, [&] { return seen >= n; });
    KillTimer(nullptr, id);
    drain();
    return ok;
}

int failed_waits() { return g_failed; }

}  // namespace host_wait
