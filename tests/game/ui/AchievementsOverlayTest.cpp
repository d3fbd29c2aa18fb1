/*
 * Checks the achievements overlay that the Google manager opens: the text and icon of each line,
 * the refusal while signed out, and scrolling. A test signs in, changes achievements through the
 * manager, the games service or its database, asks for the overlay and waits for Loaded(). It then
 * reads the lines back from the scene by object name. The time zone is held at UTC during a test
 * and restored afterwards, since unlock times are shown in local time.
 */
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/AchievementsOverlayIcon.h"
#include "tests/game/ui/ServiceOverlayFixture.h"

namespace {

using Report = GooglePlayManager::AchievementReportName;
using Icon = AchievementsOverlayIcon::State;

// Unlock times are shown in local time; the tests read them in UTC.
class AchievementsOverlayTest : public overlay_test::OverlayTest {
  protected:
    std::string savedZone;
    // Tells a TZ that was present from one that was missing, because TearDown must restore the
    // first and remove the second.
    bool hadZone = false;

    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            hadZone = true;
            // Copied into a string because the pointer from getenv may stop being valid once
            // setenv changes the variable.
            savedZone = tz;
        }
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new TZ value. It comes before the base set-up so that
        // whatever is built there already sees UTC.
        tzset();
        OverlayTest::SetUp();
    }
    void TearDown() override {
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    /// Sets the stored unlock time of one of the player's achievements.
    void StoreUnlockTime(const std::string& id, std::int64_t ms) {
        // Parameters are numbered from 1. The player id keeps the change to the signed-in player's
        // own row, so a sign-in has to come first.
        sdk::SqlStatement q(services->database(),
                            "UPDATE achievements SET unlocked_ms = ?1 WHERE achievement_id = ?2 AND player_id = ?3");
        ASSERT_TRUE(q.Bind(1, ms).Bind(2, id).Bind(3, games().profilePlayerId()).Run());
    }

    // What one line of the overlay shows, gathered so that it can be compared with an expected
    // row.
    struct Line {
        std::string name, description, progress, state;
        Icon icon;
        float fill;
    };
    // Lines are numbered from 1 in the object names.
    Line LineOf(int i) {
        const std::string row = "Achievement " + std::to_string(i);
        engine::GameObject* o = world().Find(row);
        // A missing line gives values that no real line has, so the comparison fails with a
        // readable name instead of a crash.
        if (!o) return {"<missing>", "", "", "", Icon::Locked, -1.0f};
        const engine::Transform* badge = o->transform().Find("Badge");
        const engine::Transform* fill = o->transform().Find("Progress Track/Progress");
        return {TextOf(row, "Name"),
                TextOf(row, "Description"),
                TextOf(row, "Percent"),
                TextOf(row, "State"),
                badge->gameObject().GetComponent<AchievementsOverlayIcon>()->state(),
                fill->gameObject().GetComponent<engine::Image>()->fillAmount()};
    }
};

} // namespace

TEST_F(AchievementsOverlayTest, ShowsEachAchievementUnlockedOrLockedWithTheStoredUnlockTime) {
    // The sign-in itself unlocks the welcome achievement.
    ASSERT_TRUE(GoogleSignIn());
    // Unlocks Competent Scrapper, the second unlocked achievement besides the welcome one.
    google->ActivateAchievement(Report::Level_2_Complete);
    tw.Step(2);
    StoreUnlockTime(config.gpgsIds.achievement_welcome_to_voltrun, 1773500940000); // 2026-03-14 15:09 UTC
    StoreUnlockTime(config.gpgsIds.achievement_competent_scrapper, 1767225600000); // 2026-01-01 00:00 UTC
    // One incremental and one hidden achievement, as the console might add later.
    games().DefineAchievement({"voltrun.achievement.collector", "Collector", "Scrap 10 robots.", 10, false});
    games().DefineAchievement({"voltrun.achievement.secret", "Secret", "Find the secret.", 0, true});
    // Four of ten steps: the line must read 4 / 10, fill 0.4 of the bar and stay locked.
    games().IncrementAchievement("voltrun.achievement.collector", 4, nullptr);
    tw.Step(2);

    google->ShowAchievementsUI();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(achievements().isOpen());
    EXPECT_TRUE(Shown("Achievements Overlay"));
    // Seven achievements exist from the start and two were defined above, which makes nine. The
    // partly done and the hidden one do not count as unlocked.
    EXPECT_EQ(TextOf("Achievements Summary"), "2 of 9 unlocked");
    EXPECT_FALSE(Shown("Achievements Status"));

    // Rows stand in display order, with the two added achievements last. The hidden one must show
    // substitute text instead of its real name and description.
    const std::vector<Line> want = {
        {"Novice Scrapper", "Win every stage of level 1.", "0%", "Locked", Icon::Locked, 0.0f},
        {"Competent Scrapper", "Win every stage of level 2.", "100%", "Unlocked 2026-01-01 00:00", Icon::Unlocked,
         1.0f},
        {"Proficient Scrapper", "Win every stage of level 3.", "0%", "Locked", Icon::Locked, 0.0f},
        {"Master Scrapper", "Win every stage of level 4.", "0%", "Locked", Icon::Locked, 0.0f},
        {"Legendary Scrapper", "Win every stage of level 5.", "0%", "Locked", Icon::Locked, 0.0f},
        {"God Level Scrapper", "Win every stage of level 6.", "0%", "Locked", Icon::Locked, 0.0f},
        {"Welcome to Voltrun", "Sign in to Google Play Games.", "100%", "Unlocked 2026-03-14 15:09", Icon::Unlocked,
         1.0f},
        {"Collector", "Scrap 10 robots.", "4 / 10", "Locked", Icon::Locked, 0.4f},
        {"Hidden achievement", "Keep playing to reveal it.", "0%", "Hidden", Icon::Hidden, 0.0f},
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const Line got = LineOf(n);
        EXPECT_TRUE(Shown("Achievement " + std::to_string(n)));
        EXPECT_EQ(got.name, want[i].name) << "line " << n;
        EXPECT_EQ(got.description, want[i].description) << "line " << n;
        EXPECT_EQ(got.progress, want[i].progress) << "line " << n;
        EXPECT_EQ(got.state, want[i].state) << "line " << n;
        EXPECT_EQ(got.icon, want[i].icon) << "line " << n;
        // The fill is a computed fraction, so it is compared with a small tolerance.
        EXPECT_NEAR(got.fill, want[i].fill, 1e-4f) << "line " << n;
    }
    EXPECT_FALSE(Shown("Achievement 10"));

    Tap(*world().Find("Achievements Close Button"));
    EXPECT_FALSE(Shown("Achievements Overlay"));
    // Closing must also reset the state of the shared overlays object, not just hide the panel.
    EXPECT_FALSE(overlays->isOpen());
}

TEST_F(AchievementsOverlayTest, ARequestWhileSignedOutShowsNothing) {
    google->ShowAchievementsUI();
    // Gives a late answer a few frames to arrive before the overlay is checked for being closed.
    tw.Step(3);
    EXPECT_FALSE(achievements().isOpen());
    EXPECT_FALSE(Shown("Achievements Overlay"));
}

TEST_F(AchievementsOverlayTest, AListLongerThanThePanelScrolls) {
    ASSERT_TRUE(GoogleSignIn());
    google->ShowAchievementsUI();
    ASSERT_TRUE(Loaded());
    engine::ScrollRect* scroll = achievements().scroll;
    ASSERT_NE(scroll, nullptr);
    // Seven lines fill the list exactly; nine need it to scroll, and it starts at the top.
    EXPECT_FLOAT_EQ(scroll->content()->rect().height, 7.0f * achievements().rowPitch);
    games().DefineAchievement({"voltrun.achievement.a", "A", "", 0, false});
    games().DefineAchievement({"voltrun.achievement.b", "B", "", 0, false});
    // Asked for again while the overlay is still open, so the list has to be rebuilt with the two
    // new lines.
    google->ShowAchievementsUI();
    ASSERT_TRUE(Loaded());
    EXPECT_FLOAT_EQ(scroll->content()->rect().height, 9.0f * achievements().rowPitch);
    // 1 is the top of the list and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(Shown("Achievement 9"));
}
