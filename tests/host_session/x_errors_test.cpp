// X errors in a host's process that holds other X11 modules beside ours:
// two copies of the Linux VST2 library under different file names (one in
// ~/.vst, one in a system folder) and a stand-in for another X11 plug-in
// that takes the process's error handler when its editor opens and puts it
// back when it is unloaded (other_x11_plugin.cpp). Unloading really unmaps
// each of them. Each row is an order in which a host loads, opens, closes
// and unloads them, with X errors on the host's own connection between the
// steps. The process must live through it, and the host's handler must get
// each of its errors exactly once and nothing else. Rows whose host sets no
// handler run under Xlib's default one, which ends the process on any error
// it is handed: there only the plug-ins' own connections make errors.
// gtest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <atomic>
#include <dlfcn.h>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "plugin_host.h"
#include "xvfb_server.h"

namespace {

enum class Op {
    kOpenA,  // loads the copy if it is not loaded; a new instance, its editor in a parent of the host's
    kOpenB,
    kCloseA,  // effEditClose, effClose, then the parent goes
    kCloseB,
    kUnloadA,  // dlclose
    kUnloadB,
    kStrayA,  // one more instance's editor, given a parent that is gone (errors on
    kStrayB,  // the copy's own connection), closed again
    kOpenOther,
    kUnloadOther,
    kHostHandler,  // the host sets its handler
    kHostError,    // an error on the host's connection
};

struct Row {
    const char* name;
    bool host_handler_first;  // else Xlib's default until a kHostHandler
    std::vector<Op> ops;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

using enum Op;
const Row kRows[] = {
    {"OneCopyAlone", true, {kOpenA, kCloseA, kUnloadA, kHostError}},
    {"OtherPluginUnloadedWhileOursStays",
     true,
     {kOpenA, kOpenOther, kHostError, kCloseA, kUnloadOther, kHostError, kStrayA, kHostError}},
    {"TwoCopiesFirstUnloaded", true, {kOpenA, kOpenB, kCloseA, kUnloadA, kHostError, kStrayB, kHostError}},
    {"TwoCopiesBothUnloaded",
     true,
     {kOpenA, kOpenB, kCloseA, kUnloadA, kHostError, kCloseB, kUnloadB, kHostError}},
    {"TwoCopiesLastInFirstOut",
     true,
     {kOpenA, kOpenB, kCloseA, kCloseB, kUnloadB, kHostError, kStrayA, kHostError, kUnloadA, kHostError}},
    {"TwoCopiesBothOpen", true, {kOpenA, kOpenB, kHostError, kCloseA, kHostError, kStrayB, kHostError}},
    {"XlibDefaultTwoCopiesFirstUnloaded",
     false,
     {kOpenA, kOpenB, kStrayA, kCloseA, kUnloadA, kStrayB, kCloseB, kUnloadB}},
    {"XlibDefaultTwoCopiesLastInFirstOut",
     false,
     {kOpenA, kOpenB, kCloseA, kCloseB, kUnloadB, kStrayA, kUnloadA}},
    {"XlibDefaultOtherPlugin", false, {kOpenA, kOpenOther, kCloseA, kUnloadOther, kStrayA}},
    {"HostHandlerAfterOpenTwoCopies",
     false,
     {kOpenA, kHostHandler, kOpenB, kHostError, kCloseA, kUnloadA, kHostError, kStrayB, kHostError, kCloseB,
      kUnloadB, kHostError}},
    {"HostHandlerAfterOpenReopened",
     false,
     {kOpenA, kHostHandler, kOpenB, kCloseA, kOpenA, kCloseB, kUnloadB, kHostError, kStrayA, kHostError}},
    {"HostHandlerAfterOpenOtherPlugin",
     false,
     {kOpenA, kHostHandler, kOpenOther, kHostError, kCloseA, kUnloadOther, kHostError, kStrayA, kHostError}},
};

// The host's handler: counts what it is handed.
Display* g_host = nullptr;
std::atomic<int> g_calls{0};
std::atomic<int> g_calls_for_host{0};

int host_handler(Display* display, XErrorEvent*)
{
    ++g_calls;
    if (display == g_host)
        ++g_calls_for_host;
    return 0;
}

// Whether dlclose took the module out of the process.
bool still_mapped(const char* path)
{
    void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (h != nullptr)
        dlclose(h);
    return h != nullptr;
}

// One copy of our library as the host keeps it.
struct Copy {
    explicit Copy(const char* p) : path(p) {}
    const char* path;
    std::unique_ptr<PluginLibrary> lib;
    std::unique_ptr<PluginInstance> plug;
    Window parent = 0;
};

class HostXErrors : public testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        setenv("QELM_UI_DPI", "96", 1);
        server = std::make_unique<XvfbServer>(XvfbServer::options{});
        ASSERT_TRUE(server->running()) << "no Xvfb";
        setenv("DISPLAY", server->display_name().c_str(), 1);
        host = XOpenDisplay(nullptr);
        ASSERT_NE(host, nullptr);
        g_host = host;
        g_calls = 0;
        g_calls_for_host = 0;
        XSetErrorHandler(nullptr);
        xlib_default = XSetErrorHandler(nullptr);
        if (GetParam().host_handler_first)
            set_host_handler();
        // A window id of the host's that is gone: the parent of the strays,
        // and the window of the host's own errors.
        gone = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 8, 8, 0, 0, 0);
        XDestroyWindow(host, gone);
        XSync(host, False);
    }
    void TearDown() override
    {
        unload_everything();
        if (host)
            XCloseDisplay(host);
        g_host = nullptr;
        XSetErrorHandler(nullptr);
    }

    void set_host_handler()
    {
        XSetErrorHandler(host_handler);
        host_handler_set = true;
    }

    void open(Copy& c)
    {
        if (!c.lib) {
            c.lib = std::make_unique<PluginLibrary>(c.path);
            ASSERT_TRUE(c.lib->ok());
        }
        ASSERT_FALSE(c.plug) << "the row opens a copy twice";
        c.plug = std::make_unique<PluginInstance>(*c.lib);
        ASSERT_TRUE(c.plug->ok());
        c.parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 470, 520, 0, 0,
                                       BlackPixel(host, DefaultScreen(host)));
        XMapWindow(host, c.parent);
        XSync(host, False);
        EXPECT_EQ(c.plug->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(c.parent)), 1);
    }
    void close(Copy& c)
    {
        if (c.plug) {
            c.plug->dispatch(effEditClose);
            c.plug.reset();
        }
        if (c.parent) {
            XDestroyWindow(host, c.parent);
            XSync(host, False);
            c.parent = 0;
        }
    }
    void unload(Copy& c)
    {
        close(c);
        if (!c.lib)
            return;
        c.lib.reset();
        EXPECT_FALSE(still_mapped(c.path)) << c.path << " was not unmapped";
    }
    // The reparent into the gone parent fails on the copy's connection; the
    // editor comes up as a window of its own.
    void stray(Copy& c)
    {
        ASSERT_TRUE(c.lib) << "the row strays on a copy it has not loaded";
        PluginInstance p(*c.lib);
        ASSERT_TRUE(p.ok());
        p.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(gone));
        p.dispatch(effEditClose);
    }

    void open_other()
    {
        other = dlopen(VLT_OTHER_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(other, nullptr) << dlerror();
        auto open_editor = reinterpret_cast<void (*)()>(dlsym(other, "other_x11_plugin_open_editor"));
        ASSERT_NE(open_editor, nullptr);
        open_editor();
    }
    void unload_other()
    {
        if (!other)
            return;
        dlclose(other);
        other = nullptr;
        EXPECT_FALSE(still_mapped(VLT_OTHER_PLUGIN_PATH)) << "the other plug-in was not unmapped";
    }

    void host_error()
    {
        ASSERT_TRUE(host_handler_set) << "under Xlib's default handler a host error ends the process";
        ++host_errors;
        XMapWindow(host, gone);
        XSync(host, False);
        EXPECT_EQ(g_calls.load(), host_errors) << "calls of the host's handler";
        EXPECT_EQ(g_calls_for_host.load(), host_errors) << "calls for the host's connection";
    }

    void run(Op op)
    {
        switch (op) {
        case kOpenA: open(a); break;
        case kOpenB: open(b); break;
        case kCloseA: close(a); break;
        case kCloseB: close(b); break;
        case kUnloadA: unload(a); break;
        case kUnloadB: unload(b); break;
        case kStrayA: stray(a); break;
        case kStrayB: stray(b); break;
        case kOpenOther: open_other(); break;
        case kUnloadOther: unload_other(); break;
        case kHostHandler: set_host_handler(); break;
        case kHostError: host_error(); break;
        }
    }

    void unload_everything()
    {
        unload(a);
        unload(b);
        unload_other();
    }

    std::unique_ptr<XvfbServer> server;
    Display* host = nullptr;
    XErrorHandler xlib_default = nullptr;
    bool host_handler_set = false;
    int host_errors = 0;
    Window gone = 0;
    Copy a{VLT_PLUGIN_PATH};
    Copy b{VLT_SECOND_COPY_PATH};
    void* other = nullptr;
};

TEST_P(HostXErrors, Order)
{
    for (Op op : GetParam().ops) {
        run(op);
        if (HasFatalFailure())
            return;
    }
    // The host closes and unloads what is left; its handler is the one in
    // force, and still gets its errors once each.
    unload_everything();
    if (host_handler_set) {
        host_error();
        EXPECT_EQ(XSetErrorHandler(host_handler), host_handler) << "the host's handler is not in force";
    } else {
        EXPECT_EQ(XSetErrorHandler(nullptr), xlib_default) << "Xlib's default handler is not in force";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostXErrors, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
