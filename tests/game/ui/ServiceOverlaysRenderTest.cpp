/*
 * Runs the whole game in an offscreen window and compares pixels of captured frames with the
 * theme's colours, for the leaderboard and advert overlays. The fixture brings the game to a
 * signed-in main menu; each test then taps or calls its way to an overlay, lets frames pass for
 * the answers and captures. The sample points come from the elements' current centres and sizes,
 * not from the capture, so the layout must not change between a shot and its checks.
 */
#include <string>

#include "engine/input/InputModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GooglePlayManager.h"
#include "sdk/LocalDatabase.h"
#include "sdk/Services.h"
#include "sdk/SqlStatement.h"
#include "tests/game/ui/RenderedMenu.h"

namespace {

using menu_test::Picture;
using menu_test::RenderedGame;
using menu_test::ThemeRgb;

class ServiceOverlaysRender : public ::testing::Test {
  protected:
    RenderedGame game;
    void SetUp() override {
        std::string error;
        // Skipping here also keeps the test body from running, so a machine without a context
        // reports a skip and not a failure.
        if (!game.Open(1280, 720, &error)) GTEST_SKIP() << "No OpenGL 3.3 context on this machine: " << error;
        ASSERT_TRUE(game.ReachMenu());
        // The start-up signs the new player in.
        for (int i = 0; i < 120 && !(GooglePlayManager::instance && GooglePlayManager::instance->IsSignedIn()); ++i)
            game.Frames(1);
        // The tests dereference the instance without a check of their own, and a score can only be
        // reported for a signed-in player. The wait above ends after 120 frames, 2 s of game time.
        ASSERT_TRUE(GooglePlayManager::instance && GooglePlayManager::instance->IsSignedIn());
    }
    // Writes straight to the database, past the services, to give the board players who are not
    // signed in here. A failed ASSERT leaves only this helper: the test is marked failed but runs
    // on.
    void StoreScore(const std::string& board, const std::string& id, const std::string& name, std::int64_t score) {
        sdk::LocalDatabase& db = game.modules().services().database();
        sdk::SqlStatement player(db, "INSERT OR REPLACE INTO players (player_id, name, created_ms) VALUES (?1, ?2, 0)");
        ASSERT_TRUE(player.Bind(1, id).Bind(2, name).Run());
        sdk::SqlStatement put(db,
                              "INSERT OR REPLACE INTO leaderboard_scores (leaderboard_id, player_id, score, time_ms)"
                              " VALUES (?1, ?2, ?3, 1000)");
        ASSERT_TRUE(put.Bind(1, board).Bind(2, id).Bind(3, score).Run());
    }
    ::testing::AssertionResult Shows(const Picture& p, const std::string& element, const engine::Vec3& colour,
                                     engine::Vec2 share) {
        const engine::Vec2 c = game.Centre(element) + share * game.Size(element);
        if (c.x < 0.0f) return ::testing::AssertionFailure() << element << " is not on screen";
        if (p.Near(static_cast<int>(c.x), static_cast<int>(c.y), colour)) return ::testing::AssertionSuccess();
        const engine::Vec3 got = p.At(static_cast<int>(c.x), static_cast<int>(c.y));
        return ::testing::AssertionFailure() << element << " at (" << c.x << ", " << c.y << ") shows (" << got.r << ", "
                                             << got.g << ", " << got.b << ")";
    }
    // True when the named element is shown.
    bool Up(const std::string& name) {
        const engine::GameObject* o = game.world().Find(name);
        return o && o->activeInHierarchy();
    }
    // A pixel pixelsIn from the element's right edge, half-way up.
    ::testing::AssertionResult ShowsAtRightEdge(const Picture& p, const std::string& element,
                                                const engine::Vec3& colour, float pixelsIn) {
        // The inset is in pixels, so it meets a thin edge line whatever the element's width: 400
        // wide, centred at 640, with pixelsIn 1 gives x = 839.
        const engine::Vec2 c = game.Centre(element) + engine::Vec2(game.Size(element).x * 0.5f - pixelsIn, 0.0f);
        const int x = static_cast<int>(c.x);
        const int y = static_cast<int>(c.y);
        if (p.Near(x, y, colour)) return ::testing::AssertionSuccess();
        const engine::Vec3 got = p.At(x, y);
        return ::testing::AssertionFailure() << element << " edge at (" << x << ", " << y << ") shows (" << got.r
                                             << ", " << got.g << ", " << got.b << ")";
    }
};

} // namespace

TEST_F(ServiceOverlaysRender, TheMenusRanksAndAwardsOpenTheOverlaysOverIt) {
    GooglePlayManager& google = *GooglePlayManager::instance;
    // The rivals' rows and the player's reported score have to land on the same board, the one
    // that entry 1 of the list opens.
    const std::string board = google.leaderBoardIds.at(0);
    StoreScore(board, "g-bolt", "Bolt", 98765);
    StoreScore(board, "g-rust", "Rust", 1200);
    StoreScore(board, "g-nut", "Nut", 640);
    google.ReportScore(GooglePlayManager::LeaderboardReportName::SurvivalLevel1, 4321);
    game.Frames(3);

    // The social panel's ranks button asks for every board; a board opens from the list.
    game.Tap("Leaderboards Button");
    game.Frames(3);
    ASSERT_TRUE(Up("Leaderboard List"));
    game.Shot("overlay-leaderboards");
    game.Tap("Leaderboard Entry 1");
    game.Frames(3);
    Picture p = game.Shot("overlay-leaderboard");
    // An unfilled Picture has width 0 and no pixels, so the colour checks must not start on one.
    ASSERT_GT(p.width, 0);
    // Left end of each line, clear of the rank: the player's line in the highlight, the others plain.
    const engine::Vec2 stripEnd(-0.48f, 0.0f);
    EXPECT_TRUE(Shows(p, "Leaderboard Row 1", ThemeRgb("row"), stripEnd));
    EXPECT_TRUE(Shows(p, "Leaderboard Row 2", ThemeRgb("cyan"), stripEnd));
    EXPECT_TRUE(Shows(p, "Leaderboard Row 3", ThemeRgb("row"), stripEnd));
    // The panel's empty lower part, its edge, and the list button's corner (tinted at rest).
    EXPECT_TRUE(Shows(p, "Leaderboard Panel", ThemeRgb("overlay-panel"), {0.3f, -0.44f}));
    EXPECT_TRUE(ShowsAtRightEdge(p, "Leaderboard Panel Edge", ThemeRgb("cyan"), 1.0f));
    EXPECT_TRUE(Shows(p, "Leaderboard List Button", ThemeRgb("blue") * 0.82f, {0.42f, 0.35f}));
    // Rank 2 in dark ink on the highlight: some pixel of the line's rank column is dark.
    engine::GameObject* row = game.world().Find("Leaderboard Row 2");
    ASSERT_NE(row, nullptr);
    const engine::Vec2 rank =
        row->transform().Find("Rank")->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    // Which pixels a digit covers depends on the font, so up to 25 by 21 points around the rank's
    // centre are tried, ending at the first dark one.
    bool ink = false;
    for (int dx = -12; dx <= 12 && !ink; ++dx)
        for (int dy = -10; dy <= 10 && !ink; ++dy)
            ink = p.Near(static_cast<int>(rank.x) + dx, static_cast<int>(rank.y) + dy, ThemeRgb("ink"), 0.15f);
    EXPECT_TRUE(ink) << "no dark rank digit on the player's line";

    // Two presses of the back key: to the list, then closed; the home screen's quit prompt never opens.
    for (int i = 0; i < 2; ++i) {
        // The key is released again within each pass; held down, the second pass would bring no
        // new press.
        game.modules().input().SetKey(engine::KeyCode::Escape, true);
        game.Frames(1);
        game.modules().input().SetKey(engine::KeyCode::Escape, false);
        game.Frames(2);
    }
    EXPECT_FALSE(Up("Leaderboard Overlay"));
    EXPECT_FALSE(Up("Quit Prompt"));

    // This button belongs to the menu underneath, so the leaderboard has to be closed by now.
    game.Tap("Achievements Button");
    game.Frames(3);
    EXPECT_TRUE(Up("Achievements Overlay"));
    game.Shot("overlay-achievements");
}

TEST_F(ServiceOverlaysRender, TheHouseAdvertCoversTheScreen) {
    sdk::Adverts& adverts = game.modules().services().adverts();
    // Waits at most 300 frames, 5 s of game time, for the advert to become ready.
    for (int i = 0; i < 300 && !adverts.IsReady("rewardedVideo"); ++i) game.Frames(1);
    ASSERT_TRUE(adverts.IsReady("rewardedVideo"));
    adverts.Show("rewardedVideo");
    game.Frames(90);
    Picture p = game.Shot("overlay-advert");
    ASSERT_GT(p.width, 0);
    EXPECT_TRUE(ShowsAtRightEdge(p, "Advert Frame", ThemeRgb("cyan"), 2.0f));
    EXPECT_TRUE(Shows(p, "Advert Skip Button", ThemeRgb("pink") * 0.82f, {0.42f, 0.35f}));
    // The backdrop hides the menu: the screen's corners are near black.
    EXPECT_TRUE(p.Near(3, 3, engine::Vec3(0.01f), 0.05f));
    // With 0.05 a channel may reach 0.06 at most; the default tolerance would let through 0.13.
    EXPECT_TRUE(p.Near(p.width - 3, p.height - 3, engine::Vec3(0.01f), 0.05f));
}
