// A stand-in for another X11 plug-in in the host's process, with the
// pattern many toolkits use: when its editor opens it takes the process's
// X error handler, passing every error on to the one it replaced, and when
// it is unloaded it puts that one back.
#include <X11/Xlib.h>

namespace {

XErrorHandler g_replaced = nullptr;
bool g_opened = false;

int pass_on(Display* display, XErrorEvent* error) { return g_replaced ? g_replaced(display, error) : 0; }

__attribute__((destructor)) void put_back()
{
    if (g_opened)
        XSetErrorHandler(g_replaced);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void other_x11_plugin_open_editor()
{
    if (g_opened)
        return;
    g_replaced = XSetErrorHandler(pass_on);
    g_opened = true;
}
