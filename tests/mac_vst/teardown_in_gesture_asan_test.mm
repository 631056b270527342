// The two bundles built under AddressSanitizer, with hosts that end the
// editor from inside a gesture the view is handling: the VST2 host closes
// the plug-in in the call the gesture makes, the VST3 host removes and
// releases the view and terminates and releases the controller in its
// beginEdit. The view's handler goes on after the host returns; anything
// it then reaches that the host's teardown freed (the view's own parts,
// the plug-in, the controller) stops the program with the sanitizer's
// report. Events go to the view directly: nothing waits on the clock.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <string>

#include "asan_vst3_bundle.h"
#include "bundle_loader.h"
#include "host_objects.h"
#include "host_window.h"
#include "ipluginbase.h"
#include "iplugview.h"
#include "ivsteditcontroller.h"
#include "vst2_interface.h"

namespace {

const std::string kAsanVst2 = VLT_ASAN_VST2_BUNDLE;  // the bundle's folder is its module's
const std::string kAsanVst3 = VLT_ASAN_VST3_BUNDLE;

// Centres in view points of a 468 x 510 view, whose 144-point panel sits
// 162 points from the left at magnification 1: the attack knob, the
// right-hand program button.
constexpr double kPanelX = 162;
const NSPoint kAttackKnob = NSMakePoint(kPanelX + 48, 16 + 215);
const NSPoint kNextProgram = NSMakePoint(kPanelX + 124, 8);

// The plug-in's view, held by the host's view only (the list of subviews
// goes with the pool).
NSView* plugin_view(const mac_host::HostWindow& window)
{
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSView* view = static_cast<NSView*>(window.plugin_view());
    [pool release];
    return view;
}

NSEvent* mouse_event(NSView* view, NSEventType type, NSPoint at, double wheel = 0)
{
    static int number = 0;
    ++number;
    return [NSEvent mouseEventWithType:type
                              location:[view convertPoint:at toView:nil]
                         modifierFlags:0
                             timestamp:1000.0 + number
                          windowNumber:[[view window] windowNumber]
                               context:nil
                           eventNumber:number
                            clickCount:1
                              pressure:type == NSLeftMouseUp ? 0.0f : 1.0f
                          buttonNumber:0
                                deltaX:0
                                deltaY:wheel
                                deltaZ:0];
}

// The gestures whose first host call ends the editor: a press on a knob
// begins its edit and nothing more; a wheel notch over it begins, sets and
// ends one; the second press on a program button changes the program (the
// first only shows its name).
enum class Gesture { kKnobPress, kKnobWheel, kProgramStep };
const struct GestureRow {
    const char* name;
    Gesture gesture;
} kGestures[] = {{"press on a knob", Gesture::kKnobPress},
                 {"wheel over a knob", Gesture::kKnobWheel},
                 {"program step", Gesture::kProgramStep}};

// Each event as one turn of the host's event loop, and only while the view
// is still in the host's window: a view the host let go of gets no more.
void perform(const mac_host::HostWindow& window, NSView* view, Gesture gesture)
{
    const NSPoint at = gesture == Gesture::kProgramStep ? kNextProgram : kAttackKnob;
    const int presses = gesture == Gesture::kProgramStep ? 2 : 1;
    for (int i = 0; i < presses && plugin_view(window) == view; ++i) {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        if (gesture == Gesture::kKnobWheel) {
            [view scrollWheel:mouse_event(view, NSScrollWheel, at, 1.0)];
        } else {
            [view mouseDown:mouse_event(view, NSLeftMouseDown, at)];
            if (plugin_view(window) == view)
                [view mouseUp:mouse_event(view, NSLeftMouseUp, at)];
        }
        [pool release];
    }
}

// --- VST2 -------------------------------------------------------------------------

AEffect* g_effect = nullptr;
int32_t g_close_on = -1;  // the host opcode in which the host closes the plug-in
int g_closed = 0;

intptr_t closing_host(AEffect* effect, int32_t opcode, int32_t, intptr_t, void*, float)
{
    if (opcode == audioMasterVersion)
        return 2400;
    if (opcode == g_close_on && effect == g_effect) {
        g_close_on = -1;
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
        g_effect = nullptr;
        ++g_closed;
    }
    return 0;
}

TEST(Vst2ViewsUnderAsan, TheHostClosesThePlugInInsideAGesture)
{
    mac_host::LoadedBundle bundle = mac_host::load_bundle(kAsanVst2);
    ASSERT_TRUE(bundle) << bundle.error();
    auto entry = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(bundle.symbol("VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    mac_host::HostWindow window(470, 512);
    for (const GestureRow& row : kGestures) {
        SCOPED_TRACE(row.name);
        g_effect = entry(closing_host);
        ASSERT_NE(g_effect, nullptr);
        g_effect->dispatcher(g_effect, effOpen, 0, 0, nullptr, 0);
        ASSERT_EQ(g_effect->dispatcher(g_effect, effEditOpen, 0, 0, window.parent(), 0), 1);
        NSView* view = plugin_view(window);
        ASSERT_NE(view, nil);
        g_closed = 0;
        // A VST2 program step is no edit: the host closes in the display
        // update that the new program asks for.
        g_close_on = row.gesture == Gesture::kProgramStep ? audioMasterUpdateDisplay : audioMasterBeginEdit;
        perform(window, view, row.gesture);
        EXPECT_EQ(g_closed, 1) << "the host was never called";
        EXPECT_EQ(plugin_view(window), nil) << "the closed plug-in's view stays in the host's window";
        if (g_effect)
            g_effect->dispatcher(g_effect, effClose, 0, 0, nullptr, 0);
        g_effect = nullptr;
    }
}

// --- VST3 -------------------------------------------------------------------------

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(Vst3ViewsUnderAsan, TheHostEndsViewAndControllerInsideAGesture)
{
    EnteredVst3Bundle vst3(kAsanVst3);
    ASSERT_TRUE(vst3) << vst3.error();
    auto* host = new vst3host::HostApplication;
    mac_host::HostWindow window(468, 510);
    for (const GestureRow& row : kGestures) {
        SCOPED_TRACE(row.name);
        IEditController* controller = vst3.make_controller();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->initialize(host), kResultOk);
        auto* handler = new vst3host::ComponentHandler;
        controller->setComponentHandler(handler);
        IPlugView* view = controller->createView("editor");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->attached(window.parent(), "NSView"), kResultOk);
        NSView* cocoa = plugin_view(window);
        ASSERT_NE(cocoa, nil);
        bool ended = false;
        // The first beginEdit (of a program step: the one the controller
        // sends for the program while the view's call is under way).
        handler->onNextBeginEdit = [&] {
            view->removed();
            view->release();
            controller->terminate();
            controller->release();
            ended = true;
        };
        perform(window, cocoa, row.gesture);
        EXPECT_TRUE(ended) << "no gesture began";
        EXPECT_EQ(plugin_view(window), nil) << "the removed view stays in the host's window";
        handler->release();
    }
    host->release();
    EXPECT_TRUE(vst3.leave());
}

}  // namespace
