/*
 * Implements the part of a VST2 editor that does not depend on the window system. Host calls for
 * parameters, programs and bypass pass straight into the editor core. The rectangle, the size for
 * an open and the title are worked out on the host's UI thread. The title is the only value that
 * crosses threads under a lock: set_plugin_name writes it and the window's title hook reads it
 * through copy_title.
 */
#include "vst2_editor_base.h"

#include <cstdio>

#include "CPlug.h"
#include "afx/afx_engine_windows.h"

namespace vst2 {

using namespace vlt::editor;

Vst2EditorBase::Vst2EditorBase(CPlug* plug, const EditorBuild& build, bool rect_answer)
    : CPlugEditor(plug), host_(plug), panel_(G_GUI_engine, G_FONT_engine), core_(build, host_, panel_),
      rect_answer_(rect_answer)
{
}

bool Vst2EditorBase::getRect(ERect** rect)
{
    if (!rect)
        return false;
    // ERect's fields are top, left, bottom, right, so bottom takes the panel's height and right
    // its width; a host asking before the module has an engine gets this bare size.
    rect_ = {0, 0, kPanelHeight, kPanelWidth};  // without an engine: the bare panel
    if (G_GUI_engine) {
        // The result is narrowed to int16, the type of ERect's fields.
        const EditorSize s = size_rule(host_.ui_size(), window_ext(*G_GUI_engine).get_optimum_scale_factor());
        rect_.bottom = static_cast<int16_t>(s.height);
        rect_.right = static_cast<int16_t>(s.width);
    }
    *rect = &rect_;
    // The pointer handed out is to a member, so it stays valid for the editor's life; only the
    // return value differs between window systems.
    return rect_answer_;
}

// --- plug-in calls, any thread ------------------------------------------------

void Vst2EditorBase::setParameter(int32_t index, float value) { core_.set_host_parameter(index, value); }

void Vst2EditorBase::setProgram(int32_t program)
{
    char name[64] = {};
    // program_name writes at most 64 bytes, the size of this buffer.
    host_.program_name(name);
    core_.set_program(program, name);
}

void Vst2EditorBase::set_plugin_name(const char* title)
{
    std::lock_guard<std::mutex> lock(title_mutex_);
    // The title is truncated to 255 characters and always terminated, and a null title becomes
    // empty.
    std::snprintf(title_, sizeof title_, "%s", title ? title : "");
}

void Vst2EditorBase::setHostEffEnable(float enable) { core_.set_host_eff_enable(enable); }

// --- the open, on the editor's thread ---------------------------------------------

bool Vst2EditorBase::engine_running()
{
    if (G_GUI_engine)
        return true;
    log_line("** ERROR ** VLT650-VST: GUI Engine is not running or was not started");
    return false;
}

EditorSize Vst2EditorBase::size_for_open()
{
    // The core's UI-size control is refreshed from the plug-in first, so the size rule works from
    // the current value. The next line dereferences G_GUI_engine, so callers check engine_running
    // before they call this.
    core_.set_control(Control::kUiSize, host_.ui_size());
    return core_.apply_size_rule(window_ext(*G_GUI_engine).get_optimum_scale_factor());
}

void Vst2EditorBase::copy_title(char* text, std::size_t size)
{
    std::lock_guard<std::mutex> lock(title_mutex_);
    std::snprintf(text, size, "%s", title_);
}

WindowHooks Vst2EditorBase::window_hooks()
{
    WindowHooks hooks;
    hooks.title = [this](char* text, std::size_t size) {
        copy_title(text, size);
        return true;
    };
    hooks.notice = [](WindowHooks::Notice notice) {
        switch (notice) {
        case WindowHooks::Notice::kNoWindow:
            log_line("** ERROR ** VLT650-VST: Could not create GUI window");
            break;
        case WindowHooks::Notice::kNoWidgets:
            log_line("** ERROR ** VLT650-VST: Unable to allocate memory for GUI objects");
            break;
        case WindowHooks::Notice::kReparentRetry:
            log_line("** INFO ** VLT650-VST: Host suplied window was not valid - retrying");
            break;
        }
    };
    return hooks;
}

void Vst2EditorBase::log_line(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

}  // namespace vst2
