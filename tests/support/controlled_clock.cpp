#include "controlled_clock.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

std::mutex g_mutex;
std::atomic<bool> g_taken{false};  // a thread has taken control
pthread_t g_controller;            // that thread
long long g_offset = 0;            // ns added to the real clock while running
long long g_held_at = 0;           // ns the clock shows while held
bool g_held = false;
std::atomic<long> g_reads{0};

// The kernel's clock, past any definition of clock_gettime.
long long real_ns()
{
    timespec t{};
    syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The time the code under test sees now; g_mutex held.
long long controlled_ns() { return g_held ? g_held_at : real_ns() + g_offset; }

// g_mutex held.
void take_control()
{
    if (!g_taken) {
        g_controller = pthread_self();
        g_taken = true;
    }
}

}  // namespace

namespace controlled_clock {

void advance(std::chrono::milliseconds by)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    take_control();
    const long long ns = std::chrono::nanoseconds(by).count();
    (g_held ? g_held_at : g_offset) += ns;
}

void hold()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    take_control();
    g_held_at = controlled_ns();
    g_held = true;
}

void run()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    take_control();
    if (!g_held)
        return;
    g_offset = g_held_at - real_ns();
    g_held = false;
}

long reads()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    take_control();
    return g_reads.load();
}

}  // namespace controlled_clock

// Bound by this program and by the libraries it loads.
extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t id, timespec* ts)
{
    // Untouched (no test took control): the real clock, without a lock, so
    // that a child forked while another thread read the clock can read it.
    if (id != CLOCK_MONOTONIC || !g_taken)
        return static_cast<int>(syscall(SYS_clock_gettime, id, ts));
    long long ns;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (pthread_equal(pthread_self(), g_controller))
            ns = real_ns();
        else {
            ns = controlled_ns();
            ++g_reads;
        }
    }
    ts->tv_sec = static_cast<time_t>(ns / 1000000000LL);
    ts->tv_nsec = static_cast<long>(ns % 1000000000LL);
    return 0;
}
