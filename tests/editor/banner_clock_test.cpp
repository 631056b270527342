/*
 * Drives BannerClock tick by tick and checks when it emits its version and blank events, for each
 * build's banner timing and while the banner is held. run() numbers ticks from 1 and keeps the
 * last tick each event fired on and how many events fired, so each case compares tick numbers with
 * its row.
 */
#include "banner_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace vlt::editor {
namespace {

using Event = BannerClock::Event;

struct Timeline {
    // -1 stays when an event never fires within the run.
    int version_at = -1, blank_at = -1, events = 0;
};

Timeline run(BannerClock& c, int ticks)
{
    Timeline t;
    for (int i = 1; i <= ticks; ++i) {
        const Event e = c.tick(false);
        // The comparison adds 0 or 1, counting every event that is not kNone.
        t.events += e != Event::kNone;
        if (e == Event::kShowVersion)
            t.version_at = i;
        if (e == Event::kBlank)
            t.blank_at = i;
    }
    return t;
}

// In every row's tick period a value shows 2.5 s and a status press blanks
// after 2.5 s; the version line lasts 20 s at 50 ms ticks, 22.5 s at 20 ms.
TEST(BannerClock, TextThenVersionThenBlankInEachBuildsTicks)
{
    struct Case {
        const EditorBuild* build;
        int tick_ms, version_at, blank_at, status_blank_at;
    } const cases[] = {
        {&kLinuxVst2Build, 50, 50, 450, 50},          {&kWindowsVst2Build, 50, 50, 450, 50},
        {&kWindowsVst3Build, 50, 50, 450, 50},        {&kWindowsAaxBuild, 50, 50, 450, 50},
        {&kCocoaAuBuild, 20, 125, 1250 - 125, 125},   {&kCocoaVst2Build, 20, 125, 1250 - 125, 125},
        {&kCocoaVst3Build, 20, 125, 1250 - 125, 125}, {&kCocoaAaxBuild, 20, 125, 1250 - 125, 125},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.build->log_name + std::string(" ") + k.build->host->format);
        BannerClock c(k.build->banner);
        EXPECT_EQ(k.build->tick_ms, k.tick_ms);
        c.show();
        const Timeline t = run(c, 2000);
        EXPECT_EQ(t.version_at, k.version_at) << k.build->host->format;
        // Both tick periods reach 2.5 s: 50 ticks of 50 ms, or 125 ticks of 20 ms.
        EXPECT_EQ(t.version_at * k.tick_ms, 2500);
        EXPECT_EQ(t.blank_at, k.blank_at);
        EXPECT_EQ(c.remaining(), 0);

        c.show_status();  // the status press: no version line, only the blank
        const Timeline s = run(c, 2000);
        // One event only: the status press skips the version line.
        EXPECT_EQ(s.events, 1);
        EXPECT_EQ(s.blank_at, k.status_blank_at);
        EXPECT_EQ(s.blank_at * k.tick_ms, 2500);
    }
}

TEST(BannerClock, HeldBannerPausesTheCount)
{
    BannerClock c(kTimerTicks50ms);
    c.set(460);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(c.tick(true), Event::kNone);
    // Held ticks leave the count untouched, so all 460 remain.
    EXPECT_EQ(c.remaining(), 460);
    for (int i = 0; i < 9; ++i)
        c.tick(false);
    // The tenth unheld tick brings 460 down to 450, where the version line fires.
    EXPECT_EQ(c.tick(false), Event::kShowVersion);
}

}  // namespace
}  // namespace vlt::editor
