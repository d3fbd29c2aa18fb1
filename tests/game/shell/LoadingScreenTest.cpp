/*
 * Follows the loading screen from the start-up scene to the main menu. StartUp builds a scene with
 * the screen and a row of reporters; the next frame step raises onInitialize, the reporters answer
 * through AddProgress, and the menu, loaded in the background, opens once the expected number of
 * reports is in. Reporters can answer at once or be left for the test to trigger, which shows the
 * screen waiting. The last test uses the real game and audio managers to check their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

namespace {

// A stand-in for a game-wide manager: initialises on onInitialize and reports once, at once or later.
class Reporter : public engine::Component {
  public:
    // The list of seen texts belongs to the caller and must outlive the reporter; null means that
    // none are recorded.
    Reporter(std::string sourceName, bool atOnce, std::vector<std::string>* seenTexts)
        : source(std::move(sourceName)), reportAtOnce(atOnce), seen(seenTexts) {}

    // Subscribing on creation puts the reporters on the event in the order in which their objects
    // were made.
    void OnCreate() override { LoadingScreen::onInitialize.Subscribe<&Reporter::Initialize>(this); }
    void OnDestroy() override { LoadingScreen::onInitialize.Unsubscribe<&Reporter::Initialize>(this); }

    void Initialize() {
        ++initializeCalls;
        // Without this the object would go with the start-up scene, and the tests that look for it
        // or call Report() after the menu opens would fail.
        engine().DontDestroyOnLoad(gameObject());
        if (reportAtOnce) Report();
        // The reporter leaves the event while the event is still being raised, so the event has to
        // cope with removal during delivery.
        if (unsubscribe) LoadingScreen::onInitialize.Unsubscribe<&Reporter::Initialize>(this);
    }
    // As an online service does from its callback: only when the loading screen is still there.
    void Report() {
        // Looked up on each report instead of being kept, because the screen disappears with the
        // start-up scene.
        LoadingScreen* screen = LoadingScreen::Find();
        if (!screen) return;
        screen->AddProgress(source);
        // Read after AddProgress, so it holds the percentage that this report produced.
        if (seen && screen->loadingText) seen->push_back(screen->loadingText->text());
    }

    std::string source;
    bool reportAtOnce;
    bool unsubscribe = true;
    int initializeCalls = 0;
    std::vector<std::string>* seen;
};

class LoadingScreenTest : public voltrun::WorldTest {
  protected:
    // Builds a start-up scene with the loading screen and one reporter per source.
    void StartUp(std::vector<std::string> sources, int lateReports = 0) {
        // The builder runs in a later frame step, so it copies the source names and the late
        // count. The fixture's pointers are filled in at that point and not before.
        world().scenes().Register(0, "Start-up", [this, sources, lateReports](engine::Engine& w) {
            engine::GameObject& root = w.CreateObject("Loading Screen");
            root.SetTag(std::string(LoadingScreen::TAG));
            image = &w.CreateObject("Bar", &root.transform()).AddComponent<engine::Image>();
            text = &w.CreateObject("Percentage", &root.transform()).AddComponent<engine::Text>();
            screen = &root.AddComponent<LoadingScreen>();
            screen->mainMenuIndex = 1;
            // Sets how many reports make up the whole: with six sources each one is worth a sixth.
            screen->numLoadingComponents = static_cast<int>(sources.size());
            screen->loadingImage = image;
            screen->loadingText = text;
            reporters.clear();
            for (std::size_t i = 0; i < sources.size(); ++i) {
                // Late reporters are counted from the end. With six sources and one late, indices
                // 0 to 4 report at once and index 5 waits for the test.
                const bool atOnce = i + static_cast<std::size_t>(lateReports) < sources.size();
                reporters.push_back(&w.CreateObject(sources[i]).AddComponent<Reporter>(sources[i], atOnce, &texts));
            }
        });
        world().scenes().Register(1, "Main Menu", [](engine::Engine& w) { w.CreateObject("Menu"); });
        world().LoadScene(0);
        tw.Step(); // the scene is built at the end of this frame
        ASSERT_EQ(world().activeSceneIndex(), 0);
    }

    LoadingScreen* screen = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    std::vector<Reporter*> reporters;
    std::vector<std::string> texts;
};

// The order matters: it is the order of creation, and so of the reports and percentages.
const std::vector<std::string> SIX = {"Game Manager", "Audio Manager", "Player Data", "Firebase", "Google", "Facebook"};

} // namespace

TEST_F(LoadingScreenTest, ManagersInitialiseOnTheFirstFrameStepNotBefore) {
    StartUp(SIX);
    // The frame that builds the scene must not raise the signal yet; that is left to the next
    // step.
    for (Reporter* r : reporters) EXPECT_EQ(r->initializeCalls, 0);
    EXPECT_FALSE(screen->IsLoading());
    tw.Step();
    for (Reporter* r : reporters) EXPECT_EQ(r->initializeCalls, 1);
    EXPECT_TRUE(screen->IsLoading());
    ASSERT_NE(screen->AsyncLoad(), nullptr);
}

TEST_F(LoadingScreenTest, TheStartSignalIsRaisedOnce) {
    StartUp(SIX, 1);
    reporters[0]->unsubscribe = false; // stays subscribed: a second raise would reach it
    tw.Step(30);
    EXPECT_EQ(reporters[0]->initializeCalls, 1);
}

TEST_F(LoadingScreenTest, SixReportsInTheFirstFrameFillTheBarAndOpenTheMenu) {
    StartUp(SIX);
    tw.Step();
    // The text cuts off the fraction instead of rounding: one sixth is 16.67 and shows as 16%,
    // four sixths are 66.67 and show as 66%. The log line keeps the fraction.
    EXPECT_EQ(texts, (std::vector<std::string>{"16%", "33%", "50%", "66%", "83%", "100%"}));
    EXPECT_TRUE(log().Contains("Game Manager loaded, Total Progress: 16.66667"));
    EXPECT_TRUE(log().Contains("Facebook loaded, Total Progress: 100"));
    EXPECT_FLOAT_EQ(screen->TotalProgress(), 1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    tw.Step(10);
    EXPECT_EQ(world().activeSceneIndex(), 1);
    // Only the objects marked to survive are left of the start-up scene.
    EXPECT_EQ(LoadingScreen::Find(), nullptr);
    for (const std::string& name : SIX) EXPECT_NE(world().Find(name), nullptr) << name;
    EXPECT_NE(world().Find("Menu"), nullptr);
}

TEST_F(LoadingScreenTest, TheScreenWaitsForTheLastReport) {
    StartUp(SIX, 1);
    // Far more frames than the load needs, so the missing sixth report is what holds the menu
    // back. Five of six gives 83%.
    tw.Step(120);
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_EQ(text->text(), "83%");
    EXPECT_FALSE(screen->AsyncLoad()->allowSceneActivation);
    // The background load has gone as far as it can while activation is held.
    EXPECT_GE(screen->AsyncLoad()->progress(), 0.9f);

    reporters.back()->Report();
    EXPECT_EQ(text->text(), "100%");
    tw.Step(2);
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(LoadingScreenTest, AReportAfterTheMenuIsActiveIsSkipped) {
    StartUp({"Game Manager", "Audio Manager", "Player Data"});
    tw.Step(10);
    ASSERT_EQ(world().activeSceneIndex(), 1);
    log().Clear();
    Reporter* late = reporters.back();
    // The reporter survived the scene change, so the pointer is still valid. Report() finds no
    // screen and returns before AddProgress, which is why the log stays empty.
    late->Report();
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log().entries().empty());
}

TEST_F(LoadingScreenTest, ThreeSourcesPassTheThresholdOnlyWithTheLast) {
    StartUp({"Game Manager", "Audio Manager", "Player Data"}, 1);
    tw.Step(60);
    // Two of three reports are 66.67 percent, cut to 66%.
    EXPECT_EQ(text->text(), "66%");
    EXPECT_EQ(world().activeSceneIndex(), 0);
    reporters.back()->Report();
    EXPECT_EQ(text->text(), "100%");
    tw.Step(2);
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

// The managers initialise in the creation order of their objects; the audio manager takes the game manager's
// instance, so it has one only when the game manager comes first.
TEST_F(LoadingScreenTest, ManagersInitialiseInTheCreationOrderOfTheirObjects) {
    for (const bool gameManagerFirst : {true, false}) {
        tw.Restart(); // a fresh run: statics reset
        log().Clear();
        voltrun::TestWorld& run = tw;
        engine::GameObject& root = run->CreateObject("Loading Screen");
        root.SetTag(std::string(LoadingScreen::TAG));
        // This screen gets no image or text, so progress is checked through the log instead.
        LoadingScreen& loading = root.AddComponent<LoadingScreen>();
        // Two expected reports make each worth 50 percent.
        loading.numLoadingComponents = 2;
        run->scenes().Register(1, "Main Menu", [](engine::Engine&) {});
        AudioManager* audio = nullptr;
        GameManager* game = nullptr;
        if (gameManagerFirst) {
            game = &run->CreateObject("Game Manager").AddComponent<GameManager>();
            audio = &run->CreateObject("Audio Manager").AddComponent<AudioManager>();
        } else {
            audio = &run->CreateObject("Audio Manager").AddComponent<AudioManager>();
            game = &run->CreateObject("Game Manager").AddComponent<GameManager>();
        }
        run.Step();
        const std::vector<std::string> lines = run.log().Texts();
        std::vector<std::string> reports;
        // The managers write other lines as well, such as the game manager's greeting, so just the
        // progress lines are kept.
        for (const std::string& line : lines)
            if (line.find(" loaded, Total Progress: ") != std::string::npos) reports.push_back(line);
        ASSERT_EQ(reports.size(), 2u);
        if (gameManagerFirst) {
            EXPECT_EQ(reports[0], "Game Manager loaded, Total Progress: 50");
            EXPECT_EQ(reports[1], "Audio Manager loaded, Total Progress: 100");
            EXPECT_EQ(audio->gameManager, game);
        } else {
            EXPECT_EQ(reports[0], "Audio Manager loaded, Total Progress: 50");
            // The audio manager ran before the game manager had set its instance, so it took null,
            // yet its report still counts.
            EXPECT_EQ(audio->gameManager, nullptr);
        }
    }
}
