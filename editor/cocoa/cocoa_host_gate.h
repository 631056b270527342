#pragma once
// The format's host as a Cocoa view's core sees it: every call passes
// until the view is closed. A host may close the editor from inside a
// call the view makes (an edit gesture, a press offered to it) and free
// what the host adapter points at; the rest of that event then reaches
// nothing. Main thread only.
#include "editor_host.h"

namespace vlt::editor {

class CocoaHostGate final : public EditorHost {
public:
    explicit CocoaHostGate(EditorHost& host) : host_(host) {}

    void set_open(bool open) { open_ = open; }

    void begin_edit(Control c) override
    {
        if (open_)
            host_.begin_edit(c);
    }
    void set_value(Control c, float value) override
    {
        if (open_)
            host_.set_value(c, value);
    }
    void end_edit(Control c) override
    {
        if (open_)
            host_.end_edit(c);
    }
    void set_ui_size(float ui_size) override
    {
        if (open_)
            host_.set_ui_size(ui_size);
    }
    void set_program(int program) override
    {
        if (open_)
            host_.set_program(program);
    }
    void program_name(char* text) override
    {
        if (open_)
            host_.program_name(text);
        else
            text[0] = '\0';
    }
    void size_window(int width, int height) override
    {
        if (open_)
            host_.size_window(width, height);
    }
    bool host_takes_press(Control c, bool right_button) override
    {
        return open_ && host_.host_takes_press(c, right_button);
    }

private:
    EditorHost& host_;
    bool open_ = true;  // a view's host is reached from its creation on
};

}  // namespace vlt::editor
