#pragma once
// The X server's real pointer, moved as a user would, for the tests and
// tools that drive a view in a host window (screen points: the window sits
// at the screen's top left). The events reach the views later, through the
// event loop (run_events_until, events_handed).
#include <string>

namespace mac_host {

// xdotool with these arguments; throws when it fails. Its events are at
// the X server when it returns.
void xdotool(const std::string& args);

// The pointer to x, y and a double click of the left button there, sent to
// the X server in one go: the server stamps both presses at one moment, so
// they make a double click however busy the machine. Throws without a
// display.
void double_click(int x, int y);

}  // namespace mac_host
