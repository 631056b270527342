// Tests that hold one thread of their own process while another runs into
// a lock: when does the second one wait? Linux answers in /proc.
#pragma once

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace vlt::test {

inline pid_t this_thread_id() { return static_cast<pid_t>(syscall(SYS_gettid)); }

// Whether /proc shows here what a thread waits in; a test that needs it
// skips without it.
inline bool thread_waits_visible()
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", static_cast<int>(this_thread_id()));
    return access(path, R_OK) == 0;
}

// True while thread tid of this process sleeps in a futex (a mutex or a
// condition variable). Read without allocating, so that the asking thread
// takes no lock the other one might hold.
inline bool waits_in_futex(pid_t tid)
{
    char path[64], text[64] = {}, futex[16];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", static_cast<int>(tid));
    const int length = std::snprintf(futex, sizeof futex, "%ld ", static_cast<long>(SYS_futex));
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return false;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    return n > length && std::strncmp(text, futex, static_cast<size_t>(length)) == 0;
}

// Waits until the thread whose id tid will hold (0 until it is known)
// sleeps in a futex; false after cap, which only guards against a hang.
inline bool wait_until_waiting(const std::atomic<pid_t>& tid, std::chrono::seconds cap)
{
    const auto end = std::chrono::steady_clock::now() + cap;
    while (tid.load() == 0 || !waits_in_futex(tid.load())) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace vlt::test
