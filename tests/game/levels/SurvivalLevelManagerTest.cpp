/*
 * Runs whole survival runs in a simulated world and checks how waves follow each other and what a
 * finished run pays. The fixture builds a level whose wave n holds n creepers, so the expected
 * counts can be worked out by hand. A wave ends either when its last enemy dies or when its 10 s
 * run out, and the tests drive both ways through KillAll and simulated time. The last two end the
 * run with PlayerDied and read the score, the XP and the stored bests.
 */
#include <gtest/gtest.h>

#include "engine/core/RunInfo.h"
#include "engine/ui/Text.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/SurvivalLevelManager.h"
#include "game/levels/SurvivalSpawner.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;

// A layout that sends wave-number creepers from four points far from the robot; waves last 10 s and health is
// refilled every second wave.
class SurvivalLevelManagerTest : public EnemyTestWorld {
protected:
    // The four points stand in a row at z = 15, with x = -15, -12, -9 and -6, while the robot
    // starts at z = -15. Creepers therefore do not reach it at once and disturb the health checks.
    engine::Template layout{"Survival Layout", true, [](engine::GameObject& root) {
                                auto& spawner = root.AddComponent<SurvivalSpawner>();
                                spawner.spawnData = {{ZombieType::Creeper, 1}};
                                for (int i = 0; i < 4; ++i) {
                                    engine::GameObject& p = root.engine().CreateObject("A", &root.transform());
                                    p.transform().SetPosition(engine::Vec3(-15.0f + 3.0f * i, 0.0f, 15.0f));
                                    spawner.spawnPointsA.push_back(&p.transform());
                                }
                            }};
    engine::Text* waveText = nullptr;
    engine::Text* bestScrapped = nullptr;
    engine::Text* score = nullptr;

    SurvivalLevelManager& Make(int levelIndex = 1) {
        return MakeLevelOf<SurvivalLevelManager>(
            LevelType::Survival, levelIndex, 30, 12, 0.0f, engine::Vec3(0.0f, 0.5f, -15.0f),
            enemies_test::EnemyTestTuning(), [&](SurvivalLevelManager& m) {
                // The same layout fills level indices 0 to 3, so a test may ask Make for any of
                // these levels and meet the same waves.
                m.levelDataPrefabs.assign(4, &layout);
                m.maxWaveTime = 10;
                m.refillHealthWave = 2;
                m.xpMultiplier = 1.5f;
                engine::Transform& ui = world().CreateObject("Texts", &m.transform()).transform();
                auto text = [&](const char* name) { return &world().CreateObject(name, &ui).AddComponent<engine::Text>(); };
                m.waveText = waveText = text("Wave");
                m.bestScrappedText = bestScrapped = text("Best");
                m.scoreText = score = text("Score");
            });
    }
    void KillAll(int count = 1000) {
        // The list is taken before the first kill. The last death starts the next wave inside
        // TakeDamage, and those newcomers must not be killed by the same call. Enemies already
        // dead do not use up count, because isAlive is tested first.
        std::vector<ZombieHealth*> all;
        world().FindComponents(all);
        for (ZombieHealth* zh : all)
            if (zh->isAlive && count-- > 0)
                while (zh->isAlive) zh->TakeDamage(ZombieHealth::DamageType::Grenade);
    }
    int Alive() const { return manager->CurrZombiesSpawned(); }
};

TEST_F(SurvivalLevelManagerTest, TheFirstWaveWaitsForTheCountDownAndTheLastDeathStartsTheNext) {
    SurvivalLevelManager& m = Make();
    EXPECT_EQ(m.currWaveIndex, 1);
    EXPECT_EQ(waveText->text(), "Wave - 1");
    EXPECT_EQ(Alive(), 1);
    Start();
    tw.Simulate(4.0f);
    KillAll();
    EXPECT_EQ(m.currWaveIndex, 2);
    EXPECT_EQ(Alive(), 2);
    // No step has run since the kill, so the restarted timer still reads exactly 10.
    EXPECT_FLOAT_EQ(m.currTime, 10.0f); // the timer restarts
    tw.Step();
    std::vector<ZombieBase*> all;
    world().FindComponents(all);
    int started = 0;
    for (ZombieBase* z : all) started += z->isAlive ? 1 : 0;
    EXPECT_EQ(started, 2); // the new wave is started at once
}

TEST_F(SurvivalLevelManagerTest, TheTimerAddsTheNextWaveOnTopOfTheSurvivors) {
    SurvivalLevelManager& m = Make();
    Start();
    // 9.8 s stay just short of the 10 s wave and the next 0.4 s cross its end. One creeper of wave
    // 1 and two of wave 2 make the three alive below.
    tw.Simulate(9.8f);
    EXPECT_EQ(m.currWaveIndex, 1);
    tw.Simulate(0.4f);
    EXPECT_EQ(m.currWaveIndex, 2);
    EXPECT_EQ(Alive(), 3);
    // The new wave has already run for about 0.2 s, hence the tolerance.
    EXPECT_NEAR(m.currTime, 10.0f, 0.2f);
}

TEST_F(SurvivalLevelManagerTest, HealthIsRefilledAsEveryRefillWaveStarts) {
    SurvivalLevelManager& m = Make();
    Start();
    tw.Step();
    // One missile costs 30 of the 100 points, so 70 means no refill and 100 means a refill.
    health->TakeDamage(PlayerHealth::DamageType::Missile);
    ASSERT_EQ(health->currHealth, 70);
    KillAll(); // wave 2: a multiple of 2
    EXPECT_EQ(m.currWaveIndex, 2);
    EXPECT_EQ(health->currHealth, 100);
    health->TakeDamage(PlayerHealth::DamageType::Missile);
    KillAll(); // wave 3: no refill
    EXPECT_EQ(m.currWaveIndex, 3);
    EXPECT_EQ(health->currHealth, 70);
    KillAll(); // wave 4
    EXPECT_EQ(health->currHealth, 100);
}

TEST_F(SurvivalLevelManagerTest, GameOverRecordsTheBestsAndPostsScrappedTimesWave) {
    playerData->AddSurvivalLevelData(1, 2, 9);
    SurvivalLevelManager& m = Make(1);
    Start();
    tw.Step();
    KillAll(); // 1 scrapped, wave 2
    KillAll(1); // 2 scrapped, one left in wave 2
    ASSERT_EQ(m.currWaveIndex, 2);
    m.PlayerDied();
    EXPECT_TRUE(log().Contains("Bots Scrapped: 2, Wave Index: 2"));
    EXPECT_EQ(bestScrapped->text(), "2"); // the best from before this run
    // 2 scrapped × wave 2 = 4.
    EXPECT_EQ(score->text(), "4");
    EXPECT_EQ(m.XpEarned(), 3);
    EXPECT_TRUE(log().Contains("Score: 4, XP: 3"));
    EXPECT_EQ(engine::RunInfo::counts().at("score"), 4);
    const SurvivalLevelData best = playerData->GetSurvivalLevelData(1);
    EXPECT_EQ(best.highestBodyCount, 2);
    EXPECT_EQ(best.highestWaveLevel, 9); // not lowered
    EXPECT_EQ(playerData->GetTotalScrapCount(), 4);
    EXPECT_EQ(playerData->GetCurrXP(), 3);
}

TEST_F(SurvivalLevelManagerTest, ADeathInTheFirstWaveWithNothingScrappedPaysNothing) {
    SurvivalLevelManager& m = Make(0);
    Start();
    m.PlayerDied();
    EXPECT_EQ(m.XpEarned(), 0);
    EXPECT_EQ(score->text(), "0");
    // The wave reached is recorded even when nothing was scrapped.
    EXPECT_EQ(playerData->GetSurvivalLevelData(0).highestWaveLevel, 1);
}

} // namespace
