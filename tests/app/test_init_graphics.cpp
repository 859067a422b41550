// Start/Stop counting of the drawing layer's process-wide start-up.
#include <gtest/gtest.h>

#include "app/init_graphics.h"

namespace {

int starts = 0;
int stops = 0;
void CountStart() { ++starts; }
void CountStop() { ++stops; }

class InitGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { starts = stops = 0; }
    app::InitGraphics graphics{&CountStart, &CountStop};
};

TEST_F(InitGraphicsTest, SecondStartOnlyCountsAndTheLastStopShutsDown) {
    graphics.Start();
    graphics.Start();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(graphics.Count(), 2);
    EXPECT_TRUE(graphics.Started());

    graphics.Stop();
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(graphics.Count(), 1);
    EXPECT_TRUE(graphics.Started());

    graphics.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(graphics.Count(), 0);
    EXPECT_FALSE(graphics.Started());
}

TEST_F(InitGraphicsTest, StopWhileNotStartedOnlyLowersTheCount) {
    graphics.Stop();
    EXPECT_EQ(graphics.Count(), -1);
    EXPECT_EQ(stops, 0);
    // The count stays off by one: the next Start starts, and the Stop after it does not
    // shut down, since it leaves the count at -1 rather than 0.
    graphics.Start();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(graphics.Count(), 0);
    graphics.Stop();
    EXPECT_EQ(graphics.Count(), -1);
    EXPECT_EQ(stops, 0);
}

TEST_F(InitGraphicsTest, StartsAgainAfterAFullStop) {
    graphics.Start();
    graphics.Stop();
    graphics.Start();
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(graphics.Started());
    graphics.Stop();
    EXPECT_EQ(stops, 2);
}

}  // namespace
