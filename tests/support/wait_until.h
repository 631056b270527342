// Waiting for an event in a test: polls until it has happened. The cap is
// no deadline of the test: it only keeps a hang from blocking the run, and
// a wait that reaches it fails as a hang.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

constexpr std::chrono::seconds kHangCap{60};

inline testing::AssertionResult wait_until(const std::function<bool()>& happened)
{
    // std::chrono::steady_clock is the real one even where a test controls
    // the clock its code under test reads (controlled_clock.h): that clock
    // answers the test's own thread with the real time.
    const auto give_up = std::chrono::steady_clock::now() + kHangCap;
    auto pause = std::chrono::milliseconds(1);
    while (!happened()) {
        if (std::chrono::steady_clock::now() > give_up)
            return testing::AssertionFailure() << "a hang: still waiting after " << kHangCap.count() << " s";
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
    return testing::AssertionSuccess();
}
