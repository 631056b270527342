// X errors of the engine's connections (x11_error_trap.cpp).
#pragma once

#include <X11/Xlib.h>

// Called once, right after the display is opened: from then on none of its
// errors reaches the process's error handler; each prints the trap line.
// False when that could not be arranged (no memory).
bool afx_keep_errors_on_display(Display* display);

// With the display mutex held: from here on the display's errors are also
// recorded, and untrapping returns the code of the last of them (0: none).
// An error of a request made before the trap is not recorded.
void afx_trap_errors(Display* display);
int afx_untrap_errors(Display* display);
