#import <AppKit/AppKit.h>

#include "nsview_container.h"

#include "host_window.h"
#include "real_pointer.h"

namespace fake {

NSViewContainer::NSViewContainer(int32_t type) : host(type), window(new mac_host::HostWindow(468, 510))
{
    host.view = window->parent();
}

NSViewContainer::~NSViewContainer() = default;

void* NSViewContainer::view() const { return host.view; }

// The subviews array is an autoreleased copy holding the views: it goes
// before the answer does, so a view the plug-in released is gone on return.
int NSViewContainer::subviewCount() const
{
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    const int n = int([[static_cast<NSView*>(host.view) subviews] count]);
    [pool release];
    return n;
}

void* NSViewContainer::lastSubview() const
{
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    void* last = [[static_cast<NSView*>(host.view) subviews] lastObject];
    [pool release];
    return last;
}

bool NSViewContainer::run_until(const std::function<bool()>& done) const
{
    return mac_host::run_events_until(done);
}

void NSViewContainer::pointer(const std::string& xdotool_args, const std::function<bool()>& done) const
{
    mac_host::xdotool(xdotool_args);
    mac_host::wait_until(done, "what \"" + xdotool_args + "\" brings");
}

}  // namespace fake
