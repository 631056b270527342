/*
 * Implements XSession: it starts a private X server, points DISPLAY at it, opens the session's own
 * connection and installs an error handler that silences errors on that connection alone. Helpers
 * create and map parent windows, list children, and read a window's size, class hint or single
 * pixels, while XTest calls inject pointer motion and button events. Most calls end with XSync, so
 * each request has reached the server before the call returns. The helpers use display_ unchecked,
 * so the constructor must have opened a connection first.
 */
#include "x_session.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace {
// The session's own queries may name a window that is gone (a parent the
// test destroyed); only those errors are ignored. Every other connection's,
// the plug-in's among them, goes to the handler that was there before,
// Xlib's default, which ends the process, as in most hosts.
Display* g_session_display = nullptr;
XErrorHandler g_default_handler = nullptr;

// Returns 0, which ignores the error, for the session's own connection or when no earlier handler
// was kept; otherwise it forwards to that earlier handler.
int session_errors(Display* d, XErrorEvent* e)
{
    return d == g_session_display || !g_default_handler ? 0 : g_default_handler(d, e);
}
}  // namespace

namespace {
XvfbServer::options editor_screen()
{
    XvfbServer::options o;
    o.width = 1280;
    o.height = 1100;
    return o;
}
}  // namespace

XSession::XSession() : XSession(editor_screen()) {}

XSession::XSession(const XvfbServer::options& screen) : server_(std::make_unique<XvfbServer>(screen))
{
    if (!server_->running())
        return;
    setenv("DISPLAY", server_->display_name().c_str(), 1);
    display_ = XOpenDisplay(server_->display_name().c_str());
    if (display_) {
        g_session_display = display_;
        XErrorHandler before = XSetErrorHandler(session_errors);
        // A second XSession would get session_errors back as the earlier handler; storing it would
        // make forwarding call itself endlessly, so the first handler kept stays.
        if (before != session_errors)
            g_default_handler = before;
    }
}

XSession::~XSession()
{
    if (!display_)
        return;
    XCloseDisplay(display_);
    // Cleared only when no later session has replaced it, so another open session keeps its own
    // errors ignored.
    if (g_session_display == display_)
        g_session_display = nullptr;
}

Window XSession::make_parent(int x, int y, int width, int height)
{
    const int screen = DefaultScreen(display_);
    Window w = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, width, height, 0, 0,
                                   BlackPixel(display_, screen));
    XMapWindow(display_, w);
    XSync(display_, False);
    return w;
}

void XSession::destroy(Window w)
{
    XDestroyWindow(display_, w);
    XSync(display_, False);
}

std::vector<Window> XSession::children(Window parent)
{
    Window root, up, *list = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (XQueryTree(display_, parent, &root, &up, &list, &n)) {
        out.assign(list, list + n);
        XFree(list);
    }
    return out;
}

void XSession::geometry(Window w, int* width, int* height)
{
    XWindowAttributes a{};
    *width = *height = 0;
    if (XGetWindowAttributes(display_, w, &a))
        *width = a.width, *height = a.height;
}

bool XSession::window_exists(Window w)
{
    XWindowAttributes a{};
    // The sync flushes earlier requests, such as a destroy, so the query sees their effect.
    XSync(display_, False);
    return XGetWindowAttributes(display_, w, &a) != 0;
}

std::string XSession::window_class(Window w)
{
    XClassHint hint{};
    std::string out;
    if (XGetClassHint(display_, w, &hint)) {
        out = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return out;
}

void XSession::pixel(Window w, int x, int y, int rgb[3])
{
    // On failure only r is set to -1; g and b keep whatever the caller had.
    rgb[0] = -1;
    XImage* img = XGetImage(display_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img)
        return;
    const unsigned long p = XGetPixel(img, 0, 0);
    // The value is split as 0xRRGGBB, so a pixel of 0x336699 gives 51, 102 and 153.
    rgb[0] = static_cast<int>((p >> 16) & 255);
    rgb[1] = static_cast<int>((p >> 8) & 255);
    rgb[2] = static_cast<int>(p & 255);
    XDestroyImage(img);
}

void XSession::move(int x, int y)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
    XSync(display_, False);
}

void XSession::press(int button)
{
    XTestFakeButtonEvent(display_, button, True, 0);
    XSync(display_, False);
}

void XSession::release(int button)
{
    XTestFakeButtonEvent(display_, button, False, 0);
    XSync(display_, False);
}
