#pragma once
// How the Windows test hosts wait: for what the window system and the
// editor do, never for the clock. drain() runs what the scenario's own calls
// have set going; ticks() lets the editor's GUI timer tick a counted number
// of times. A wait that sees nothing come for a minute reports a hang
// ("HANG: ..."), after which no wait waits any more; the hosts count every
// failed wait as a failed check.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace host_wait {

// The editor's GUI timer, as every Windows build of the editor sets it, and
// its period.
constexpr UINT_PTR kGuiTimerId = 1;
constexpr UINT kGuiTimerMs = 50;
// How long a wait goes on before it calls itself a hang: a minute.
constexpr DWORD kHangMs = 60000;

// Takes and dispatches one waiting message that is not WM_TIMER: a timer
// message is made only when a peek asks for timers, so none fires here.
// False when none was waiting.
bool dispatch_one_but_timers();

// Every message waiting on this thread but WM_TIMER, until none is left:
// what was sent or posted so far, the input queued so far, and the paints
// they leave. No GUI tick runs.
void drain();

// Runs this thread's messages, timers included, until the editor window's
// GUI timer has ticked n times, then drains what the last tick left. False
// (and a hang reported) when the window goes or a minute passes first.
bool ticks(HWND editor, int n);

// n ticks of a timer of this host's own at the GUI timer's period: every
// timer of this thread that was due as often has had its turn by then. For
// checks that a timer did nothing.
bool own_ticks(int n);

// Waits that failed so far: hangs, and editors gone before their ticks.
int failed_waits();

}  // namespace host_wait
