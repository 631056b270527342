/*
 * Answers a VST2 plug-in's calls to the host, keeps a record of them, and loads the plug-in's
 * module. Each callback is first written as a text line that take_call_lines hands out and
 * forgets. Automation and edit begins and ends are counted per parameter in g_calls, and
 * sizeWindow keeps the last size asked for. HostModule opens each instance it makes with effOpen;
 * on unload or destruction it closes every editor and instance before it frees the library.
 */
#include "host_module.h"

#include <cstdio>

HostCalls g_calls;

namespace {

std::vector<std::string> g_lines;

void record(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    char line[128];
    std::snprintf(line, sizeof line, "  opcode %2d index %3d value %lld opt %g%s", static_cast<int>(opcode),
                  static_cast<int>(index), static_cast<long long>(value), static_cast<double>(opt),
                  ptr ? " ptr" : "");
    g_lines.push_back(line);
}

// Answers version 2400, answers 1 only for the calls it counts, and answers 0 to everything else.
intptr_t VST_CALL host_callback(AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    record(opcode, index, value, ptr, opt);
    switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit: {
        // An index outside the counted range is answered 0 and left uncounted rather than indexing
        // past the arrays.
        if (index < 0 || index >= HostCalls::kParams)
            return 0;
        int* counts = opcode == audioMasterAutomate    ? g_calls.automate
                      : opcode == audioMasterBeginEdit ? g_calls.begin_edit
                                                       : g_calls.end_edit;
        ++counts[index];
        return 1;
    }
    case audioMasterSizeWindow:
        ++g_calls.size_window;
        // sizeWindow carries the width in index and the height in value.
        g_calls.last_width = index;
        g_calls.last_height = static_cast<int>(value);
        return 1;
    default: return 0;
    }
}

}  // namespace

std::vector<std::string> take_call_lines()
{
    std::vector<std::string> out;
    // The swap leaves g_lines empty, so each call returns only the lines recorded since the
    // previous one.
    out.swap(g_lines);
    return out;
}

HostModule::HostModule(const char* path) : module_(LoadLibraryA(path))
{
    // A module that failed to load gets no entry-point lookup.
    if (module_)
        effect_entry_ = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(
            reinterpret_cast<void*>(GetProcAddress(module_, "VSTPluginMain")));
}

HostModule::~HostModule() { unload(); }

AEffect* HostModule::new_instance()
{
    AEffect* e = effect_entry_ ? effect_entry_(host_callback) : nullptr;
    if (e) {
        dispatch(e, effOpen);
        instances_.push_back(e);
    }
    return e;
}

void HostModule::unload()
{
    // Each editor is closed before its effect, and the library is freed last. Clearing the handles
    // makes the destructor's unload after an explicit one do nothing.
    for (AEffect* e : instances_) {
        dispatch(e, effEditClose);
        dispatch(e, effClose);
    }
    instances_.clear();
    if (module_)
        FreeLibrary(module_);
    module_ = nullptr;
    effect_entry_ = nullptr;
}

intptr_t dispatch(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return e->dispatcher(e, opcode, index, value, ptr, opt);
}

HWND make_frame(int width, int height)
{
    static const HostFrameStyle kStyle{"vlt-test-host-frame", "test host", 10, 10, 0, false, false};
    return make_host_frame(kStyle, width, height);
}
