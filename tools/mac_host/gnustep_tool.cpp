/*
 * Provides what the GNUstep host tools share around the plugin calls. ToolBundle loads a bundle
 * while its Application member already exists. parse_arguments reads the command line, taking
 * WindowRun options first, then the tool's own and then one bare bundle path. run_window drives a
 * window in a fixed order: the drag, then a run by ticks or seconds, then the screenshot,
 * returning exit status 1 at the first failure.
 */
#include "gnustep_tool.h"

#include <cstdio>
#include <cstdlib>

#include "pointer_drag.h"

namespace mac_host {

// application_ is declared before bundle_, so the application object exists before the bundle
// loads.
ToolBundle::ToolBundle(const std::string& path, const char* tool) : bundle_(load_bundle(path))
{
    // Only reports the error; callers test the object through operator bool.
    if (!bundle_)
        std::fprintf(stderr, "%s: %s\n", tool, bundle_.error().c_str());
}

bool WindowRun::parse(int& i, int argc, char** argv)
{
    const std::string arg = argv[i];
    // Each option takes a value, so an argument in the last position is never taken as one and
    // falls through to own or the bundle.
    if (i + 1 >= argc)
        return false;
    // atof and atoi give 0 for unparsable text.
    if (arg == "--seconds")
        seconds = std::atof(argv[++i]);
    else if (arg == "--ticks")
        ticks = std::atoi(argv[++i]);
    else if (arg == "--screenshot")
        screenshot = argv[++i];
    else if (arg == "--drag")
        drag = argv[++i];
    else
        return false;
    return true;
}

bool parse_arguments(int argc, char** argv, std::string& bundle, WindowRun& window,
                     const std::function<bool(const std::string& arg, int& i)>& own)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Either parser may step i past a value it consumed.
        if (window.parse(i, argc, argv) || own(arg, i))
            continue;
        // A second bare argument, or a dashed one nobody took, is refused.
        if (!bundle.empty() || arg[0] == '-')
            return false;
        bundle = arg;
    }
    return !bundle.empty();
}

int run_window(HostWindow& window, const WindowRun& run, const char* tool, const std::function<void()>& tick)
{
    PointerDrag drag;
    // A malformed drag spec is only reported; the run continues without a drag.
    if (!run.drag.empty() && !drag.start(run.drag))
        std::fprintf(stderr, "%s: --drag wants X,Y,DY\n", tool);
    if (drag.started() && (!window.run_until([&drag] { return drag.over(); }, tick) || drag.failed())) {
        std::fprintf(stderr, "%s: the drag %s\n", tool,
                     drag.failed() ? "failed" : "never reached the view (a hang)");
        return 1;
    }
    if (run.ticks > 0) {
        int ticked = 0;
        // Wraps the host's tick so the number of ticks can be counted.
        const std::function<void()> counted = [&] {
            tick();
            ++ticked;
        };
        if (!window.run_until([&] { return ticked >= run.ticks; }, counted)) {
            std::fprintf(stderr, "%s: the host's tick stopped (a hang)\n", tool);
            return 1;
        }
    } else {
        // Runs for a set time whenever ticks is 0 or less.
        window.run(run.seconds, tick);
    }
    if (!run.screenshot.empty() && !window.screenshot(run.screenshot)) {
        std::fprintf(stderr, "%s: could not write %s\n", tool, run.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace mac_host
