/*
 * Runs achievement requests through the game services and reads the results back from the
 * achievement list. SetUp defines a standard, a hidden and an incremental achievement, Done turns
 * a request with a callback into a plain true or false, and Find looks up one entry in a freshly
 * loaded list. Definitions are made before sign-in, while the requests that are meant to succeed
 * come after it.
 */
#include <chrono>
#include <optional>

#include "sdk/WallClock.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdk;
using sdktest::SdkTest;

namespace {

using sdk::wall_clock::NowMs;

class Achievements : public SdkTest {
  protected:
    // The last two values of a definition are the step total and whether it starts hidden. A total
    // of 0 makes a standard achievement; scrapper's 10 makes it incremental.
    void SetUp() override {
        SdkTest::SetUp();
        games().DefineAchievement({"welcome", "Welcome", "Sign in", 0, false});
        games().DefineAchievement({"secret", "Secret", "", 0, true});
        games().DefineAchievement({"scrapper", "Scrapper", "Scrap 10", 10, false});
    }
    // Hands the request a callback and steps the world until it answers. A request that gives no
    // answer fails the test and also counts as false, so an expected false still needs a real
    // answer.
    template <class F> bool Done(F&& request) {
        std::optional<bool> ok;
        request([&](bool s) { ok = s; });
        EXPECT_TRUE(StepUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }
    std::vector<Achievement> List() {
        std::optional<std::vector<Achievement>> list;
        games().LoadAchievements([&](const std::vector<Achievement>& l) { list = l; });
        EXPECT_TRUE(StepUntil([&] { return list.has_value(); }));
        return list.value_or(std::vector<Achievement>{});
    }
    // Loads the list again on each call, so it shows the state after the latest request. A missing
    // id fails the test and gives a default entry, which lets the caller's checks run on.
    Achievement Find(const std::string& id) {
        for (const Achievement& a : List())
            if (a.id == id) return a;
        ADD_FAILURE() << "no achievement " << id;
        return {};
    }
};

} // namespace

TEST_F(Achievements, UnlockingHappensOnceAndKeepsItsFirstTime) {
    SignIn();
    const std::int64_t before = NowMs();
    EXPECT_TRUE(Done([&](auto cb) { games().ReportProgress("welcome", 100.0, cb); }));
    const Achievement first = Find("welcome");
    EXPECT_TRUE(first.isUnlocked);
    EXPECT_GE(first.unlockedMs, before);
    EXPECT_LE(first.unlockedMs, NowMs());
    EXPECT_DOUBLE_EQ(first.percentCompleted, 100.0);

    tw.Simulate(0.1f);
    EXPECT_TRUE(Done([&](auto cb) { games().UnlockAchievement("welcome", cb); })) << "unlocking again succeeds";
    Restart();
    SignIn();
    // Only the definition is repeated after the restart. The unlocked state and its time must come
    // from what the earlier run stored.
    games().DefineAchievement({"welcome", "Welcome", "Sign in", 0, false});
    const Achievement again = Find("welcome");
    EXPECT_TRUE(again.isUnlocked);
    EXPECT_EQ(again.unlockedMs, first.unlockedMs);
}

TEST_F(Achievements, ListShowsDefinitionsWithProgress) {
    SignIn();
    std::vector<Achievement> list = List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, "welcome");
    EXPECT_FALSE(list[1].isRevealed) << "hidden until revealed";
    EXPECT_TRUE(list[2].isIncremental);
    EXPECT_EQ(list[2].totalSteps, 10);

    EXPECT_TRUE(Done([&](auto cb) { games().RevealAchievement("secret", cb); }));
    EXPECT_TRUE(Find("secret").isRevealed);
    EXPECT_FALSE(Find("secret").isUnlocked);
}

TEST_F(Achievements, IncrementalAchievementsCountStepsAndUnlockAtTheirTotal) {
    SignIn();
    EXPECT_TRUE(Done([&](auto cb) { games().IncrementAchievement("scrapper", 4, cb); }));
    EXPECT_EQ(Find("scrapper").currentSteps, 4);
    EXPECT_DOUBLE_EQ(Find("scrapper").percentCompleted, 40.0);
    // 30 percent of 10 steps is 3, fewer than the 4 already counted, so the request succeeds and
    // the count stays at 4.
    EXPECT_TRUE(Done([&](auto cb) { games().ReportProgress("scrapper", 30.0, cb); })) << "progress never lowers steps";
    EXPECT_EQ(Find("scrapper").currentSteps, 4);
    // 4 + 20 would be 24; the count stops at the total of 10, which also unlocks the achievement.
    EXPECT_TRUE(Done([&](auto cb) { games().IncrementAchievement("scrapper", 20, cb); }));
    const Achievement done = Find("scrapper");
    EXPECT_TRUE(done.isUnlocked);
    EXPECT_EQ(done.currentSteps, 10);
    EXPECT_FALSE(Done([&](auto cb) { games().IncrementAchievement("welcome", 1, cb); }))
        << "a standard achievement has no steps";
}

TEST_F(Achievements, UndefinedIdsAreStandardAchievementsStoredVerbatim) {
    SignIn();
    // The quotes, semicolon and comment marks would break a statement that had the id pasted into
    // its text.
    const std::string id = "ach\"); DELETE FROM achievements; --";
    EXPECT_TRUE(Done([&](auto cb) { games().UnlockAchievement(id, cb); }));
    EXPECT_TRUE(Find(id).isUnlocked);
    EXPECT_FALSE(Done([&](auto cb) { games().IncrementAchievement("undefined", 1, cb); }));
}

TEST_F(Achievements, SignedOutRequestsFail) {
    // Activation without sign-in lets the requests run and answer: the unlock with false, the list
    // with no entries.
    ASSERT_TRUE(games().Activate({}).ok());
    EXPECT_FALSE(Done([&](auto cb) { games().UnlockAchievement("welcome", cb); }));
    EXPECT_TRUE(List().empty());
}
