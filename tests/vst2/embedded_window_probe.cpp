// Waits until a window of the given class is shown and drawn on $DISPLAY,
// then prints it and the top-level window it sits in, so that a script can
// tell whose window holds it (a host's plug-in window, say):
//
//   embedded_window_probe CLASS [POLLS]
//
//   window: 0x... class "CLASS" name "..." 468x510 depth 2 colours 64
//   top: 0x... class "..." name "..."
//
// Depth is the number of parents between the window and the root. A window
// counts as drawn once it shows more than a few colours (an unpainted one is
// one flat colour). It looks every 50 ms, POLLS times (3600 unless given):
// the cap only ends a hang, reported with exit 1 and the last state seen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

constexpr int kDrawnColours = 8;
constexpr int kCountUpTo = 64;

// Windows come and go while the tree is walked: their errors are expected.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

std::string class_of(Display* d, Window w)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return "";
    std::string s = hint.res_class ? hint.res_class : "";
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return s;
}

std::string name_of(Display* d, Window w)
{
    char* name = nullptr;
    if (!XFetchName(d, w, &name) || !name)
        return "";
    std::string s = name;
    XFree(name);
    return s;
}

// The first window of the class under w, depth first.
Window find_class(Display* d, Window w, const std::string& cls)
{
    if (class_of(d, w) == cls)
        return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = find_class(d, children[i], cls);
    if (children)
        XFree(children);
    return found;
}

Window parent_of(Display* d, Window w)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    if (children)
        XFree(children);
    return parent == root ? 0 : parent;
}

// Distinct colours the window shows, counted up to kCountUpTo.
int colours_of(Display* d, Window w, int width, int height)
{
    XImage* image = XGetImage(d, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    std::set<unsigned long> seen;
    for (int y = 0; y < height && seen.size() < kCountUpTo; y += 2)
        for (int x = 0; x < width && seen.size() < kCountUpTo; x += 2)
            seen.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return static_cast<int>(seen.size());
}

struct Seen {
    Window window = 0, top = 0;
    int width = 0, height = 0, depth = 0, colours = 0;
    bool viewable = false;
};

Seen look(Display* d, const std::string& cls)
{
    Seen s;
    s.window = find_class(d, DefaultRootWindow(d), cls);
    if (!s.window)
        return s;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, s.window, &a))
        return s;
    s.width = a.width;
    s.height = a.height;
    s.viewable = a.map_state == IsViewable;
    s.top = s.window;
    for (Window p = parent_of(d, s.window); p; p = parent_of(d, p)) {
        s.top = p;
        ++s.depth;
    }
    if (s.viewable)
        s.colours = colours_of(d, s.window, s.width, s.height);
    return s;
}

void print(Display* d, const std::string& cls, const Seen& s)
{
    if (!s.window) {
        std::printf("window: none of class \"%s\"\n", cls.c_str());
        return;
    }
    std::printf("window: 0x%lx class \"%s\" name \"%s\" %dx%d depth %d colours %d%s\n", s.window, cls.c_str(),
                name_of(d, s.window).c_str(), s.width, s.height, s.depth, s.colours,
                s.viewable ? "" : " (not viewable)");
    std::printf("top: 0x%lx class \"%s\" name \"%s\"\n", s.top, class_of(d, s.top).c_str(),
                name_of(d, s.top).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: embedded_window_probe CLASS [POLLS]\n");
        return 2;
    }
    const std::string cls = argv[1];
    const long polls = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 3600;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Seen s;
    for (long i = 0; i < polls; ++i) {
        s = look(d, cls);
        if (s.viewable && s.colours >= kDrawnColours) {
            print(d, cls, s);
            XCloseDisplay(d);
            return 0;
        }
        usleep(50000);
    }
    std::printf("hang: no drawn window of class \"%s\" after %ld looks\n", cls.c_str(), polls);
    print(d, cls, s);
    XCloseDisplay(d);
    return 1;
}
