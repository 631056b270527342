#pragma once
// Host calls that wait for the host's own thread. A host may touch its
// windows and widgets only on the thread that drives the editor (the one
// that sends effEditOpen, effEditIdle and effEditClose), and it may answer
// a call by waiting for that thread, which can itself be waiting for us.
// So a thread of the plug-in's own (the Linux library's GUI thread) never
// calls the host: what it has to tell it (edit gestures, automated values,
// display updates, window sizes) goes into the instance's queue, in order,
// and the host's thread delivers it at its next effEditIdle, or at
// effEditClose and effClose before they return.
//
// Threads: push on the thread that may not call the host; deliver and
// end_open_gestures on the host's thread. The lock guards only the ring
// and is never held while the host is called, so a push waits at most for
// another push or one pop, never for the host. Nothing allocates.
#include <cstdint>
#include <mutex>

namespace vst2 {

struct HostCall {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
};

class HostCallQueue {
public:
    static constexpr int kCapacity = 512;
    // Gestures are followed for parameter indexes below this.
    static constexpr int kGestureIndexes = 64;

    // Marks the calling thread as one whose host calls wait in a queue; for
    // the life of the thread.
    static void defer_this_threads_calls();
    static bool this_thread_defers();
    // Only notifications wait: calls whose answer is no more than whether
    // the host took them, and which carry no pointer.
    static bool can_wait(int32_t opcode, const void* ptr);

    // Appends a call. When the ring is full, what waits is folded first:
    // per parameter its last value inside at most one gesture, and the last
    // of every other call, so each begin still meets its end and each
    // parameter's last value arrives.
    void push(const HostCall& call);
    // An endEdit for every gesture whose begin has gone into the queue
    // without its end: for a close that cuts a drag.
    void end_open_gestures();
    // Hands deliver the waiting calls one at a time, oldest first, each
    // taken out before it is handed on and with no lock held, until none
    // waits: a call the host makes meanwhile (a close from inside its
    // handler) finds the rest and delivers it itself.
    template <typename Deliver>
    void deliver(Deliver&& deliver)
    {
        HostCall call;
        while (pop(&call))
            deliver(call);
    }

    int waiting() const;

private:
    bool pop(HostCall* call);
    void append(const HostCall& call);  // the lock held and room left
    void fold();                        // the lock held

    mutable std::mutex mutex_;
    HostCall ring_[kCapacity] = {};
    int head_ = 0, count_ = 0;
    // Per parameter: a begin pushed without its end; a begin handed to the
    // host without its end.
    bool open_[kGestureIndexes] = {};
    bool delivered_open_[kGestureIndexes] = {};
};

}  // namespace vst2
