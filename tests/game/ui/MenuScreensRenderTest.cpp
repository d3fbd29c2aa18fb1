#include <string>

#include "engine/render/Camera.h"
#include "tests/game/ui/HudScene.h"
#include "tests/game/ui/RenderedMenu.h"

namespace {

using menu_test::ThemeRgb;
using menu_test::Picture;
using menu_test::RenderedGame;


class MenuScreensRender : public ::testing::TestWithParam<engine::Vec2> {
  protected:
    RenderedGame game;
    void SetUp() override {
        std::string error;
        const engine::Vec2 size = GetParam();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test uses a
        // game whose window did not open.
        if (!game.Open(static_cast<int>(size.x), static_cast<int>(size.y), &error))
            GTEST_SKIP() << "No OpenGL 3.3 context on this machine: " << error;
        ASSERT_TRUE(game.ReachMenu());
    }
    // Gives names such as "home-1280x720". Shot deletes an existing file of the same name, so
    // without the size each parameter would replace the captures of the one before.
    std::string Suffix() const {
        return std::to_string(static_cast<int>(GetParam().x)) + "x" + std::to_string(static_cast<int>(GetParam().y));
    }
    // A pixel of the named element, at a share of its size from its centre ((0.4, 0.3): near its upper right
    // corner, clear of a centred label), with the colour it should show.
    ::testing::AssertionResult Shows(const Picture& p, const std::string& element, const engine::Vec3& colour,
                                     engine::Vec2 share = engine::Vec2(0.0f)) {
        // With a centre at x 640, a width of 300 and a share of 0.4 the sample is at 640 + 120 =
        // 760, 30 pixels short of the right edge at 790.
        const engine::Vec2 c = game.Centre(element) + share * game.Size(element);
        // A missing element has the centre (-1, -1) and the size (0, 0), so the sum stays negative
        // whatever the share is.
        if (c.x < 0.0f) return ::testing::AssertionFailure() << element << " is not on screen";
        if (p.Near(static_cast<int>(c.x), static_cast<int>(c.y), colour)) return ::testing::AssertionSuccess();
        const engine::Vec3 got = p.At(static_cast<int>(c.x), static_cast<int>(c.y));
        return ::testing::AssertionFailure() << element << " at (" << c.x << ", " << c.y << ") shows (" << got.r << ", "
                                             << got.g << ", " << got.b << ")";
    }
};

} // namespace

TEST_P(MenuScreensRender, EveryMenuScreenIsDrawn) {
    Picture home = game.Shot("home-" + Suffix());
    ASSERT_GT(home.width, 0);
    // The big buttons are drawn in their colours, left of a dark backdrop.
    EXPECT_TRUE(Shows(home, "Classic Button", ThemeRgb("cyan"), {0.4f, 0.3f}));
    EXPECT_TRUE(Shows(home, "Customise Button", ThemeRgb("pink"), {0.4f, 0.3f}));
    EXPECT_TRUE(home.Near(home.width - 4, home.height / 2, engine::Vec3(0.05f, 0.08f, 0.16f), 0.08f));

    game.Tap("Classic Button");
    Picture classic = game.Shot("classic-" + Suffix());
    EXPECT_TRUE(Shows(classic, "Level 1 Stage 1 Button", ThemeRgb("cyan", 0.8f), {-0.4f, 0.35f}));
    EXPECT_TRUE(game.world().Find("Classic Screen")->activeInHierarchy());
    game.Tap("Scroll Right Button");
    game.Frames(30);
    Picture locked = game.Shot("classic-page2-" + Suffix());
    // The second level is locked: its page is covered by the dark lock overlay.
    EXPECT_TRUE(Shows(locked, "Level Pages", engine::Vec3(0.03f, 0.05f, 0.1f), {0.3f, -0.3f}));
    game.Tap("Back Button");

    game.Tap("Customise Button");
    game.Frames(30);
    Picture customise = game.Shot("customise-" + Suffix());
    EXPECT_TRUE(Shows(customise, "HEALTH Upgrade Button", ThemeRgb("green"), {0.4f, 0.3f}));
    game.Tap("Back Button");

    game.Tap("Survival Button");
    Picture survival = game.Shot("survival-" + Suffix());
    EXPECT_TRUE(Shows(survival, "Arena 1 Leaderboard Button", ThemeRgb("blue"), {0.4f, 0.3f}));
    game.Tap("Back Button");

    game.Tap("Settings Button");
    Picture settings = game.Shot("settings-" + Suffix());
    EXPECT_TRUE(Shows(settings, "Back Button", ThemeRgb("grey"), {0.4f, 0.3f}));

    game.Tap("Controls Button");
    Picture controls = game.Shot("controls-" + Suffix());
    EXPECT_TRUE(Shows(controls, "Reset Controls Button", ThemeRgb("red"), {0.4f, 0.3f}));
    EXPECT_TRUE(Shows(controls, "Jump Key 1", ThemeRgb("panel-light"), {0.45f, 0.35f}));
}

TEST_P(MenuScreensRender, TheRatingPromptIsDrawnOverTheHomeScreen) {
    // The menu was loaded once by SetUp; the fifth load asks.
    game.world().settings().SetInt("Num Loads", 5);
    game.world().LoadScene(1);
    game.Frames(10);
    Picture rating = game.Shot("rating-" + Suffix());
    EXPECT_TRUE(Shows(rating, "Rate Button", ThemeRgb("yellow"), {0.4f, 0.3f}));
    EXPECT_TRUE(Shows(rating, "Later Button", ThemeRgb("grey"), {0.4f, 0.3f}));
}

// The base layout, and one large screen of another shape (a wide phone): the interface scaled up and
// stretched sideways at once. A large screen of the base shape (2560x1440) only repeats the first at twice
// the pixels.
INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensRender,
                         ::testing::Values(engine::Vec2(1280.0f, 720.0f), engine::Vec2(2400.0f, 1080.0f)),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

namespace {

// The level interface over a bare level scene: a camera that clears to a floor-like colour, and the mode's
// essentials with the interface built for them.
class HudRender : public MenuScreensRender {
  protected:
    content::LevelHud hud;
    // Points at a component of the loaded scene and is null until Level has run; loading another
    // scene would leave it dangling.
    LevelManagerBase* manager = nullptr;

    void Level(bool survival) {
        content::LevelHud* out = &hud;
        // The callback builds the scene when index 40 is loaded below. It keeps a pointer to hud,
        // which as a fixture member outlives the call to Level.
        game.world().scenes().Register(40, "Interface Test", [out, survival](engine::Engine& w) {
            engine::GameObject& cam = w.CreateObject("Camera");
            cam.SetTag("MainCamera");
            cam.AddComponent<engine::Camera>().SetBackgroundColor(engine::Vec4(0.22f, 0.3f, 0.24f, 1.0f));
            w.Instantiate(survival ? menu_test::SurvivalEssentials(out) : menu_test::ClassicEssentials(out));
        });
        game.world().LoadScene(40);
        game.Frames(2);
        manager = game.world().FindComponent<LevelManagerBase>();
        ASSERT_NE(manager, nullptr);
        // Waits frame by frame for the countdown to end, for at most 400 frames, or about 6.7
        // seconds of game time.
        for (int i = 0; i < 400 && manager->IsCountingDown(); ++i) game.Frames(1);
        game.Frames(5);
    }
};

} // namespace

TEST_P(HudRender, ThePausePanelAndTheEndPanelsAreDrawn) {
    Level(false);
    Picture play = game.Shot("level-play-" + Suffix());
    EXPECT_TRUE(Shows(play, "Pause Button", ThemeRgb("panel-light"), {0.35f, -0.35f}));
    EXPECT_TRUE(play.Near(play.width / 2, play.height / 3, engine::Vec3(0.22f, 0.3f, 0.24f), 0.06f));

    game.Tap("Pause Button");
    Picture pause = game.Shot("pause-" + Suffix());
    EXPECT_TRUE(Shows(pause, "Resume Button", ThemeRgb("green"), {0.4f, 0.3f}));
    // The shade darkens the level behind the panel.
    const engine::Vec3 behind = pause.At(pause.width / 20, pause.height / 3);
    EXPECT_LT(behind.g, 0.2f);

    game.Tap("Resume Button");
    auto* level = static_cast<menu_test::TestClassicLevel*>(manager);
    level->SetPlayTime(52.0f);
    level->Victory();
    game.Frames(150);
    Picture victory = game.Shot("victory-" + Suffix());
    EXPECT_TRUE(Shows(victory, "Next Level Button", ThemeRgb("green"), {0.4f, 0.3f}));
    EXPECT_TRUE(Shows(victory, "Star", ThemeRgb("silver"), {0.0f, 0.1f}));
}

TEST_P(HudRender, TheSurvivalEndScreenIsDrawn) {
    Level(true);
    manager->PlayerDied();
    game.Frames(150);
    Picture end = game.Shot("survival-end-" + Suffix());
    EXPECT_TRUE(Shows(end, "Share Button", ThemeRgb("facebook"), {0.4f, 0.3f}));
}

// One 16:9 and one 20:9 size.
INSTANTIATE_TEST_SUITE_P(Screens, HudRender,
                         ::testing::Values(engine::Vec2(1280.0f, 720.0f), engine::Vec2(2400.0f, 1080.0f)),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });
