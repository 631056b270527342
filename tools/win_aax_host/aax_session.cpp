/*
 * Drives one AAX plug-in through a fake host for the tests and counts failed checks. Every check
 * that fails prints a line and adds to the counter that failures() combines with the failed waits.
 * AaxSession's constructor loads the module and registers it, then builds and initialises the
 * effect-parameters and GUI objects from the second effect's procedure pointers. open hands the
 * GUI an HWND view container on a frame of its own. The destructor undoes these steps in reverse
 * and checks that every reference came back.
 */
#include "aax_session.h"

#include <cstdio>

// The window class that child() searches for under the frame.
const char* const kEditorClass = "5C1D7A93E2B6-UI";

namespace {

int g_failures = 0;

}  // namespace

// a and b are printed with %g beside the message. The line is flushed at once so it survives a
// crash.
void check(bool ok, const std::string& what, double a, double b)
{
    if (ok)
        return;
    std::printf("FAIL: %s (%g, %g)\n", what.c_str(), a, b);
    std::fflush(stdout);
    ++g_failures;
}

int failures() { return g_failures + host_wait::failed_waits(); }

void fake::fake_host_failure(const std::string& what) { check(false, what); }

HWND make_frame(int width, int height)
{
    // A function-local static, so the style is built once and shared by every frame.
    static const HostFrameStyle kStyle{"aax-host-frame", "AAX host", 0, 0, WS_CLIPCHILDREN, true, true};
    return make_host_frame(kStyle, width, height);
}

AaxSession::AaxSession(const char* path) : module(fake::Module::load(path))
{
    check(module.handle != nullptr, "module loads: " + module.error);
    // Registration must leave exactly one collection with two effects. If any step fails, the
    // constructor stops here with params and gui still null, so ready() is false.
    if (!module.handle || module.startup(&host) != 0 || module.registerPlugin(&host, &definition) != 0 ||
        host.collections.size() != 1 || host.collections[0]->effects.size() != 2) {
        check(false, "registration");
        return;
    }
    // Only the second effect is driven.
    fake::EffectDescriptor& stereo = *host.collections[0]->effects[1].second;
    auto create = [&](AAX_CProcPtrID which) {
        return reinterpret_cast<AAX_CCreateObjectProc>(stereo.procPtrs.at(which))();
    };
    void* got = nullptr;
    create(kAAX_ProcPtrID_Create_EffectParameters)->QueryInterface(IID_IAAXEffectParametersV2, &got);
    params = static_cast<AAX_IACFEffectParameters_V2*>(got);
    check(params && params->Initialize(&host) == 0, "effect parameters initialise");
    host.effectParameters = params;  // the host unknown passes the GUI's query on
    got = nullptr;
    create(kAAX_ProcPtrID_Create_EffectGUI)->QueryInterface(IID_IAAXEffectGUIV1, &got);
    gui = static_cast<AAX_IACFEffectGUI*>(got);
    check(gui && gui->Initialize(&host) == 0, "GUI initialises");
    // The controller reads the meter field through this pointer, so a test changes the reported
    // meter value by assigning to meter.
    host.controller.meterTap = &meter;
    frame = make_frame(900, 700);
}

AaxSession::~AaxSession()
{
    // The GUI is closed and released before the effect parameters it may still query.
    if (gui) {
        close();
        gui->Uninitialize();
        gui->Release();
    }
    // This is cleared before params is released, so the host no longer passes queries on to a
    // released object.
    host.effectParameters = nullptr;
    if (params) {
        params->Uninitialize();
        params->Release();
    }
    if (definition)
        definition->Release();
    // Shutdown and the unload checks run only if the module loaded.
    if (module.handle) {
        module.shutdown(&host);
        check(module.canUnloadNow(&host) == 0, "ACFCanUnloadNow 0 after release");
        check(host.balanced(), "every host reference given back");
    }
    // A container that is still referenced here was not let go by the GUI.
    check(!container || container->refs == 0, "view container released", container ? container->refs : 0);
    module.unload();
    DestroyWindow(frame);
}

HWND AaxSession::open(HWND window)
{
    // The last container lives until the GUI has let go of it.
    std::unique_ptr<fake::ViewContainer> last = std::move(container);
    container = std::make_unique<fake::ViewContainer>(AAX_eViewContainer_Type_HWND, window);
    check(gui->SetViewContainer(container.get()) == 0, "SetViewContainer answers 0");
    // The new container has been accepted at this point, so the previous one must have no
    // references left.
    check(!last || last->refs == 0, "the last view container released", last ? last->refs : 0);
    // If the editor made a window, one tick lets it run; otherwise pending work is simply drained.
    HWND w = child();
    if (w)
        host_wait::ticks(w, 1);  // the editor running
    else
        host_wait::drain();
    events();  // what the open itself sent is not the test's
    return w;
}

void AaxSession::close()
{
    if (!container)
        return;
    // The container stays in place after this, so the next open can check that its references were
    // given back.
    gui->SetViewContainer(nullptr);
    host_wait::drain();
}

HWND AaxSession::child() const { return FindWindowExA(frame, nullptr, kEditorClass, nullptr); }

// The final argument is 0 for every update.
void AaxSession::set(const char* id, double v) { params->UpdateParameterNormalizedValue(id, v, 0); }
