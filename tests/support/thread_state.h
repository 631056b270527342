// Whether another thread of this process has come to a wait: a thread that
// waits on a mutex or a condition variable sleeps in a futex wait, which
// the kernel shows in /proc (Linux).
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <fstream>
#include <string>

// Whether /proc shows here what a thread waits in.
inline bool thread_waits_visible()
{
    return static_cast<bool>(std::ifstream("/proc/self/task/" + std::to_string(gettid()) + "/syscall"));
}

// Whether thread `tid` sleeps in a futex wait now; false when it cannot be told.
inline bool asleep_on_futex(pid_t tid)
{
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long nr = -1;
    return f >> nr && nr == SYS_futex;
}
