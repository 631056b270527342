#pragma once
// The pointer moved by xdotool, as a user would, for the host tools'
// --drag option: both tools drive their editor the same way.
#include <string>
#include <sys/types.h>
#include <vector>

namespace mac_host {

class PointerDrag {
public:
    PointerDrag() = default;
    ~PointerDrag();  // stops an xdotool still running
    PointerDrag(const PointerDrag&) = delete;
    PointerDrag& operator=(const PointerDrag&) = delete;

    // Parses "X,Y,DY" (window points; DY 0 is a plain click) and starts
    // xdotool on the press in the background, so the event loop that
    // follows takes the events. Prints "drag: X,Y by DY"; false when the
    // text does not parse.
    bool start(const std::string& spec);
    bool started() const { return started_; }
    // Once the drag's release has reached the application, or an xdotool
    // step failed (failed() then). Each step (the press, each move, the
    // release) starts only once the application has been handed the one
    // before: GNUstep hands a press that waits in its queue with the rest
    // of the drag on after the release, and the window then gives that
    // release to no view.
    bool over();
    bool failed() const { return failed_; }

private:
    struct Step {
        std::vector<std::string> args;  // xdotool's
        int handed;                     // the NSEventType it brings
    };
    void start_step();

    std::vector<Step> steps_;
    size_t step_ = 0;
    unsigned long awaited_ = 0;  // the step's event type handed this often
    pid_t pid_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool failed_ = false;
};

}  // namespace mac_host
