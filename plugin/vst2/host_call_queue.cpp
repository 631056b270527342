#include "host_call_queue.h"

#include "vst2_interface.h"

namespace vst2 {

namespace {

thread_local bool t_defers = false;

bool is_gesture_call(const HostCall& c)
{
    return (c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit ||
            c.opcode == audioMasterAutomate) &&
           c.index >= 0 && c.index < HostCallQueue::kGestureIndexes;
}

}  // namespace

void HostCallQueue::defer_this_threads_calls() { t_defers = true; }

bool HostCallQueue::this_thread_defers() { return t_defers; }

bool HostCallQueue::can_wait(int32_t opcode, const void* ptr)
{
    if (ptr != nullptr)
        return false;
    switch (opcode) {
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterUpdateDisplay:
    case audioMasterSizeWindow:
    case audioMasterIOChanged: return true;
    default: return false;
    }
}

void HostCallQueue::push(const HostCall& call)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == kCapacity)
        fold();  // before this call counts
    if (is_gesture_call(call) && call.opcode != audioMasterAutomate)
        open_[call.index] = call.opcode == audioMasterBeginEdit;
    append(call);
}

void HostCallQueue::end_open_gestures()
{
    bool open[kGestureIndexes];
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int i = 0; i < kGestureIndexes; ++i)
            open[i] = open_[i];
    }
    for (int i = 0; i < kGestureIndexes; ++i)
        if (open[i])
            push(HostCall{audioMasterEndEdit, i, 0, 0.0f});
}

int HostCallQueue::waiting() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

bool HostCallQueue::pop(HostCall* call)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == 0)
        return false;
    *call = ring_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    if (is_gesture_call(*call) && call->opcode != audioMasterAutomate)
        delivered_open_[call->index] = call->opcode == audioMasterBeginEdit;
    return true;
}

void HostCallQueue::append(const HostCall& call)
{
    ring_[(head_ + count_) % kCapacity] = call;
    ++count_;
}

// What a host that missed its idles needs to hear, in a few calls. Per
// parameter, in the order the parameters first appear: its last value,
// inside a gesture where the host's view of one changes: a begin when
// the host has none open and one is open after the waiting calls (or one
// began and ended among them), an end when the host has one open that is
// closed after them. Ends that close nothing (a release ends every
// parameter's gesture) are left out. Then the last call of every other
// kind, in the order they first appear (a program step's display update
// after its values, a window size after the UI size).
void HostCallQueue::fold()
{
    struct Gesture {
        bool seen = false, began = false, valued = false;
        float value = 0.0f;
    };
    Gesture gestures[kGestureIndexes];
    int gesture_order[kGestureIndexes], gesture_count = 0;
    constexpr int kKinds = 8;  // more than the kinds of call that wait
    HostCall others[kKinds];
    int other_count = 0;

    for (int n = 0; n < count_; ++n) {
        const HostCall& c = ring_[(head_ + n) % kCapacity];
        if (is_gesture_call(c)) {
            Gesture& g = gestures[c.index];
            if (!g.seen) {
                g.seen = true;
                gesture_order[gesture_count++] = c.index;
            }
            g.began = g.began || c.opcode == audioMasterBeginEdit;
            if (c.opcode == audioMasterAutomate) {
                g.valued = true;
                g.value = c.opt;
            }
            continue;
        }
        int k = 0;
        while (k < other_count && others[k].opcode != c.opcode)
            ++k;
        if (k == kKinds)
            continue;
        others[k] = c;
        if (k == other_count)
            ++other_count;
    }

    head_ = 0;
    count_ = 0;
    for (int n = 0; n < gesture_count; ++n) {
        const int i = gesture_order[n];
        const Gesture& g = gestures[i];
        const bool host_open = delivered_open_[i], open_after = open_[i];
        const bool begin = !host_open && (open_after || g.began);
        const bool end = (host_open || begin) && !open_after;
        if (begin)
            append(HostCall{audioMasterBeginEdit, i, 0, 0.0f});
        if (g.valued)
            append(HostCall{audioMasterAutomate, i, 0, g.value});
        if (end)
            append(HostCall{audioMasterEndEdit, i, 0, 0.0f});
    }
    for (int k = 0; k < other_count; ++k)
        append(others[k]);
}

}  // namespace vst2
