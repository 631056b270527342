#include "pointer_input.h"

#include "host_waits.h"

namespace pointer_input {

namespace {

// The host's clock: a quick hand's events, 10 ms apart.
constexpr DWORD kEventMs = 10;
// What this host's own events carry as their extra information.
constexpr ULONG_PTR kOurs = 0x564c5450;
DWORD g_clock = 0;

DWORD next_time()
{
    if (g_clock == 0)
        g_clock = GetTickCount();
    return g_clock += kEventMs;
}

LRESULT CALLBACK only_ours(int code, WPARAM wp, LPARAM lp)
{
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
    if (code == HC_ACTION && event->dwExtraInfo != kOurs)
        return 1;  // dropped before it is queued
    return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace

void take_pointer() { SetWindowsHookExA(WH_MOUSE_LL, only_ours, GetModuleHandleA(nullptr), 0); }

void send(MOUSEINPUT event)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi = event;
    in.mi.time = next_time();
    in.mi.dwExtraInfo = kOurs;
    SendInput(1, &in, sizeof in);
    // Queued by the time SendInput returns: what it leaves is waiting now.
    host_wait::drain();
}

void no_double_click()
{
    next_time();
    g_clock += GetDoubleClickTime();
}

}  // namespace pointer_input
