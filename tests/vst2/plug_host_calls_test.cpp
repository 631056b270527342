// What the editor's own thread cannot tell the host itself (the Linux
// library's GUI thread calls no host) reaches it on the host's thread: at
// effEditIdle, and at effEditClose and effClose before they return, with an
// end for a gesture the close cut. The editor's thread is played here by a
// thread marked as that one is.
#include <thread>
#include <vector>

#include "host_call_queue.h"
#include "plug_fixture.h"

using vst2test::HostCall;
using vst2test::PlugHost;

namespace {

// A drag on Makeup as the editor makes it, its button still down: the
// gesture's begin and two values, which the plug-in takes at once.
void drag_without_release(CPlug& plug)
{
    std::thread editor([&plug] {
        vst2::HostCallQueue::defer_this_threads_calls();
        plug.beginEdit(5);
        plug.setParameterAutomated(5, 0.25f);
        plug.setParameterAutomated(5, 0.5f);
    });
    editor.join();
}

struct Sent {
    int32_t opcode, index;
    float opt;
    bool operator==(const Sent& o) const { return opcode == o.opcode && index == o.index && opt == o.opt; }
};

std::vector<Sent> sent(const std::vector<HostCall>& calls)
{
    std::vector<Sent> out;
    for (const HostCall& c : calls)
        out.push_back({c.opcode, c.index, c.opt});
    return out;
}

const std::vector<Sent> kDrag = {
    {audioMasterBeginEdit, 5, 0.0f}, {audioMasterAutomate, 5, 0.25f}, {audioMasterAutomate, 5, 0.5f}};
const std::vector<Sent> kCutDrag = {{audioMasterBeginEdit, 5, 0.0f},
                                    {audioMasterAutomate, 5, 0.25f},
                                    {audioMasterAutomate, 5, 0.5f},
                                    {audioMasterEndEdit, 5, 0.0f}};

TEST(PlugHostCalls, TheIdleDeliversWhatTheEditorsThreadLeft)
{
    PlugHost host(true);
    drag_without_release(host.plug());
    EXPECT_TRUE(host.host_calls.empty());
    EXPECT_FLOAT_EQ(host.get(5), 0.5f);  // the sound follows at once
    EXPECT_EQ(host.dispatch(effEditIdle), 0);
    EXPECT_EQ(sent(host.host_calls), kDrag);
    host.dispatch(effEditIdle);
    EXPECT_EQ(host.host_calls.size(), kDrag.size());
}

TEST(PlugHostCalls, ACloseEndsTheGestureItCuts)
{
    for (const int32_t close : {effEditClose, effClose}) {
        std::vector<HostCall> heard;  // the host's record outlives the plug-in
        PlugHost host(true);
        host.during_call = [&heard](const HostCall& c) { heard.push_back(c); };
        drag_without_release(host.plug());
        if (close == effClose)
            host.close_now();
        else
            EXPECT_EQ(host.dispatch(effEditClose), 1);
        EXPECT_EQ(sent(heard), kCutDrag) << close;
    }
}

// A host that closes the plug-in from inside the idle's first call: the
// close delivers the rest, the object stays until the idle has returned,
// then goes.
TEST(PlugHostCalls, AHostThatClosesThePlugInFromItsCallback)
{
    PlugHost host(true);
    drag_without_release(host.plug());
    bool deleted_inside = true;
    host.during_call = [&](const HostCall& c) {
        if (c.opcode != audioMasterBeginEdit)
            return;
        EXPECT_EQ(host.effect()->dispatcher(host.effect(), effClose, 0, 0, nullptr, 0.0f), 1);
        deleted_inside = host.editor_log.deleted;
    };
    host.dispatch(effEditIdle);
    host.forget();
    EXPECT_FALSE(deleted_inside);
    EXPECT_TRUE(host.editor_log.deleted);
    EXPECT_EQ(sent(host.host_calls), kCutDrag);
}

}  // namespace
