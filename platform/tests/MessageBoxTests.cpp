/*
 * Checks that the headless window, or no window at all, shows no error box and reports exactly one
 * monitor.
 */
#include <gtest/gtest.h>

#include "PlatHeadlessWindow.h"
#include "PlatMessageBox.h"

TEST(MessageBox, HeadlessShowsNothingAndCountsOneMonitor)
{
    plat::HeadlessWindow window;
    EXPECT_FALSE(plat::ShowErrorBox(&window, "Error", "text"));
    EXPECT_FALSE(plat::ShowErrorBox(nullptr, "Error", "text"));
    EXPECT_EQ(plat::CountMonitors(&window), 1);
    EXPECT_EQ(plat::CountMonitors(nullptr), 1);
}
