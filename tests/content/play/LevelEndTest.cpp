// The end of a real level: the triple-XP offer and the XP bar's climb, with the real progress tables.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/enemies/ZombieHealth.h"
#include "game/levels/SurvivalLevelManager.h"
#include "game/progress/PlayerData.h"
#include "tests/content/play/RealLevelFixture.h"

namespace voltrun {
namespace {

using LevelEndTest = RealLevelTest;

// Scraps count enemies of the level's pools, one after another.
void Scrap(engine::Engine& world, LevelManagerBase& level, int count, TestWorld& tw) {
    level.maxSpawnableEnemies = 1000;
    for (int scrapped = 0, tries = 0; scrapped < count && tries < 600; ++tries) {
        engine::GameObject* enemy = level.TrySpawnEnemy(ZombieType::Chaser);
        if (!enemy) {
            tw.Step(); // the pool grows one enemy a frame
            continue;
        }
        enemy->transform().SetPosition(engine::Vec3(8.0f, 0.0f, 8.0f));
        enemy->SetActive(true);
        ZombieHealth& health = *enemy->GetComponent<ZombieHealth>();
        health.currHealth = 1.0f;
        health.TakeDamage(ZombieHealth::DamageType::Bullet);
        ++scrapped;
    }
    (void)world;
}

void Destroy(PlayerHealth& robot) {
    robot.currHealth = 1;
    robot.TakeMeleeDamage();
}

struct OfferCase {
    const char* name;
    const char* level;
    int scrapped;
    bool offered;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class TripleXpOfferTest : public RealLevelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(TripleXpOfferTest, TheTripleXpOfferComesOnlyWithXpToTriple) {
    const OfferCase& c = GetParam();
    StartLevel(c.level);
    PastCountdown();
    EmptyArena();
    Scrap(world(), *level, c.scrapped, tw);
    Destroy(RobotHealth());
    tw.Step();
    ASSERT_TRUE(level->IsGameOver());
    ASSERT_NE(level->tripleXpButton, nullptr);
    EXPECT_EQ(level->tripleXpButton->gameObject().activeSelf(), c.offered);
    EXPECT_EQ(level->XpEarned() > 0, c.offered);
}

INSTANTIATE_TEST_SUITE_P(Ends, TripleXpOfferTest,
                         ::testing::Values(OfferCase{"SurvivalWithNothingScrapped", "survival:0", 0, false},
                                           OfferCase{"SurvivalWithFourScrapped", "survival:0", 4, true},
                                           OfferCase{"ClassicGameOver", "classic:0:0", 0, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// A run that beats the level's bests shows, beside its own numbers, the bests it beat.
TEST_F(LevelEndTest, TheSurvivalEndShowsThePreviousBestsBesideABetterRun) {
    StartLevel("survival:0");
    PlayerData::instance->AddSurvivalLevelData(0, 3, 1);
    PastCountdown();
    EmptyArena();
    Scrap(world(), *level, 7, tw);
    Destroy(RobotHealth());
    auto* survival = dynamic_cast<SurvivalLevelManager*>(level);
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(survival->endScrappedText->text(), "7");
    EXPECT_EQ(survival->bestScrappedText->text(), "3");
    EXPECT_EQ(survival->bestWaveLevelText->text(), "1");
    EXPECT_EQ(PlayerData::instance->GetSurvivalLevelData(0).highestBodyCount, 7) << "the new best is kept";
}

// A player 10 XP short of level 1 earns 21 in a survival run: the bar climbs to the end of level 0 (cap 100), then
// through level 1 (cap 110) to the result the progress model holds.
TEST_F(LevelEndTest, TheXpClimbShowsEachLevelWithItsOwnCapAndEndsOnTheResult) {
    StartLevel("survival:0");
    PlayerData& progress = *PlayerData::instance;
    ASSERT_EQ(progress.GetXPLevelIndex(), 0) << "a new player";
    progress.data().playerXP = 90;
    level->startingXp = 90;
    PastCountdown();
    EmptyArena();
    Scrap(world(), *level, 14, tw);
    Destroy(RobotHealth());
    ASSERT_EQ(level->XpEarned(), 21);
    ASSERT_EQ(progress.GetXPLevelIndex(), 1);

    std::vector<std::string> shown;
    for (float t = 0.0f; t < LevelManagerBase::XP_ANIMATION_TIME + 0.2f; t += 1.0f / 60.0f) {
        tw.Step();
        if (shown.empty() || shown.back() != level->xpText->text()) shown.push_back(level->xpText->text());
    }
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown.front().substr(shown.front().find('|')), "| 100") << shown.front();
    const std::string result = std::to_string(progress.GetCurrXP()) + " | " + std::to_string(progress.GetXPCap());
    EXPECT_EQ(result, "11 | 110");
    EXPECT_EQ(shown.back(), result);
    // The numbers only climb: within level 0 below 100, then from 0 in level 1, never past the result.
    int lastLevel = 0, lastXp = 90;
    for (const std::string& s : shown) {
        const int xp = std::stoi(s.substr(0, s.find('|')));
        const int cap = std::stoi(s.substr(s.find('|') + 1));
        ASSERT_TRUE(cap == 100 || cap == 110) << s;
        const int inLevel = cap == 100 ? 0 : 1;
        ASSERT_LT(xp, cap) << s;
        ASSERT_TRUE(inLevel > lastLevel || (inLevel == lastLevel && xp >= lastXp)) << s << " after " << lastXp;
        if (inLevel == 1) {
            ASSERT_LE(xp, 11) << s << ": past the result";
        }
        lastLevel = inLevel;
        lastXp = xp;
    }
}

} // namespace
} // namespace voltrun
