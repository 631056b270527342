/*
 * Loads a plug-in library with dlopen and looks up its "main" entry. Each PluginInstance calls
 * that entry with a static host callback, checks the returned record's magic, and then opens the
 * effect at 48 kHz with 256-sample blocks and mains on. The callback finds its instance through
 * the effect's user field, or through a thread-local pointer while main still runs. It records
 * every call under a mutex for calls() and clear_calls(), passes each call to any hook, and
 * answers 1 to size, begin-edit, end-edit and automate. describe turns a recorded call into the
 * text the tests compare.
 */
#include "plugin_host.h"

#include <cstdio>
#include <dlfcn.h>

namespace {
// Set while `main` runs, before the host knows the new effect record.
thread_local PluginInstance* g_constructing = nullptr;
}  // namespace

PluginLibrary::PluginLibrary(const char* path)
{
    handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return;
    }
    main_ = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(dlsym(handle_, "main"));
}

PluginLibrary::~PluginLibrary()
{
    if (handle_)
        dlclose(handle_);
}

PluginInstance::PluginInstance(const PluginLibrary& lib)
{
    if (!lib.ok())
        return;
    // Callbacks made from inside main cannot reach the instance through user yet, so they find it
    // here; this works only on this thread.
    g_constructing = this;
    effect_ = lib.entry()(callback);
    g_constructing = nullptr;
    if (!effect_ || effect_->magic != vst2::kEffectMagic) {
        effect_ = nullptr;
        return;
    }
    // From here on, a callback on any thread finds the instance through the record itself.
    effect_->user = this;
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch(effSetBlockSize, 0, 256);
    dispatch(effMainsChanged, 0, 1);
}

PluginInstance::~PluginInstance()
{
    if (!effect_)
        return;
    // Mains go off before effClose, the reverse of the order used when opening.
    dispatch(effMainsChanged, 0, 0);
    dispatch(effClose);
}

intptr_t PluginInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void PluginInstance::editor_rect(int* width, int* height)
{
    ERect* r = nullptr;
    // The plug-in writes a pointer to its own rectangle into r; if it writes none, the size reads
    // 0 x 0.
    dispatch(effEditGetRect, 0, 0, &r);
    *width = r ? r->right - r->left : 0;
    *height = r ? r->bottom - r->top : 0;
}

std::vector<HostCall> PluginInstance::calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can iterate it while plug-in threads keep appending.
    return calls_;
}

void PluginInstance::clear_calls()
{
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

intptr_t VST_CALL PluginInstance::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                           void*, float opt)
{
    PluginInstance* self =
        effect && effect->user ? static_cast<PluginInstance*>(effect->user) : g_constructing;
    // The version query is answered before any instance lookup and is never recorded.
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (self) {
        const HostCall call{opcode, index, value, opt, std::this_thread::get_id()};
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->calls_.push_back(call);
        }
        // The hook runs after the lock is released, so a hook that blocks holds only the calling
        // thread.
        if (self->hook_)
            self->hook_(call);
    }
    return opcode == audioMasterSizeWindow || opcode == audioMasterBeginEdit ||
                   opcode == audioMasterEndEdit || opcode == audioMasterAutomate
               ? 1
               : 0;
}

bool is_editor_call(const HostCall& c)
{
    return c.opcode == audioMasterAutomate || c.opcode == audioMasterBeginEdit ||
           c.opcode == audioMasterEndEdit || c.opcode == audioMasterSizeWindow;
}

std::string describe(const HostCall& c)
{
    char text[64];
    switch (c.opcode) {
    case audioMasterAutomate: std::snprintf(text, sizeof text, "set %d %.4f", c.index, c.opt); break;
    case audioMasterBeginEdit: std::snprintf(text, sizeof text, "begin %d", c.index); break;
    case audioMasterEndEdit: std::snprintf(text, sizeof text, "end %d", c.index); break;
    case audioMasterSizeWindow:
        // The width comes in index and the height in value, for example "size 468x532".
        std::snprintf(text, sizeof text, "size %dx%ld", c.index, static_cast<long>(c.value));
        break;
    default: std::snprintf(text, sizeof text, "op %d %d", c.opcode, c.index);
    }
    return text;
}
