// The macOS VST3 editor view over a recording Cocoa view: what it builds at
// attach, what it forwards, and that removal and release end the view.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "CPlugController.h"
#include "CPlugEditorViewMac.h"
#include "host_objects.h"
#include "recording_panels.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using mac_test::panel_log;

class MacVst3View : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel_log().clear();
        ASSERT_EQ(controller->initialize(host), kResultOk);
    }
    void TearDown() override
    {
        controller->terminate();
        controller->release();
        host->release();
    }
    CPlugEditorViewMac* view() { return static_cast<CPlugEditorViewMac*>(controller->createView("editor")); }

    vst3host::HostApplication* host = new vst3host::HostApplication;
    CPlugController* controller = new CPlugController;
    int parent = 0;
};

// The new view gets the controller's values, then the program index by the
// controller's own rule (k / 5 is program k), then it is shown.
TEST_F(MacVst3View, AttachFillsAndShowsANewView)
{
    controller->setParamNormalized(8, 3.0 / 5.0);  // first: a program sets the knobs
    controller->setParamNormalized(2, 0.25);
    controller->setParamNormalized(97, 1.0);
    panel_log().clear();
    CPlugEditorViewMac* v = view();
    EXPECT_EQ(v->attached(&parent, "NSView"), kResultOk);
    EXPECT_TRUE(v->isOpen());
    const auto& calls = panel_log().calls;
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls.front(), "make 468 x 510");
    EXPECT_EQ(calls[3], "param 2 0.25");
    EXPECT_EQ(calls[9], "param 97 1");
    EXPECT_EQ(calls[10], "program 3 -");
    EXPECT_EQ(calls[11], "show");
    v->removed();
    v->release();
}

TEST_F(MacVst3View, OtherParentTypesGetNoView)
{
    CPlugEditorViewMac* v = view();
    EXPECT_EQ(v->isPlatformTypeSupported("HWND"), kInvalidArgument);
    EXPECT_EQ(v->attached(&parent, "HWND"), kResultOk);
    EXPECT_FALSE(v->isOpen());
    EXPECT_EQ(panel_log().made, 0);
    v->removed();
    v->release();
}

TEST_F(MacVst3View, AttachAfterRemovedBuildsANewView)
{
    CPlugEditorViewMac* v = view();
    v->attached(&parent, "NSView");
    v->attached(&parent, "NSView");  // already open: kept
    EXPECT_EQ(panel_log().made, 1);
    v->removed();
    EXPECT_EQ(panel_log().live(), 0);
    EXPECT_FALSE(v->isOpen());
    v->attached(&parent, "NSView");
    EXPECT_EQ(panel_log().made, 2);
    EXPECT_EQ(panel_log().live(), 1);
    v->release();  // released while open: the view goes with it
    EXPECT_EQ(panel_log().live(), 0);
}

TEST_F(MacVst3View, ForwardsControllerValuesAndHostSizes)
{
    CPlugEditorViewMac* v = view();
    v->attached(&parent, "NSView");
    panel_log().clear();
    controller->setParamNormalized(1, 0.5);
    ViewRect small{0, 0, 400, 400};
    EXPECT_EQ(v->onSize(&small), kResultOk);
    EXPECT_TRUE(panel_log().has("param 1 0.5"));
    EXPECT_TRUE(panel_log().has("frame 468 x 510"));
    EXPECT_EQ(controller->editorWidth(), 468);
    EXPECT_EQ(controller->editorHeight(), 510);
    v->removed();
    panel_log().clear();
    controller->setParamNormalized(1, 0.75);
    EXPECT_TRUE(panel_log().calls.empty()) << "a removed view still hears the controller";
    v->release();
}

ViewRect size_of(IPlugView* v)
{
    ViewRect r{};
    v->getSize(&r);
    return r;
}

// A size the controller kept (ids 98, 99) lands in 468..936 x 510..1020,
// the range checkSizeConstraint answers, before and at attach.
TEST_F(MacVst3View, AStoredSizeLandsInTheViewsRange)
{
    struct Case {
        double stored_w, stored_h;
        int32 w, h;
    };
    for (const Case& c : {Case{1e9, 1e9, 936, 1020}, Case{0.5, 0.5, 468, 510}, Case{-5, -5, 468, 510},
                          Case{5000, 5000, 936, 1020}, Case{700.4, 600, 700, 600}}) {
        controller->setParamNormalized(98, c.stored_w);
        controller->setParamNormalized(99, c.stored_h);
        panel_log().clear();
        CPlugEditorViewMac* v = view();
        const ViewRect r = size_of(v);
        EXPECT_EQ(r.right - r.left, c.w) << c.stored_w;
        EXPECT_EQ(r.bottom - r.top, c.h) << c.stored_h;
        v->attached(&parent, "NSView");
        ASSERT_FALSE(panel_log().calls.empty());
        EXPECT_EQ(panel_log().calls.front(), "make " + std::to_string(c.w) + " x " + std::to_string(c.h));
        v->removed();
        v->release();
    }
}

// The host's sizes too, with edges any distance apart; what reaches the
// Cocoa view and the controller is what getSize answers.
TEST_F(MacVst3View, AHostSizeLandsInTheViewsRange)
{
    constexpr int32 kMax = INT32_MAX, kMin = INT32_MIN;
    struct Case {
        ViewRect in;
        int32 w, h;
    };
    CPlugEditorViewMac* v = view();
    v->attached(&parent, "NSView");
    for (const Case& c : {Case{{0, 0, kMax, kMax}, 936, 1020}, Case{{-10, -10, kMax, kMax}, 936, 1020},
                          Case{{kMax, kMax, kMin, kMin}, 468, 510}, Case{{100, 100, 50, 50}, 468, 510},
                          Case{{10, 20, 710, 620}, 700, 600}, Case{{0, 0, 5000, 5000}, 936, 1020}}) {
        panel_log().clear();
        ViewRect r = c.in;
        EXPECT_EQ(v->onSize(&r), kResultOk);
        const ViewRect got = size_of(v);
        EXPECT_EQ(got.right, c.w) << c.in.left << ".." << c.in.right;
        EXPECT_EQ(got.bottom, c.h) << c.in.top << ".." << c.in.bottom;
        EXPECT_TRUE(panel_log().has("frame " + std::to_string(c.w) + " x " + std::to_string(c.h)));
        EXPECT_EQ(controller->editorWidth(), c.w);
        EXPECT_EQ(controller->editorHeight(), c.h);
    }
    // A proposal keeps its corner, or moves it back where the far edge
    // would pass int32's end.
    ViewRect edge{kMax - 5, kMin, kMax, kMax};
    EXPECT_EQ(v->checkSizeConstraint(&edge), kResultOk);
    EXPECT_EQ(edge.right, kMax);
    EXPECT_EQ(edge.right - edge.left, 468);
    EXPECT_EQ(edge.top, kMin);
    EXPECT_EQ(edge.bottom - edge.top, 1020);
    v->removed();
    v->release();
}

}  // namespace
