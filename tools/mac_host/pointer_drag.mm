#include "pointer_drag.h"

#import <AppKit/AppKit.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host_window.h"

extern char** environ;

namespace mac_host {

PointerDrag::~PointerDrag()
{
    if (!running_)
        return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// The host window sits at the screen's top-left corner, so window points
// are the X server's; the window is on the screen once it is made (GNUstep
// maps it at once), so xdotool may start right away. The view sees two
// moves, not one jump: each is a step of its own.
bool PointerDrag::start(const std::string& spec)
{
    int x = 0, y = 0, dy = 0;
    if (std::sscanf(spec.c_str(), "%d,%d,%d", &x, &y, &dy) != 3)
        return false;
    const std::string at_x = std::to_string(x);
    steps_ = {{{"mousemove", at_x, std::to_string(y), "mousedown", "1"}, NSLeftMouseDown}};
    for (int to : {y + dy / 2, y + dy})
        steps_.push_back({{"mousemove", at_x, std::to_string(to)}, NSLeftMouseDragged});
    steps_.push_back({{"mouseup", "1"}, NSLeftMouseUp});
    started_ = true;
    start_step();
    std::printf("drag: %d,%d by %d\n", x, y, dy);
    return true;
}

void PointerDrag::start_step()
{
    const Step& step = steps_[step_];
    awaited_ = events_handed(step.handed) + 1;
    std::vector<std::string> words = {"xdotool"};
    words.insert(words.end(), step.args.begin(), step.args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "xdotool", &quiet, nullptr, argv.data(), environ) == 0) {
        running_ = true;
    } else {
        std::fprintf(stderr, "could not start xdotool\n");
        failed_ = true;
    }
    posix_spawn_file_actions_destroy(&quiet);
}

bool PointerDrag::over()
{
    int status = 0;
    if (running_ && waitpid(pid_, &status, WNOHANG) == pid_) {
        running_ = false;
        failed_ = failed_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed_)
        return true;
    if (running_ || events_handed(steps_[step_].handed) < awaited_)
        return false;
    if (step_ + 1 == steps_.size())
        return true;
    ++step_;
    start_step();
    return failed_;
}

}  // namespace mac_host
