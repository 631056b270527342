#include "host_window.h"

#import <AppKit/AppKit.h>

#include <stdexcept>
#include <vector>

#include "png_writer.h"

// A parent with its origin at the top left, as hosts give plug-ins.
@interface VLTHostParentView : NSView
@end

@implementation VLTHostParentView
- (BOOL)isFlipped
{
    return YES;
}
@end

// The run loop's host tick.
@interface VLTHostTicker : NSObject {
@public
    const std::function<void()>* tick;
}
- (void)fire:(NSTimer*)timer;
@end

@implementation VLTHostTicker
- (void)fire:(NSTimer*)timer
{
    if (tick && *tick)
        (*tick)();
}
@end

namespace mac_host {

struct HostWindow::Parts {
    NSWindow* window;
    VLTHostParentView* parent;
};

Application::Application() : pool_([[NSAutoreleasePool alloc] init]) { [NSApplication sharedApplication]; }

Application::~Application() { [(NSAutoreleasePool*)pool_ drain]; }

HostWindow::HostWindow(int width, int height) : parts_(new Parts)
{
    const NSRect frame = NSMakeRect(0, 0, width, height);
    parts_->window = [[NSWindow alloc] initWithContentRect:frame
                                                 styleMask:NSBorderlessWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
    parts_->parent = [[VLTHostParentView alloc] initWithFrame:frame];
    [parts_->window setContentView:parts_->parent];
    [parts_->window setFrameTopLeftPoint:NSMakePoint(0, [[NSScreen mainScreen] frame].size.height)];
    [parts_->window orderFrontRegardless];
}

HostWindow::~HostWindow()
{
    [parts_->window orderOut:nil];
    [parts_->parent release];
    [parts_->window close];
    delete parts_;
}

void* HostWindow::parent() const { return parts_->parent; }

void* HostWindow::plugin_view() const { return [[parts_->parent subviews] lastObject]; }

void HostWindow::resize(int width, int height)
{
    const NSPoint top_left = NSMakePoint(NSMinX([parts_->window frame]), NSMaxY([parts_->window frame]));
    [parts_->window setContentSize:NSMakeSize(width, height)];
    [parts_->window setFrameTopLeftPoint:top_left];
}

namespace {

// A repeating 20 ms timer in the loop's mode, calling tick, while alive.
class Ticker {
public:
    explicit Ticker(const std::function<void()>& tick) : ticker_([[VLTHostTicker alloc] init])
    {
        ticker_->tick = &tick;
        timer_ = [NSTimer scheduledTimerWithTimeInterval:0.02
                                                  target:ticker_
                                                selector:@selector(fire:)
                                                userInfo:nil
                                                 repeats:YES];
    }
    ~Ticker()
    {
        [timer_ invalidate];
        [ticker_ release];
    }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

private:
    VLTHostTicker* ticker_;
    NSTimer* timer_;
};

// Events handed on, by type (NSEventType values are small).
unsigned long g_handed[64];

// The next event before the date, handed to the application.
void hand_on_one(NSDate* before)
{
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                        untilDate:before
                                           inMode:NSDefaultRunLoopMode
                                          dequeue:YES];
    if (event) {
        [NSApp sendEvent:event];
        const NSUInteger type = [event type];
        if (type < sizeof g_handed / sizeof g_handed[0])
            ++g_handed[type];
    }
    [pool release];
}

}  // namespace

void HostWindow::run(double seconds, const std::function<void()>& tick)
{
    const Ticker ticker(tick);
    run_events(seconds);
}

bool HostWindow::run_until(const std::function<bool()>& done, const std::function<void()>& tick)
{
    const Ticker ticker(tick);
    return run_events_until(done);
}

void run_events(double seconds)
{
    NSDate* until = [NSDate dateWithTimeIntervalSinceNow:seconds];
    while ([until timeIntervalSinceNow] > 0)
        hand_on_one(until);
}

bool run_events_until(const std::function<bool()>& done, double hang_seconds)
{
    NSDate* give_up = [[NSDate alloc] initWithTimeIntervalSinceNow:hang_seconds];
    bool hang = false;
    while (!done() && !hang) {
        // Back every few milliseconds to look at done(): timers may make it so.
        hand_on_one([NSDate dateWithTimeIntervalSinceNow:0.005]);
        hang = [give_up timeIntervalSinceNow] <= 0;
    }
    [give_up release];
    return done();
}

bool run_timer_periods(int n)
{
    int fired = 0;
    const std::function<void()> count = [&fired] { ++fired; };
    const Ticker ticker(count);
    return run_events_until([&] { return fired >= n; });
}

unsigned long events_handed(int type)
{
    return type >= 0 && type < int(sizeof g_handed / sizeof g_handed[0]) ? g_handed[type] : 0;
}

std::function<bool()> handed_from_now(const std::vector<int>& types, unsigned long n)
{
    std::vector<std::pair<int, unsigned long>> until;
    for (int type : types)
        until.emplace_back(type, events_handed(type) + n);
    const auto done = [=] {
        for (const auto& [type, count] : until)
            if (events_handed(type) < count)
                return false;
        return true;
    };
    return done;
}

void wait_until(const std::function<bool()>& done, const std::string& what)
{
    if (!run_events_until(done))
        throw std::runtime_error("hang: " + what + " did not come within " +
                                 std::to_string(static_cast<int>(kHangSeconds)) + " s");
}

bool HostWindow::screenshot(const std::string& path) const
{
    NSView* view = parts_->parent;
    const NSRect bounds = [view bounds];
    NSBitmapImageRep* rep = [view bitmapImageRepForCachingDisplayInRect:bounds];
    if (!rep)
        return false;
    [view cacheDisplayInRect:bounds toBitmapImageRep:rep];
    const int w = static_cast<int>([rep pixelsWide]);
    const int h = static_cast<int>([rep pixelsHigh]);
    const int channels = static_cast<int>([rep samplesPerPixel]);
    const unsigned char* data = [rep bitmapData];
    if (!data || [rep bitsPerSample] != 8 || channels < 3)
        return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + y * [rep bytesPerRow] + x * channels;
            uint8_t* q = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255;
        }
    return afx_write_png(path, w, h, rgba.data(), w * 4);
}

}  // namespace mac_host
