// Host calls that wait for the host's thread: the queue on its own (order,
// the fold of a full ring, gestures a close cuts) and under the plug-in's
// base class, where a thread that may not call the host leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "AudioEffectX.h"
#include "host_call_queue.h"

namespace vst2 {
// Found by the comparisons of the standard library and the test framework.
bool operator==(const HostCall& a, const HostCall& b)
{
    return a.opcode == b.opcode && a.index == b.index && a.value == b.value && a.opt == b.opt;
}
}  // namespace vst2

namespace {

using vst2::HostCall;
using vst2::HostCallQueue;

HostCall begin(int i) { return {audioMasterBeginEdit, i, 0, 0.0f}; }
HostCall end(int i) { return {audioMasterEndEdit, i, 0, 0.0f}; }
HostCall set(int i, float v) { return {audioMasterAutomate, i, 0, v}; }
HostCall size(int w, int h) { return {audioMasterSizeWindow, w, h, 0.0f}; }
HostCall update() { return {audioMasterUpdateDisplay, 0, 0, 0.0f}; }

std::vector<HostCall> drain(HostCallQueue& q)
{
    std::vector<HostCall> out;
    q.deliver([&](const HostCall& c) { out.push_back(c); });
    return out;
}

TEST(HostCallQueue, DeliversInOrderOnceEach)
{
    HostCallQueue q;
    const std::vector<HostCall> sent = {begin(5), set(5, 0.25f),  set(5, 0.5f),
                                        end(5),   size(468, 532), update()};
    for (const HostCall& c : sent)
        q.push(c);
    EXPECT_EQ(drain(q), sent);
    EXPECT_TRUE(drain(q).empty());
    EXPECT_EQ(q.waiting(), 0);
}

TEST(HostCallQueue, OnlyNotificationsWait)
{
    const int probe = 0;
    struct Case {
        int32_t opcode;
        const void* ptr;
        bool waits;
    } const cases[] = {
        {audioMasterAutomate, nullptr, true},   {audioMasterBeginEdit, nullptr, true},
        {audioMasterEndEdit, nullptr, true},    {audioMasterUpdateDisplay, nullptr, true},
        {audioMasterSizeWindow, nullptr, true}, {audioMasterIOChanged, nullptr, true},
        {audioMasterVersion, nullptr, false},   {audioMasterGetTime, nullptr, false},
        {audioMasterCanDo, nullptr, false},     {audioMasterGetSampleRate, nullptr, false},
        {audioMasterAutomate, &probe, false},   {-1, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostCallQueue::can_wait(c.opcode, c.ptr), c.waits) << c.opcode;
}

// A close cut the drag: its begin gets an end, a gesture already ended
// gets none, and an end sent before any begin counts for nothing.
TEST(HostCallQueue, CloseEndsTheOpenGesturesOnly)
{
    HostCallQueue q;
    for (const HostCall& c : {end(0), begin(2), end(2), begin(5), set(5, 0.75f), begin(1)})
        q.push(c);
    q.end_open_gestures();
    EXPECT_EQ(drain(q), (std::vector<HostCall>{end(0), begin(2), end(2), begin(5), set(5, 0.75f), begin(1),
                                               end(1), end(5)}));
    q.end_open_gestures();
    EXPECT_TRUE(drain(q).empty());
    // Gestures already delivered are remembered too.
    q.push(begin(3));
    drain(q);
    q.end_open_gestures();
    EXPECT_EQ(drain(q), std::vector<HostCall>{end(3)});
}

// What the host learns from what was delivered: per parameter whether a
// gesture is open and its last value, the window's last size, whether the
// display was updated; and whether a begin ever came while its gesture
// was open (no end between).
struct HostView {
    std::map<int, bool> open;
    std::map<int, float> value;
    std::pair<int, intptr_t> window{0, 0};
    bool updated = false;
    bool nested_begin = false;

    void take(const HostCall& c)
    {
        switch (c.opcode) {
        case audioMasterBeginEdit:
            nested_begin = nested_begin || open[c.index];
            open[c.index] = true;
            break;
        case audioMasterEndEdit: open[c.index] = false; break;
        case audioMasterAutomate: value[c.index] = c.opt; break;
        case audioMasterSizeWindow: window = {c.index, c.value}; break;
        case audioMasterUpdateDisplay: updated = true; break;
        }
    }
    bool any_open() const
    {
        for (const auto& [i, o] : open)
            if (o)
                return true;
        return false;
    }
};

// A host that stops idling while the user keeps on: drags (begin, values,
// the release's end of every parameter), wheel notches, resizes and
// program steps, far more than the ring holds, with the host taking what
// waits only now and then. Whatever was folded, the host ends with what an
// unfolded stream would have told it, and never sees a begin inside an
// open gesture.
TEST(HostCallQueue, AFullRingKeepsGesturesAndLastValues)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        HostCallQueue q;
        HostView all, host;
        int run = 0, longest_run = 0;  // calls pushed since the host last took any
        auto push = [&](const HostCall& c) {
            all.take(c);
            q.push(c);
            longest_run = std::max(longest_run, ++run);
            ASSERT_LE(q.waiting(), HostCallQueue::kCapacity);
        };
        for (int gesture = 0; gesture < 3000; ++gesture) {
            const int p = static_cast<int>(rng() % 7);  // a knob or the switch
            switch (rng() % 4) {
            case 0:  // a drag
                push(begin(p));
                for (int n = static_cast<int>(rng() % 40); n >= 0; --n)
                    push(set(p, static_cast<float>(rng() % 100) / 99.0f));
                for (int i = 0; i < 7; ++i)
                    push(end(i));
                break;
            case 1:  // a wheel notch
                push(begin(p));
                push(set(p, static_cast<float>(rng() % 100) / 99.0f));
                push(end(p));
                break;
            case 2:  // the corner: the UI size, then the window
                push(set(7, static_cast<float>(rng() % 100) / 99.0f));
                push(size(468, 510 + static_cast<int>(rng() % 510)));
                break;
            case 3:  // a program step
                for (int i = 0; i < 7; ++i)
                    push(set(i, static_cast<float>(rng() % 100) / 99.0f));
                push(update());
                break;
            }
            if (rng() % 500 == 0) {
                q.deliver([&](const HostCall& c) { host.take(c); });
                run = 0;
            }
        }
        // A drag still held when the host closes.
        push(begin(4));
        push(set(4, 0.5f));
        q.end_open_gestures();
        all.take(end(4));
        q.deliver([&](const HostCall& c) { host.take(c); });

        EXPECT_GT(longest_run, 4 * HostCallQueue::kCapacity) << "seed " << seed;  // folded, and again
        EXPECT_FALSE(host.nested_begin) << "seed " << seed;
        EXPECT_FALSE(host.any_open()) << "seed " << seed;
        EXPECT_EQ(host.value, all.value) << "seed " << seed;
        EXPECT_EQ(host.window, all.window) << "seed " << seed;
        EXPECT_EQ(host.updated, all.updated) << "seed " << seed;
    }
}

// One thread pushes while another delivers, as the GUI thread and the
// host's idle do: every call arrives once, in order.
TEST(HostCallQueue, PushAndDeliverOnTwoThreads)
{
    constexpr int kCalls = 100000;
    HostCallQueue q;
    std::atomic<bool> done{false};
    std::vector<float> got;
    std::thread producer([&] {
        for (int n = 0; n < kCalls; ++n) {
            // Hold back while the ring is nearly full, so that nothing folds.
            while (q.waiting() > HostCallQueue::kCapacity - 2)
                std::this_thread::yield();
            q.push(set(1, static_cast<float>(n)));
        }
        done = true;
    });
    while (!done || q.waiting() > 0)
        q.deliver([&](const HostCall& c) { got.push_back(c.opt); });
    producer.join();
    ASSERT_EQ(got.size(), static_cast<size_t>(kCalls));
    for (int n = 0; n < kCalls; ++n)
        ASSERT_EQ(got[n], static_cast<float>(n)) << n;
}

// --- under the base class -------------------------------------------------

struct Host {
    std::vector<HostCall> calls;
    std::vector<std::thread::id> threads;
    std::function<void(const HostCall&)> during;  // the host's own work in its callback
};
Host* g_host = nullptr;

intptr_t VST_CALL record(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float opt)
{
    const HostCall c{opcode, index, value, opt};
    g_host->calls.push_back(c);
    g_host->threads.push_back(std::this_thread::get_id());
    if (g_host->during)
        g_host->during(c);
    return 7;
}

class Effect : public AudioEffectX {
public:
    Effect() : AudioEffectX(record, 1, 8) {}
    void processReplacing(float**, float**, int32_t) override {}
    void setParameter(int32_t i, float v) override { values[i] = v; }
    intptr_t ask(int32_t opcode) { return callHost(opcode); }
    std::atomic<float> values[8] = {};
};

class DeferredCalls : public testing::Test {
protected:
    void SetUp() override { g_host = &host; }
    void TearDown() override { g_host = nullptr; }

    // Runs work on a thread that may not call the host.
    template <typename Work>
    void on_plugin_thread(Work&& work)
    {
        std::thread t([&] {
            HostCallQueue::defer_this_threads_calls();
            work();
        });
        t.join();
    }

    Host host;
    Effect effect;
};

TEST_F(DeferredCalls, WaitForTheHostsThreadWhileTheEffectFollowsAtOnce)
{
    intptr_t answers[5] = {};
    bool queried = true;
    on_plugin_thread([&] {
        answers[0] = effect.beginEdit(3);
        effect.setParameterAutomated(3, 0.5f);
        answers[1] = effect.endEdit(3);
        answers[2] = effect.sizeWindow(468, 600);
        answers[3] = effect.updateDisplay();
        // Nothing on this thread calls the host: a query is answered 0 and
        // delivery does nothing here.
        answers[4] = effect.ask(audioMasterVersion);
        effect.deliverHostCalls();
        queried = host.calls.empty();
    });
    EXPECT_TRUE(queried);
    EXPECT_EQ(effect.values[3].load(), 0.5f);  // the plug-in has its value already
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(answers[i], 1) << i;
    EXPECT_EQ(answers[4], 0);
    ASSERT_TRUE(host.calls.empty());
    effect.deliverHostCalls();
    EXPECT_EQ(host.calls, (std::vector<HostCall>{begin(3), set(3, 0.5f), end(3), size(468, 600), update()}));
    for (std::thread::id t : host.threads)
        EXPECT_EQ(t, std::this_thread::get_id());
}

// A host whose handler closes the editor: the close delivers the rest
// itself, inside the handler, and the outer delivery finds nothing more.
TEST_F(DeferredCalls, AHandlerThatClosesDeliversTheRest)
{
    on_plugin_thread([&] {
        effect.beginEdit(2);
        effect.setParameterAutomated(2, 0.25f);
        effect.sizeWindow(468, 700);
        effect.setParameterAutomated(2, 0.5f);
    });
    host.during = [&](const HostCall& c) {
        if (c.opcode == audioMasterSizeWindow)
            effect.finishHostCalls();
    };
    effect.deliverHostCalls();
    EXPECT_EQ(host.calls,
              (std::vector<HostCall>{begin(2), set(2, 0.25f), size(468, 700), set(2, 0.5f), end(2)}));
}

// Calls that the host's own thread makes go straight to the host, as ever.
TEST_F(DeferredCalls, TheHostsThreadCallsDirectly)
{
    EXPECT_TRUE(effect.beginEdit(1));
    effect.setParameterAutomated(1, 0.75f);
    EXPECT_EQ(host.calls, (std::vector<HostCall>{begin(1), set(1, 0.75f)}));
}

}  // namespace
