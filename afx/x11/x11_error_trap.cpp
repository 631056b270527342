// X error handling. Xlib has one error handler for the whole process, and a
// host runs X clients of its own beside ours (its windows, other plug-ins).
// From the moment an engine connects until it disconnects, our handler is
// in force: an error of an engine's own connection never reaches the
// host's handler, whose default ends the process from whichever thread read
// the error (our GUI thread, holding the display's lock, or the host's).
// Inside a trapped section the error is also recorded for the caller. The
// errors of every other connection go on to the handler ours replaced.
#include "x11_engine_state.h"

#include <cstdio>

namespace {

constexpr int kMaxDisplays = 8;

struct display_entry {
    std::atomic<Display*> display{nullptr};
    std::atomic<bool> own{false};       // connected: from open to close
    std::atomic<bool> trapping{false};  // between trap and untrap
    // The first request of the trapped section: an error of an earlier
    // request that arrives meanwhile is not the section's.
    std::atomic<unsigned long> first_request{0};
    std::atomic<int> code{0};
};

std::mutex g_mx;  // the table's entries and the installed handler; the handler itself is lock-free
display_entry g_displays[kMaxDisplays];
std::atomic<XErrorHandler> g_previous{nullptr};
thread_local bool t_in_handler = false;

int afx_error_handler(Display* display, XErrorEvent* error)
{
    for (auto& e : g_displays) {
        if (e.display.load() != display)
            continue;
        if (e.trapping.load() && error->serial >= e.first_request.load())
            e.code.store(error->error_code);
        std::fputs("QELM-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n", stdout);
        std::fflush(stdout);
        return 0;
    }
    // Not ours: the handler we replaced decides. A chain that leads back to
    // us ends here instead of recursing.
    XErrorHandler previous = g_previous.load();
    if (previous == nullptr || t_in_handler)
        return 0;
    t_in_handler = true;
    int r = previous(display, error);
    t_in_handler = false;
    return r;
}

// g_mx held. Ours in force again, should a handler installed since have
// taken over; that one is then the one others' errors go to.
void install_handler()
{
    XErrorHandler current = XSetErrorHandler(afx_error_handler);
    if (current != afx_error_handler)
        g_previous.store(current);
}

// g_mx held.
display_entry* entry_of(Display* display, bool add)
{
    for (auto& e : g_displays)
        if (e.display.load() == display)
            return &e;
    if (!add)
        return nullptr;
    for (auto& e : g_displays) {
        if (e.display.load() == nullptr) {
            e.own = false;
            e.trapping = false;
            e.code = 0;
            e.display.store(display);
            return &e;
        }
    }
    return nullptr;
}

// g_mx held. An entry neither connected nor trapping is dropped; with the
// last one gone the handler we replaced is put back, but only where ours is
// still the one in force: a handler installed after ours stays.
void drop_if_unused(display_entry& entry)
{
    if (entry.own.load() || entry.trapping.load())
        return;
    entry.display.store(nullptr);
    for (auto& e : g_displays)
        if (e.display.load() != nullptr)
            return;
    XErrorHandler current = XSetErrorHandler(g_previous.load());
    if (current != afx_error_handler)
        XSetErrorHandler(current);
}

}  // namespace

void afx_own_display(Display* display)
{
    std::lock_guard<std::mutex> g(g_mx);
    if (display_entry* e = entry_of(display, true))
        e->own = true;
    install_handler();
}

void afx_disown_display(Display* display)
{
    std::lock_guard<std::mutex> g(g_mx);
    if (display_entry* e = entry_of(display, false)) {
        e->own = false;
        drop_if_unused(*e);
    }
}

void afx_trap_errors(Display* display)
{
    std::lock_guard<std::mutex> g(g_mx);
    if (display_entry* e = entry_of(display, true)) {
        e->code = 0;
        e->first_request = NextRequest(display);  // the caller holds the display's lock
        e->trapping = true;
    }
    install_handler();
}

int afx_untrap_errors(Display* display)
{
    std::lock_guard<std::mutex> g(g_mx);
    display_entry* e = entry_of(display, false);
    if (!e)
        return 0;
    const int code = e->code.load();
    e->trapping = false;
    drop_if_unused(*e);
    return code;
}

void AFX_engine_x11::trap_errors() { afx_trap_errors(b_->display); }

int AFX_engine_x11::untrap_errors() { return afx_untrap_errors(b_->display); }
