#pragma once
// The host's side of an editor on GNUstep: a borderless window whose
// content is a flipped NSView the plug-in's view is added to, the run loop
// with a host tick, and a screenshot of what the window shows.
#include <functional>
#include <string>
#include <vector>

namespace mac_host {

// How long a wait for something the loop brings may take before it counts
// as a hang: far beyond what any machine, however loaded, needs.
constexpr double kHangSeconds = 60;

class HostWindow {
public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The NSView to hand the plug-in (effEditOpen, attached).
    void* parent() const;
    // The view the plug-in put into parent (its last subview), or null.
    void* plugin_view() const;
    void resize(int width, int height);
    // Runs the main run loop for the given time, calling tick every 20 ms.
    void run(double seconds, const std::function<void()>& tick);
    // The same until done() holds; false when it does not within
    // kHangSeconds (a hang).
    bool run_until(const std::function<bool()>& done, const std::function<void()>& tick);
    // A PNG of the window's content as drawn now.
    bool screenshot(const std::string& path) const;

private:
    struct Parts;
    Parts* parts_;
};

// The application's event loop for the given time, as a host's: timers
// fire while it waits, and events reach the windows' views through the
// application (the run loop alone would not hand them on).
void run_events(double seconds);

// The event loop until done() holds (checked after each event and every
// few milliseconds); false when it still does not after hang_seconds.
bool run_events_until(const std::function<bool()>& done, double hang_seconds = kHangSeconds);

// The event loop until a 20 ms timer of its own has fired n times: a view's
// timer of that period, started before, has fired at least n - 1 times by
// then (the loop fires every timer that is due). False on a hang.
bool run_timer_periods(int n);

// How many events of an NSEventType the loop has handed to the application
// (and so to the views) so far.
unsigned long events_handed(int type);

// A condition for run_events_until: n more events of each of the types
// handed on, counted from the call. A click waits for its press and its
// release both: GNUstep may hand the press on after the release.
std::function<bool()> handed_from_now(const std::vector<int>& types, unsigned long n = 1);

// run_events_until for a test: a hang is thrown as an error that names
// what never came.
void wait_until(const std::function<bool()>& done, const std::string& what);

// For the life of a host program: the application object, as in any macOS
// host, and an autorelease pool around everything else.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    void* pool_;
};

}  // namespace mac_host
