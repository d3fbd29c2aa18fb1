// A survival fight of the real game, headless: the bot at the controls with its guns firing, and enemies of
// every kind (walkers, summoners, shooters, missile launchers) kept alive around it on navigation agents. Once
// the pools, paths, contact lists and draw lists have met the fight, a frame takes nothing from the heap.
#include <gtest/gtest.h>

#include "content/SoundLibrary.h"
#include "tests/content/fight/SurvivalFightFixture.h"
#include "tests/support/AllocCounter.h"

namespace voltrun {
namespace {

constexpr int ENEMIES = 40;

using SteadyFightTest = SurvivalFightTest;

TEST_F(SteadyFightTest, WarmedUpSurvivalFightFrameAllocatesNothing) {
    PastFirstWave();
    HoldEnemies(ENEMIES);
    ASSERT_EQ(level->CurrZombiesSpawned(), ENEMIES);
    tw.Step(900); // warm-up: every pool and list meets the fight
    // The start-up's sounds are made on a thread of their own, which allocates as it likes; a fight's frames never
    // come that soon after a start.
    content::SoundLibrary::WaitForBackground();

    AllocCounter::Start();
    for (int frame = 0; frame < 600; ++frame) {
        tw.Step();
        // A creeper that blows itself up is replaced from the pool, as the spawner would.
        HoldEnemies(ENEMIES);
    }
    const std::int64_t allocations = AllocCounter::Stop();
    EXPECT_EQ(allocations, 0);
    // Still a fight: the enemies are alive and the robot stands among them.
    EXPECT_EQ(level->CurrZombiesSpawned(), ENEMIES);
    EXPECT_NE(world().FindWithTag("Player"), nullptr);
}

} // namespace
} // namespace voltrun
