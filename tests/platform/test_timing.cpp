// Pauses for visual feedback, off in tests.
#include <gtest/gtest.h>

#include "platform/timing.h"

using namespace platform;

TEST(Timing, PausesCanBeSwitchedOff)
{
    EXPECT_FALSE(pausesEnabled());  // the test main switched them off
    pauseMs(100000);                // returns at once
    pumpEvents();
    setPausesEnabled(true);
    EXPECT_TRUE(pausesEnabled());
    pauseMs(1);
    pauseMs(-5);
    setPausesEnabled(false);
}
