// The plug-in and its GUI bundle under AddressSanitizer, with a host that
// ends the editor from inside a call the view makes to it: the view
// container's mouse-down handler (offered a press on a knob) or the
// controller's meter read (which the view's tick polls) closes the view,
// uninitialises and releases the GUI object. The view's handler goes on
// after the host returns; anything it reaches that the teardown freed stops
// the program with the sanitizer's report. The press goes to the view and
// the tick is its timer fired at once: nothing waits on the clock.
#import <AppKit/AppKit.h>

#include "gui_fixture.h"
#include "nsview_container.h"

namespace fake {
namespace {

// Centres in the fixed 468 x 510 view, whose panel sits 162 points from
// the left: the attack knob, the right-hand program button.
const NSPoint kAttackKnob = NSMakePoint(162 + 48, 16 + 215);
const NSPoint kNextProgram = NSMakePoint(162 + 124, 8);

NSEvent* mouse_event(NSView* view, NSEventType type, NSPoint at)
{
    return [NSEvent mouseEventWithType:type
                              location:[view convertPoint:at toView:nil]
                         modifierFlags:0
                             timestamp:0
                          windowNumber:[[view window] windowNumber]
                               context:nil
                           eventNumber:0
                            clickCount:1
                              pressure:type == NSLeftMouseUp ? 0.0f : 1.0f];
}

class TeardownInCallback : public WithParams {
protected:
    // The view in the container, held by the container only.
    NSView* view() const
    {
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        NSView* v = static_cast<NSView*>(container.lastSubview());
        [pool release];
        return v;
    }

    NSViewContainer container;
};

TEST_F(TeardownInCallback, TheViewOutlivesTheCallInWhichTheHostEndedIt)
{
    // The program buttons apply a preset as touch / set / release triples
    // of their own: the host ends everything, the effect's parameters too,
    // in the first touch.
    enum class Call { kPressOffered, kMeterPolled, kPresetTouch };
    const struct {
        const char* name;
        Call call;
    } rows[] = {{"press offered to the container", Call::kPressOffered},
                {"meter read by the tick", Call::kMeterPolled},
                {"touch of a preset step", Call::kPresetTouch}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!params) {
            params = std::make_unique<Instance>(mono(), host);
            host.effectParameters = params->params;
        }
        AAX_IACFEffectGUI* gui = make_gui(mono(), host);
        ASSERT_NE(gui, nullptr);
        ASSERT_EQ(set_container(gui, &container), 0);
        NSView* v = view();
        ASSERT_NE(v, nil);
        bool ended = false;
        const std::function<void()> end = [&] {
            if (ended)
                return;
            gui->SetViewContainer(nullptr);
            gui->Uninitialize();
            gui->Release();
            if (row.call == Call::kPresetTouch) {
                host.effectParameters = nullptr;
                params.reset();
            }
            ended = true;
        };
        NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
        if (row.call != Call::kMeterPolled) {
            // The first press on a program button only shows the name.
            const NSPoint at = row.call == Call::kPressOffered ? kAttackKnob : kNextProgram;
            (row.call == Call::kPressOffered ? container.host.onMouseDown : host.automation.onTouch) = end;
            for (int press = 0; press < 2 && !ended; ++press) {
                [v mouseDown:mouse_event(v, NSLeftMouseDown, at)];
                if (view() == v)
                    [v mouseUp:mouse_event(v, NSLeftMouseUp, at)];
            }
        } else {
            host.controller.onMeterRead = end;
            NSTimer* timer =
                [[v valueForKey:@"GUIUpdateTimer"] retain];  // as the run loop holds a firing timer
            [timer fire];
            [timer release];
        }
        [pool release];
        container.host.onMouseDown = nullptr;
        host.controller.onMeterRead = nullptr;
        host.automation.onTouch = nullptr;
        EXPECT_TRUE(ended) << "the host was never called";
        EXPECT_EQ(container.subviewCount(), 0);
    }
}

}  // namespace
}  // namespace fake
