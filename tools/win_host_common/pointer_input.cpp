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

void move_to(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    host_wait::drain();
}

void move_by(int dx, int dy)
{
    POINT p{};
    GetCursorPos(&p);
    move_to({p.x + dx, p.y + dy});
}

void button(DWORD flags, DWORD data)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.mouseData = data;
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
