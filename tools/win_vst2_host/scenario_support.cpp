/*
 * Counts failed checks, opens an editor of a new instance in a new host frame, and reads counts
 * and window sizes back for the scenarios. open_editor waits one GUI tick when the editor's child
 * exists and otherwise only drains. It then clears g_calls, so checks see only what the scenario
 * itself does.
 */
#include "scenario_support.h"

#include <cstdio>

const char* const kEditorClass = "9B2E6F01C4A8-UI";

namespace {
int g_failures = 0;
}

void check(bool ok, const char* what, long a, long b)
{
    if (!ok) {
        std::printf("FAIL: %s (%ld, %ld)\n", what, a, b);
        ++g_failures;
    }
}

// Failed waits count too, so a hang fails the run.
int failures() { return g_failures + host_wait::failed_waits(); }

HWND editor_child(HWND frame) { return FindWindowExA(frame, nullptr, kEditorClass, nullptr); }

OpenEditor open_editor(HostModule& m)
{
    AEffect* e = m.new_instance();
    HWND frame = make_frame(1000, 1100);
    if (!e)
        return {nullptr, frame, nullptr};
    const intptr_t opened = dispatch(e, effEditOpen, 0, 0, frame);
    check(opened == 1, "effEditOpen answers 1", opened);
    HWND child = editor_child(frame);
    if (child)
        host_wait::ticks(child, 1);  // the editor running
    else
        host_wait::drain();
    g_calls = {};  // only what the test itself does counts
    return {e, frame, child};
}

Gestures gestures()
{
    Gestures g{g_calls.begin_edit[kKnobParam], g_calls.end_edit[kKnobParam], 0};
    // others sums only the begun edits, of every parameter except the knob.
    for (int i = 0; i < HostCalls::kParams; ++i)
        if (i != kKnobParam)
            g.others += g_calls.begin_edit[i];
    return g;
}

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

SIZE window_size(HWND w)
{
    RECT r{};
    GetWindowRect(w, &r);
    return {r.right - r.left, r.bottom - r.top};
}
