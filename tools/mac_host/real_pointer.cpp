/*
 * Drives the X server's pointer for the host tools. xdotool runs as a shell command and throws on
 * a nonzero exit, while double_click opens its own display connection, sends the move and both
 * clicks through XTest, then closes it.
 */
#include "real_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <stdexcept>

namespace mac_host {

void xdotool(const std::string& args)
{
    const std::string command = "xdotool " + args;
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(command);
}

void double_click(int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("double_click: no display");
    // Screen -1 targets the current screen, and x, y are screen coordinates.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    XSync(display, False);  // all of it in one request buffer
    XCloseDisplay(display);
}

}  // namespace mac_host
