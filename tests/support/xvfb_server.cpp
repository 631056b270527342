/*
 * Starts a headless X server as a child process and learns which display number it took, and
 * separately points DISPLAY at a display for a scope. The constructor forks, the child runs Xvfb
 * with -displayfd naming the pipe's write end, and the parent reads the number back byte by byte
 * until a newline; on any failure before that, name_ is left unset. The destructor stops and reaps
 * the child only when the fork succeeded.
 */
#include "xvfb_server.h"

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbServer::XvfbServer(const options& o)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // The write end's descriptor number goes to Xvfb on its command line; the pipe is not
    // close-on-exec, so the descriptor survives the exec.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen =
        std::to_string(o.width) + "x" + std::to_string(o.height) + "x" + std::to_string(o.depth);
    const std::string dpi = std::to_string(o.dpi);
    pid_ = fork();
    if (pid_ == 0) {
        // Never outlive the process that started us.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        // Standard output and error go to /dev/null, so the server's messages stay out of the test
        // output.
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        if (o.dpi > 0)
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi",
                   dpi.c_str(), "-nolisten", "tcp", "-noreset", nullptr);
        else
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-noreset", nullptr);
        // Reached only when exec fails; _exit skips the atexit handlers and stdio buffers the
        // child copied from the parent.
        _exit(127);
    }
    // Without closing its own write end, the parent would never see end-of-file when the child
    // exits.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number and a newline once it is ready,
    // or closes the pipe as it fails; the minute only guards against a hang.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    for (;;) {
        const int ready = poll(&p, 1, 60000);
        // A signal only restarts the wait, with a fresh 60 seconds.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            std::fprintf(stderr, "a hang: Xvfb gave no display number in 60 s\n");
        if (ready <= 0)
            break;
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    // For instance, "1\n" from the server gives name_ ":1".
    if (!number.empty())
        name_ = ":" + number;
}

XvfbServer::~XvfbServer()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status;
    // Retried on EINTR so that the child is reaped.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

ScopedDisplay::ScopedDisplay(const std::string& name)
{
    // Remembers whether DISPLAY existed at all, so that the destructor can tell an unset variable
    // from one to restore.
    if (const char* d = std::getenv("DISPLAY")) {
        old_ = d;
        had_old_ = true;
    }
    setenv("DISPLAY", name.c_str(), 1);
}

ScopedDisplay::~ScopedDisplay()
{
    if (had_old_)
        setenv("DISPLAY", old_.c_str(), 1);
    else
        unsetenv("DISPLAY");
}
