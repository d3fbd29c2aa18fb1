/*
 * Runs the complete game without a window and checks what taps, gamepad buttons and the back key
 * do in the main menu. The tests go through Menu(), which loads the start-up scene and steps
 * frames until the menu scene is active, so a setting that the menu reads while loading must be
 * written before that call. Tap() and Back() then feed input to the modules and step a few frames,
 * because the interface reacts during a frame and not inside the call. Results are read from named
 * objects, saved settings and the engine's quit flag. Other tests count allocations, compare
 * labels with the level data and compare button positions.
 */
#include <cctype>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/GameModules.h"
#include "content/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "game/services/AdsManager.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/progress/PlayerData.h"
#include "game/ui/RatingPanel.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/TestWorld.h"

namespace {

// The real main menu, headless: every screen reached and left by taps, keys and the back key.
class MainMenuNavigation : public ::testing::Test {
  protected:
    voltrun::TestWorld tw;
    std::unique_ptr<content::GameModules> modules;

    void SetUp() override {
        modules = std::make_unique<content::GameModules>(tw.world());
        content::RegisterAll(tw.world());
    }
    // The modules were built on the world, so they are released while it still exists.
    void TearDown() override { modules.reset(); }

    engine::Engine& world() { return tw.world(); }
    void Menu() {
        world().LoadScene(0);
        // The bound of 900 makes a start-up that never reaches the menu fail at the assertion
        // below instead of looping for ever.
        tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 900);
        ASSERT_EQ(world().activeSceneIndex(), 1);
        tw.Step(5);
    }
    // The lookup passes over inactive objects, so a screen that exists but is hidden counts as not
    // shown.
    bool Shown(const char* name) { return world().Find(name) != nullptr; }
    void Tap(const char* name) {
        engine::GameObject* o = world().Find(name);
        // A missing element ends this helper before the pointer is used; the calling test itself
        // carries on.
        ASSERT_NE(o, nullptr) << name;
        // Only a screen position is handed over, so the interface itself has to find the button
        // under it, as with a real pointer.
        modules->ui().Tap(o->GetComponent<engine::RectTransform>()->screenRect().center());
        tw.Step(2);
    }
    void Back() {
        modules->input().scripted().TapBack();
        tw.Step(3);
    }
};

} // namespace

TEST_F(MainMenuNavigation, EveryScreenIsReachedByItsButtonAndLeftByTheBackKeyOrItsBackButton) {
    Menu();
    // Only the first entry spells out its type; the braces after it take the same pair of C
    // strings.
    for (const auto& [button, screen] : {std::pair{"Classic Button", "Classic Screen"},
                                         {"Survival Button", "Survival Screen"},
                                         {"Customise Button", "Customise Screen"},
                                         {"Settings Button", "Settings Screen"}}) {
        Tap(button);
        EXPECT_TRUE(Shown(screen)) << screen;
        EXPECT_FALSE(Shown("Home Screen")) << screen;
        Back();
        EXPECT_FALSE(Shown(screen)) << screen;
        EXPECT_TRUE(Shown("Home Screen")) << screen;
        EXPECT_FALSE(Shown("Quit Prompt")) << "one press leaves one screen: " << screen;
        // The second visit leaves by the on-screen button, which must end on the home screen just
        // as the key did.
        Tap(button);
        Tap("Back Button");
        EXPECT_TRUE(Shown("Home Screen")) << screen;
    }
}

TEST_F(MainMenuNavigation, TheBackKeyOnTheHomeScreenAsksBeforeQuitting) {
    Menu();
    Back();
    EXPECT_TRUE(Shown("Quit Prompt"));
    // While the prompt is up, the home screen's buttons must be hidden and not merely covered.
    EXPECT_FALSE(Shown("Classic Button"));
    Back(); // the key means "stay"
    EXPECT_FALSE(Shown("Quit Prompt"));
    EXPECT_TRUE(Shown("Classic Button"));
    EXPECT_FALSE(world().quitRequested());
    Back();
    Tap("Quit Yes Button");
    // Accepting raises a flag on the engine instead of ending the process, which is why the test
    // can still read the result.
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(MainMenuNavigation, LeavingCustomisationReturnsTheRobotToTheLoadout) {
    Menu();
    Tap("Customise Button");
    Tap("Skin 4 Button"); // a locked skin: previewed
    // Buttons count from 1 and textures from 0, so Skin 4 previews index 3.
    EXPECT_EQ(PlayerData::TempTextureIndex(), 3);
    Back();
    EXPECT_TRUE(Shown("Home Screen"));
    // Leaving must drop the preview: the temporary index goes from 3 back to the one kept in the
    // player's data.
    EXPECT_EQ(PlayerData::TempTextureIndex(), PlayerData::instance->GetPlayerTextureIndex());
}

TEST_F(MainMenuNavigation, TheRatingPromptClosesAloneOnTheBackKey) {
    // Written before Menu(), because the prompt has to be up as soon as that load is over.
    world().settings().SetInt(RatingPanel::NUM_LOADS, 5);
    Menu();
    ASSERT_TRUE(Shown("Rating Panel"));
    Back();
    EXPECT_FALSE(Shown("Rating Panel"));
    EXPECT_FALSE(Shown("Quit Prompt"));
    // With the rating prompt gone, the next press reaches the home screen and brings up its quit
    // prompt.
    Back();
    EXPECT_TRUE(Shown("Quit Prompt"));
}

TEST_F(MainMenuNavigation, TheGamepadReachesTheSettingsAndMovesASlider) {
    Menu();
    engine::InputModule& input = modules->input();
    input.SetGamepadConnected(true);
    // Holds the button for one frame and releases it for one, so that the same button pressed
    // again counts as a new press.
    auto press = [&](engine::GamepadButton b) {
        input.SetGamepadButton(b, true);
        tw.Step();
        input.SetGamepadButton(b, false);
        tw.Step();
    };
    // Nothing is selected at first, so the first press lands on Classic instead of moving away
    // from it, and the fourth lands on Settings.
    for (int i = 0; i < 4; ++i) press(engine::GamepadButton::DPadDown); // Classic, Survival, Customise, Settings
    press(engine::GamepadButton::A);
    tw.Step(2);
    ASSERT_TRUE(Shown("Settings Screen"));
    const float music = world().settings().GetFloat("Music Volume", 0.0f);
    press(engine::GamepadButton::DPadLeft); // the music slider is selected first
    // Compared with the value read before the press, so the test does not depend on the default
    // volume. If the key were missing, both reads would give 0.0 and this strict comparison would
    // fail.
    EXPECT_LT(world().settings().GetFloat("Music Volume", 0.0f), music);
    // B acts as the back key here and leads from the settings to the home screen.
    press(engine::GamepadButton::B);
    tw.Step(2);
    EXPECT_TRUE(Shown("Home Screen"));
}

TEST_F(MainMenuNavigation, AnIdleMenuAllocatesNothingPerFrame) {
    Menu();
    Tap("Customise Button"); // the busiest screen, with the robot turning beside it
    // Whatever opening the screen allocates should happen in these frames, before the counting
    // starts.
    tw.Step(60);
    // Idle once the services have answered what start-up asked of them, the advert's loading last.
    ASSERT_TRUE(tw.StepUntil([] { return AdsManager::instance && AdsManager::instance->IsDoubleXpAdReady(); }, 10.0f));
    tw.Step(2);
    // The start-up's sounds are made on a thread of their own, which allocates as it likes.
    content::SoundLibrary::WaitForBackground();
    voltrun::AllocCounter::Start();
    // Nothing but stepping may stand between Start() and Stop(), or the test's own allocations
    // would be counted.
    tw.Step(300);
    // The sum over 300 frames must be zero, so even one allocation in a single frame fails the
    // test.
    EXPECT_EQ(voltrun::AllocCounter::Stop(), 0);
}

// The level pages name each level as its data does, the arena the level plays in.
TEST_F(MainMenuNavigation, TheLevelPagesNameTheLevelsAsTheirDataDoes) {
    Menu();
    for (const auto& [button, screen, label] : {std::tuple{"Classic Button", "Classic Screen", "Level Name"},
                                                {"Survival Button", "Survival Screen", "Arena Name"}}) {
        Tap(button);
        engine::GameObject* shown = world().Find(screen);
        ASSERT_NE(shown, nullptr) << screen;
        std::vector<engine::Text*> all, texts;
        shown->GetComponentsInChildren(all, true);
        // The search returns the screen's other texts too; only those whose object carries the
        // label's name are kept, in the order found.
        for (engine::Text* t : all)
            if (t->gameObject().name() == label) texts.push_back(t);
        // Without this check, a screen with no matching labels would skip the loop below and pass.
        ASSERT_FALSE(texts.empty()) << screen;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The position in the list is the level's index: the first label is checked against
            // level_0.json and reported as page 1.
            std::ifstream in(engine::Paths::GameDataDir() / "levels" / ("level_" + std::to_string(i) + ".json"));
            std::string name = nlohmann::json::parse(in).at("name").get<std::string>();
            // The pages show names in capitals. The cast to unsigned char is needed because
            // toupper is undefined for negative values other than EOF.
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(texts[i]->text(), name) << screen << " page " << i + 1;
        }
        // Returns to the home screen, where the next round finds its button.
        Back();
    }
}

// The two buttons of each social block's options sit on one line: same height, same top and bottom, and so do
// the darker bases drawn under them.
TEST_F(MainMenuNavigation, TheSocialButtonsOfABlockSitOnOneLine) {
    Menu();
    for (const auto& [card, options, left, right] :
         {std::tuple{"Google Card", "Google Options", "Achievements Button", "Leaderboards Button"},
          {"Facebook Card", "Facebook Options", "Share Button", "Invite Button"}}) {
        engine::GameObject* block = world().Find(card);
        ASSERT_NE(block, nullptr) << card;
        // Looked up through the card, since the panel may still be inactive and a world lookup
        // would pass over it.
        engine::Transform* panel = block->transform().Find(options);
        ASSERT_NE(panel, nullptr) << options;
        panel->gameObject().SetActive(true); // as after a sign-in
        // Gives the layout a frame with the panel switched on before the rectangles are read.
        tw.Step();
        // The second round compares the bases, for example "Achievements Button Base" with
        // "Leaderboards Button Base".
        for (const std::string suffix : {"", " Base"}) {
            engine::Transform* a = panel->Find(left + suffix);
            engine::Transform* b = panel->Find(right + suffix);
            ASSERT_NE(a, nullptr) << left << suffix;
            ASSERT_NE(b, nullptr) << right << suffix;
            const engine::UiRect ra = a->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            const engine::UiRect rb = b->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_FLOAT_EQ(ra.y, rb.y) << left << " and " << right << suffix;
            EXPECT_FLOAT_EQ(ra.height, rb.height) << left << " and " << right << suffix;
            // The left button's right edge must come before the right button's left edge, which
            // checks both their order and that they do not touch.
            EXPECT_LT(ra.x + ra.width, rb.x) << "side by side: " << left << " and " << right << suffix;
        }
    }
}
