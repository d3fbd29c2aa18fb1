/*
 * Starts a bare test world and checks that three steps count as three frames.
 */
#include "tests/support/TestWorld.h"
TEST(Smoke, WorldStarts) { voltrun::TestWorld tw; tw.Step(3); EXPECT_EQ(tw->frameCount(), 3); }
