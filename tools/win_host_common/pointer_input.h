#pragma once
// The pointer of the Windows test hosts, driven through the system's input
// queue (SendInput) like a user's mouse, and theirs alone. Wine makes mouse
// input of its own: from what the X server reports of its pointer (where
// Xvfb's pointer sits, the echo of each warp that follows an injected
// move), whenever the X server gets round to it, and a move after each
// ReleaseCapture; one that comes while a button is held is a drag. Each
// event carries a time stamp of the host's own clock, so that whether two
// clicks make a double click is the scenario's choice, not the machine's
// speed.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace pointer_input {

// From here on only the events send() makes reach this session's windows
// as mouse input (messages sent to a window straight still do).
void take_pointer();

// Sends one mouse event at the host's clock, then runs the messages it
// leaves (host_wait::drain).
void send(MOUSEINPUT event);

// The next press is a click of its own, however soon it follows the last.
void no_double_click();

}  // namespace pointer_input
