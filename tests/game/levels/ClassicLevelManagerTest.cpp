/*
 * Plays classic levels to their end and checks what the manager makes of the finishing time:
 * medal, XP, unlocked variant, stored result and the panels shown. Make() builds a manager with
 * known level data and its own texts and panels, and WinAt() runs the clock to a chosen time and
 * kills what is there, which ends the game. Results go into the player data, which outlives a
 * single level, so a test can play twice and see what the second result changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/BasicSpawner.h"
#include "game/levels/ClassicLevelManager.h"
#include "tests/game/enemies/EnemyTestWorld.h"

namespace {

using enemies_test::EnemyTestWorld;

// One creeper far from the robot, standing idle until the test destroys it.
class ClassicLevelManagerTest : public EnemyTestWorld {
protected:
    // The level variants store this template's address, so it belongs to the fixture and not to
    // Make(), which returns before play begins.
    engine::Template combo{"Combo", true, [](engine::GameObject& root) {
                               engine::GameObject& s = root.engine().CreateObject("Spawner", &root.transform());
                               s.transform().SetPosition(engine::Vec3(15.0f, 0.0f, 15.0f));
                               s.AddComponent<BasicSpawner>().zombieType = ZombieType::Creeper;
                           }};
    // These point into the level made last. Each call of Make() fills them again, so read them
    // only for the newest manager.
    engine::Text* timer = nullptr;
    engine::Text* playerTime = nullptr;
    engine::Text* gold = nullptr;
    engine::Text* silver = nullptr;
    engine::Text* bronze = nullptr;
    engine::GameObject* medals[4] = {};
    engine::GameObject* next = nullptr;

    ClassicLevelManager& Make(int levelIndex, int variant, int silverSeconds = 20) {
        // Set before the level is built, as MakeLevelOf takes the level index as an argument but
        // not the variant.
        variantIndex = variant;
        return MakeLevelOf<ClassicLevelManager>(
            LevelType::Classic, levelIndex, 20, 2, 0.0f, engine::Vec3(0.0f, 0.5f, -15.0f), enemies_test::EnemyTestTuning(),
            [&, silverSeconds](ClassicLevelManager& m) {
                // Six levels of nine variants, all with the same content, so results differ only
                // by the indices and the clock. Indices beyond levels 0 to 5 or variants 0 to 8
                // have no data here.
                m.levelData.resize(6);
                for (auto& data : m.levelData) {
                    data.levelVariants.resize(9);
                    for (auto& v : data.levelVariants) {
                        v.enemyComboPrefab = &combo;
                        v.silverTimeSeconds = silverSeconds;
                    }
                }
                m.goldTimeFactor = 0.75f;
                m.bronzeTimeFactor = 1.5f;
                m.baseXp = 100;
                m.levelVariantXp = 20;
                m.levelXpFactor = 0.5f;
                engine::Transform& ui = world().CreateObject("Texts", &m.transform()).transform();
                auto text = [&](const char* name) { return &world().CreateObject(name, &ui).AddComponent<engine::Text>(); };
                m.timerText = timer = text("Timer");
                m.playerTimeText = playerTime = text("Player Time");
                m.goldTimeText = gold = text("Gold");
                m.silverTimeText = silver = text("Silver");
                m.bronzeTimeText = bronze = text("Bronze");
                // The order must follow the values of LevelWinType, because the win test turns a
                // medal into an index of this array.
                const char* names[4] = {"Gold Star", "Silver Star", "Bronze Star", "No Win"};
                for (int i = 0; i < 4; ++i) {
                    medals[i] = &world().CreateObject(names[i], &ui);
                    // Hidden first, so that a panel found active later was shown by the manager.
                    // The same holds for the next button.
                    medals[i]->SetActive(false);
                }
                m.goldStarPanel = medals[0];
                m.silverStarPanel = medals[1];
                m.bronzeStarPanel = medals[2];
                m.noWinPanel = medals[3];
                next = &world().CreateObject("Next", &ui);
                next->SetActive(false);
                m.nextLevelButton = next;
            });
    }

    // Plays until the play clock reaches seconds, then destroys the only enemy.
    void WinAt(ClassicLevelManager& m, float seconds) {
        // Without this step there would be no enemy to kill at the end.
        tw.Step(); // the combo's spawner places its creeper
        Start();
        while (m.TotalTime() < seconds) tw.Step();
        // The clock is now at or just past the wanted time, by less than one step. The kill
        // follows without another step, so this is the time the manager judges.
        std::vector<ZombieHealth*> all;
        world().FindComponents(all);
        for (ZombieHealth* zh : all)
            while (zh->isAlive) zh->TakeDamage(ZombieHealth::DamageType::Grenade);
    }
};

TEST_F(ClassicLevelManagerTest, MedalTimesComeFromTheSilverTimeAndShowAsMinutesAndSeconds) {
    ClassicLevelManager& m = Make(0, 0, 90);
    // 90 × 0.75 is 67.5, which rounds to 68 and shows as 01:08; 90 × 1.5 is exactly 135, or 02:15.
    EXPECT_EQ(m.goldTimeSeconds, 68);
    EXPECT_EQ(m.silverTimeSeconds, 90);
    EXPECT_EQ(m.bronzeTimeSeconds, 135);
    EXPECT_EQ(gold->text(), "01:08");
    EXPECT_EQ(silver->text(), "01:30");
    EXPECT_EQ(bronze->text(), "02:15");
    // The played order leaves out variant 1, so 0 is followed by 2.
    EXPECT_EQ(m.nextLevelVariantIndex, 2);
}

// Level 2, variant 5, Silver 20 s: Gold up to 15 s, Bronze up to 30 s. Base XP 100 + 0.5 × 200, plus one tier and
// one column step of 20: 240.
TEST_F(ClassicLevelManagerTest, AWinPaysByItsFlooredTimeUnlocksTheNextVariantAndKeepsTheMedal) {
    struct Case {
        float time;
        LevelWinType medal;
        int xp;
    };
    // The times come in pairs around each limit. 15.9 floors to 15, which still meets the Gold
    // limit of 15, while 16.1 floors to 16 and falls to Silver. Each stays 0.1 s from a whole
    // second so that the small overrun of WinAt() cannot change the floor. The XP is the base of
    // 240 times 2 for Gold, 1.5 for Silver and 1 for Bronze.
    for (const Case& c : {Case{15.9f, LevelWinType::Gold, 480}, Case{16.1f, LevelWinType::Silver, 360},
                          Case{20.9f, LevelWinType::Silver, 360}, Case{21.1f, LevelWinType::Bronze, 240},
                          Case{30.9f, LevelWinType::Bronze, 240}, Case{31.1f, LevelWinType::NoWin, 0}}) {
        SCOPED_TRACE(c.time);
        // Starts each case from new player data; otherwise XP, scrap and the unlocked variant of
        // the case before would carry over and spoil the totals.
        playerData->CreateNewDataObject();
        ClassicLevelManager& m = Make(2, 5);
        WinAt(m, c.time);
        // The game ends in the NoWin case too: running late costs the reward, not the ending.
        ASSERT_TRUE(m.IsGameOver());
        const bool won = c.medal != LevelWinType::NoWin;
        EXPECT_EQ(m.WinType(), c.medal);
        EXPECT_EQ(m.XpEarned(), c.xp);
        EXPECT_EQ(playerData->GetCurrXP(), c.xp);
        EXPECT_EQ(m.CanUpdateXp(), won);
        EXPECT_EQ(playerData->CheckLevelVariantUnlocked(2, 6), won);
        EXPECT_EQ(playerData->GetLevelWinType(2, 5), c.medal);
        EXPECT_EQ(playerData->GetTotalScrapCount(), won ? 1 : 0);
        EXPECT_EQ(next->activeSelf(), won);
        // Exactly one panel may be visible, the one at the medal's own index.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(medals[i]->activeSelf(), i == static_cast<int>(c.medal)) << i;
        const int secs = static_cast<int>(std::floor(c.time));
        EXPECT_EQ(playerTime->text(), ClassicLevelManager::TimeText(secs));
    }
}

TEST_F(ClassicLevelManagerTest, AWorseResultOnAWonVariantPaysButKeepsTheStoredMedalAndScrap) {
    ClassicLevelManager& first = Make(0, 2);
    WinAt(first, 5.0f);
    ASSERT_EQ(playerData->GetLevelWinType(0, 2), LevelWinType::Gold);
    ASSERT_EQ(playerData->GetTotalScrapCount(), 1);
    const int xpAfterFirst = playerData->GetCurrXP();

    // The player data is left as it is here, so the second run meets the stored Gold and the scrap
    // already earned.
    ClassicLevelManager& second = Make(0, 2);
    WinAt(second, 18.0f);
    EXPECT_EQ(second.WinType(), LevelWinType::Silver);
    // XP is paid for each win, even a worse one. The medal and the scrap below stay as the better
    // run left them.
    EXPECT_EQ(playerData->GetCurrXP(), xpAfterFirst + second.XpEarned());
    EXPECT_EQ(playerData->GetLevelWinType(0, 2), LevelWinType::Gold);
    EXPECT_EQ(playerData->GetTotalScrapCount(), 1);
}

TEST_F(ClassicLevelManagerTest, TheLastVariantLeadsToTheNextLevel) {
    ClassicLevelManager& m = Make(1, 8);
    // 9 is one past the last variant; from there LoadNextLevel() moves to the next level's variant
    // 0 and not to another variant of this one.
    EXPECT_EQ(m.nextLevelVariantIndex, 9);
    WinAt(m, 3.0f);
    m.LoadNextLevel();
    tw.Step();
    EXPECT_EQ(gm->CurrLevelIndex(), 2);
    EXPECT_EQ(gm->CurrLevelVariantIndex(), 0);
}

TEST_F(ClassicLevelManagerTest, AVariantOutsideThePlayedOrderIsReported) {
    // Variant 4 has data but no place in the played order, so an error is logged and the next
    // index stays 0.
    ClassicLevelManager& m = Make(0, 4);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "INVALID LEVEL VARIANT INDEX"));
    EXPECT_EQ(m.nextLevelVariantIndex, 0);
}

TEST_F(ClassicLevelManagerTest, NoVictoryWhileSummonedOrLateEnemiesLive) {
    ClassicLevelManager& m = Make(0, 0);
    tw.Step();
    Start();
    // Added after the start and not part of the combo, yet it must hold back the victory like the
    // others.
    engine::GameObject& extra = Spawn(ZombieType::Chaser, engine::Vec3(-15.0f, 0.0f, 15.0f));
    std::vector<ZombieHealth*> all;
    world().FindComponents(all);
    for (ZombieHealth* zh : all)
        if (&zh->gameObject() != &extra)
            while (zh->isAlive) zh->TakeDamage(ZombieHealth::DamageType::Grenade);
    EXPECT_FALSE(m.IsGameOver());
    while (extra.GetComponent<ZombieHealth>()->isAlive)
        extra.GetComponent<ZombieHealth>()->TakeDamage(ZombieHealth::DamageType::Grenade);
    // The last death ends the game by itself, with no further step.
    EXPECT_TRUE(m.IsGameOver());
    // The combo's creeper and the extra chaser both count.
    EXPECT_EQ(m.TotalZombiesScrapped(), 2);
}

} // namespace
