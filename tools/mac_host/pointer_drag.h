#pragma once
// The pointer moved by xdotool, as a user would, for the host tools'
// --drag option: both tools drive their editor the same way.
#include <string>
#include <sys/types.h>

namespace mac_host {

class PointerDrag {
public:
    PointerDrag() = default;
    ~PointerDrag();  // stops an xdotool still running
    PointerDrag(const PointerDrag&) = delete;
    PointerDrag& operator=(const PointerDrag&) = delete;

    // Parses "X,Y,DY" (window points; DY 0 is a plain click) and starts
    // xdotool in the background, so the event loop that follows takes the
    // events. Prints "drag: X,Y by DY"; false when the text does not parse.
    bool start(const std::string& spec);
    bool started() const { return started_; }
    // Once the drag's release has reached the application, or xdotool
    // ended without sending it (failed() then).
    bool over();
    bool failed() const { return failed_; }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool failed_ = false;
    unsigned long released_at_ = 0;  // the left button's releases that end the drag
};

}  // namespace mac_host
