// X errors of the engine's connections, kept on those connections.
//
// Xlib gives an error of a connection first to that display's converter for
// the error's code (XESetWireToError), and only when the converter answers
// True to the handler of the whole process (XSetErrorHandler), or, with none
// set, to its default, which ends the process. The process handler belongs
// to the host. Other modules in the process (other plug-ins, another copy of
// this library) save it and put it back as they come and go, and any of
// them may be unloaded while we run: a module that keeps another's handler,
// to call it or to put it back later, sooner or later calls or installs code
// that is no longer mapped. So the engine never touches the process
// handler. Right after a connection is opened, our converter
// (AFXErrorHandler) is registered on that display for every error code: it
// prints the trap line, records the code for a trapped section, and answers
// False, so none of our connection's errors reaches the process handler,
// whoever set it and whenever, while every other connection's errors go to
// it untouched. The converters live in the display's own table, freed by
// XCloseDisplay with the display, which the engine closes before its
// library can be unloaded; errors that come in during XCloseDisplay still
// meet them.
//
// What a code had before ours (an extension's converter, when one is there)
// runs first: its False still drops the error, unreported. Nothing the
// engine does after opening the display brings in an extension, so nothing
// registers over ours. Xlib leaves the table's entry 0 unset when it
// allocates the table; no error has code 0, but ours is put there too,
// chained to nothing, so a stray one is dropped rather than sent into
// garbage.
//
// A converter gets no pointer of ours, only the display: the display's
// state (the trapped code) hangs on the display itself, on its list of
// extension data, and Xlib frees it with the display. Unlike a table keyed
// by Display*, that has no size limit, and a display freed and allocated
// again at the same address never finds the old one's state.
//
// A converter runs inside Xlib on whichever thread reads the error (the GUI
// thread, or a host thread in an engine call; both hold the engine's
// display mutex), with the display's lock held: it makes no Xlib call that
// takes it, only walks the extension data list.
//
// Nothing else of the process is changed by the plug-in library: its build
// holds no call that sets the locale or the X locale modifiers (those are
// the installer's, x11_input_method.cpp), none that sets a signal
// disposition, an environment variable or an I/O error handler, and its
// floating-point mode is per thread and given back
// (plugin/common/denormal_guard.h).
#include "x11_engine_state.h"

#include <X11/Xlibint.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

using afx_wire_to_error = Bool (*)(Display*, XErrorEvent*, xError*);

constexpr int kErrorCodes = 256;

// Our entry on the display's extension data list. Extensions are numbered
// from 1 up by Xlib; a negative number is none of theirs.
constexpr int kErrorDataNumber = -0x41465845;

// calloc'ed and freed by Xlib with free(): nothing here needs a destructor.
struct afx_display_errors {
    std::atomic<bool> trapping;  // between trap and untrap
    // The first request of the trapped section: an error of an earlier
    // request that arrives meanwhile is not the section's.
    std::atomic<unsigned long> first_request;
    std::atomic<int> code;
    afx_wire_to_error chained[kErrorCodes];  // what each code had before ours
};

afx_display_errors* errors_of(Display* display)
{
    XEDataObject object;
    object.display = display;
    XExtData* data = XFindOnExtensionList(XEHeadOfExtensionList(object), kErrorDataNumber);
    return data != nullptr ? reinterpret_cast<afx_display_errors*>(data->private_data) : nullptr;
}

Bool AFXErrorHandler(Display* display, XErrorEvent* error, xError* wire)
{
    if (afx_display_errors* e = errors_of(display)) {
        const afx_wire_to_error before = e->chained[error->error_code];
        if (before != nullptr && !before(display, error, wire))
            return False;
        if (e->trapping.load() && error->serial >= e->first_request.load())
            e->code.store(error->error_code);
    }
    std::fputs("QELM-UI Engine: XErrorHandler trapped non-fatal X11 problem :(\n", stdout);
    std::fflush(stdout);
    return False;
}

}  // namespace

bool afx_keep_errors_on_display(Display* display)
{
    void* state = std::calloc(1, sizeof(afx_display_errors));
    auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));
    if (state == nullptr || data == nullptr) {
        std::free(state);
        std::free(data);
        return false;
    }
    auto* errors = new (state) afx_display_errors{};
    data->number = kErrorDataNumber;
    data->private_data = reinterpret_cast<XPointer>(errors);
    XEDataObject object;
    object.display = display;
    XAddToExtensionList(XEHeadOfExtensionList(object), data);

    for (int code = 1; code < kErrorCodes; ++code)
        errors->chained[code] = XESetWireToError(display, code, AFXErrorHandler);
    XESetWireToError(display, 0, AFXErrorHandler);  // what was there is unset memory
    // The table could not be allocated: the errors would reach the process.
    return display->error_vec != nullptr;
}

void afx_trap_errors(Display* display)
{
    if (display == nullptr)
        return;
    if (afx_display_errors* e = errors_of(display)) {
        e->code = 0;
        e->first_request = NextRequest(display);  // the caller holds the display mutex
        e->trapping = true;
    }
}

int afx_untrap_errors(Display* display)
{
    if (display == nullptr)
        return 0;
    afx_display_errors* e = errors_of(display);
    if (e == nullptr)
        return 0;
    e->trapping = false;
    return e->code.load();
}

void AFX_engine_x11::trap_errors() { afx_trap_errors(b_->display); }

int AFX_engine_x11::untrap_errors() { return afx_untrap_errors(b_->display); }
