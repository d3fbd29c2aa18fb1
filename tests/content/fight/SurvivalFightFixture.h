#pragma once
// A survival level of the real game, headless, with the bot at the controls.
#include <gtest/gtest.h>

#include "game/enemies/ZombieHealth.h"
#include "tests/content/play/RealLevelFixture.h"
#include "tests/support/SurvivalSetUp.h"

namespace voltrun {

/// The survival level of the whole game, started from the start-up scene with the bot driving.
class SurvivalFightTest : public RealLevelTest {
  protected:
    void SetUp() override { StartLevel("survival:0", /*bot=*/true); }

    // The count-down and the first wave.
    void PastFirstWave() { tw.Step(240); }

    // Tops the level up to count enemies of every kind that do not die, around a robot that does not die either.
    void HoldEnemies(int count) {
        static const ZombieType mix[] = {ZombieType::Creeper, ZombieType::Chaser,   ZombieType::Shooter,
                                         ZombieType::Chaser,  ZombieType::Missiler, ZombieType::CreeperSummoner,
                                         ZombieType::Creeper, ZombieType::ChaserSummoner};
        voltrun::HoldEnemies(
            world(), *level, mix, count, [](ZombieHealth& health) { health.currHealth = 1e12f; }, [this] { tw.Step(); });
    }
};

} // namespace voltrun
