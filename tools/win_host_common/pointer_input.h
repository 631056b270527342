#pragma once
// The pointer of the Windows test hosts, driven through the system's input
// queue like a user's mouse, and theirs alone.
//
// Wine makes mouse input of its own: from what the X server reports of its
// pointer (where Xvfb's pointer sits, the echo of each warp), whenever the X
// server gets round to it, and a move after each ReleaseCapture; one that
// comes while a button is held is a drag. take_pointer() drops all input but
// the buttons and wheel that button() sends. Moves go through SetCursorPos,
// whose WM_MOUSEMOVE is queued at once: with such a hook in place wine moves
// Xvfb's pointer along for those only, and a wheel notch or a lost capture
// reads the position back from there once the last move is 100 ms old.
//
// Each button event carries a time stamp of the host's own clock, so that
// whether two clicks make a double click is the scenario's choice, not the
// machine's speed.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace pointer_input {

// From here on only what this module sends reaches this session's windows
// as mouse input (messages sent to a window straight still do).
void take_pointer();

// The pointer to a point of the screen, or by so much; then the messages
// that leaves are run (host_wait::drain).
void move_to(POINT screen);
void move_by(int dx, int dy);

// One button or wheel event (MOUSEEVENTF_LEFTDOWN, ..., MOUSEEVENTF_WHEEL
// with its delta) where the pointer is, at the host's clock; then the
// messages it leaves are run.
void button(DWORD flags, DWORD data = 0);

// The next press is a click of its own, however soon it follows the last.
void no_double_click();

}  // namespace pointer_input
