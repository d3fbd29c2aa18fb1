#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "content/LaunchLevelOption.h"
#include "content/SoundLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/RunInfo.h"
#include "engine/ui/Button.h"
#include "game/progress/PlayerData.h"
#include "game/services/AdsManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/Services.h"
#include "tests/support/TestWorld.h"

namespace {

class StartupTest : public voltrun::WorldTest {
  protected:
    void SetUp() override {
        world().AddModule(&audio);
        services = std::make_unique<sdk::Services>(world());
        content::RegisterAll(world());
    }
    void TearDown() override {
        // The managers leave the services before these go.
        world().DestroyAllObjects();
        services.reset();
        // The module is a member of this fixture and is destroyed before the base class that holds
        // the world, so the world has to let go of it here.
        world().RemoveModule(&audio);
    }

    // The online services answer their sign-ins a frame or more later.
    void StartGame() {
        world().LoadScene(0);
        tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 600);
        ASSERT_EQ(world().activeSceneIndex(), 1);
        tw.Step();
    }
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const std::string& line : tw.log().Texts())
            if (line.find(" loaded, Total Progress: ") != std::string::npos) out.push_back(line);
        return out;
    }
    engine::Button* FindButton(const char* name) {
        engine::GameObject* o = world().Find(name);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }

    engine::AudioModule audio;
    std::unique_ptr<sdk::Services> services;
};

} // namespace

TEST_F(StartupTest, TheManagersStartInOrderAndTheMenuFollows) {
    StartGame();
    const std::vector<std::string> reports = Reports();
    // Six sources each add a sixth of 100, so the totals run 16.66667, 33.33334 and so on up to
    // 100, the last digits being float rounding. The count is asserted first because reports[5] is
    // read below.
    ASSERT_EQ(reports.size(), 6u);
    // The first two come from the start-up frame itself; the online sources answer later, in no fixed order.
    EXPECT_EQ(reports[0], "Game Manager loaded, Total Progress: 16.66667");
    EXPECT_EQ(reports[1], "Audio Manager loaded, Total Progress: 33.33334");
    // Only the end of the line is compared, because which source finishes last is not fixed.
    // Taking three characters off is within range, as a line in this list contains the much longer
    // progress text.
    EXPECT_EQ(reports[5].substr(reports[5].size() - 3), "100");
    for (const char* source : {"Player Data", "Firebase", "Google", "Facebook"}) {
        int count = 0;
        // Counts by the start of the line, so a source that reported twice is caught as well as
        // one that stayed silent.
        for (const std::string& line : reports) count += line.starts_with(std::string(source) + " loaded") ? 1 : 0;
        EXPECT_EQ(count, 1) << source;
    }
    EXPECT_NE(GooglePlayManager::instance, nullptr);
    EXPECT_NE(FirebaseManager::instance, nullptr);
    EXPECT_NE(FacebookManager::instance, nullptr);
    EXPECT_NE(AdsManager::instance, nullptr);
    EXPECT_TRUE(log().Contains("Hello"));
    ASSERT_NE(GameManager::instance, nullptr);
    ASSERT_NE(AudioManager::instance, nullptr);
    ASSERT_NE(PlayerData::instance, nullptr);
    EXPECT_EQ(AudioManager::instance->gameManager, GameManager::instance);
    EXPECT_TRUE(PlayerData::instance->hasData());
    EXPECT_EQ(LoadingScreen::Find(), nullptr);
    EXPECT_EQ(world().Find("Loading Screen"), nullptr);
    EXPECT_NE(world().Find("Main Menu"), nullptr);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(StartupTest, TheAudioManagerHasMusicForEveryLevelAndASoundForEveryType) {
    StartGame();
    const AudioManager& am = *AudioManager::instance;
    // Equal sizes let the loop use one index for a level's data and for its audio.
    ASSERT_EQ(am.levelAudioData.size(), GameManager::instance->levelData.size());
    for (std::size_t i = 0; i < am.levelAudioData.size(); ++i) {
        ASSERT_NE(am.levelAudioData[i].classicLevelAudioSource, nullptr);
        EXPECT_NE(am.levelAudioData[i].classicLevelAudioSource->clip(), nullptr);
        EXPECT_TRUE(am.levelAudioData[i].classicLevelAudioSource->loop());
        // A level has a survival version only when its scene index lies below NO_SCENE_INDEX. The
        // source must exist exactly in that case, so a superfluous one fails as well as a missing
        // one.
        const bool survival = GameManager::instance->levelData[i].survivalLevelSceneIndex < GameManager::NO_SCENE_INDEX;
        EXPECT_EQ(am.levelAudioData[i].survivalLevelAudioSource != nullptr, survival) << i;
    }
    EXPECT_EQ(am.playerAudioData.size(), 8u);
    EXPECT_EQ(am.zombieAudioData.size(), 4u);
    // The rows stand in the order of the sound types: playing PlayerAudioType::Jump below must
    // start the source in row 7.
    EXPECT_EQ(am.playerAudioData[7].name, "Jump");
    ASSERT_NE(am.musicAudioMixer, nullptr);
    EXPECT_EQ(am.musicAudioMixer, audio.FindMixer("Music"));
    float volume = 1.0f;
    // Only the presence of the mixer parameter is checked; the value it returns is not.
    EXPECT_TRUE(am.sfxAudioMixer->GetFloat("SFX Volume", volume));

    AudioManager::instance->PlayLevelMusic(); // the current level: classic level 0
    tw.Step(5);
    EXPECT_TRUE(am.levelAudioData[0].classicLevelAudioSource->isPlaying());
    AudioManager::instance->PlayPlayerAudio(AudioManager::PlayerAudioType::Jump);
    tw.Step();
    EXPECT_TRUE(am.playerAudioData[7].audioSource->isPlaying());
}

// Without a sound device nothing is heard, so no music is synthesised: the loops keep only their length.
TEST_F(StartupTest, WithoutASoundDeviceTheMusicIsNeverSynthesised) {
    StartGame();
    const AudioManager& am = *AudioManager::instance;
    std::vector<const engine::AudioClip*> music;
    for (const AudioManager::LevelAudioData& level : am.levelAudioData) {
        music.push_back(level.classicLevelAudioSource->clip());
        if (level.survivalLevelAudioSource) music.push_back(level.survivalLevelAudioSource->clip());
    }
    const engine::GameObject* menu = world().Find("Menu Music");
    ASSERT_NE(menu, nullptr);
    const engine::AudioSource* menuSource = menu->GetComponent<engine::AudioSource>();
    ASSERT_NE(menuSource, nullptr);
    EXPECT_TRUE(menuSource->isPlaying());
    music.push_back(menuSource->clip());
    for (const engine::AudioClip* clip : music) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 10.0f) << clip->name();
        EXPECT_FALSE(clip->prepared()) << clip->name();
    }
}

// The effects are another matter: their length is only known once made, so each is made at start-up, not in the
// middle of the fight that first plays it; on a thread of its own, so that the menu does not wait for them.
TEST_F(StartupTest, WithoutASoundDeviceEveryEffectIsMadeAtStartUpOnAThreadOfItsOwn) {
    world().LoadScene(0);
    tw.Step(2);
    ASSERT_NE(AudioManager::instance, nullptr);
    const AudioManager& am = *AudioManager::instance;
    std::vector<const engine::AudioSource*> effects;
    for (const AudioManager::PlayerAudioData& d : am.playerAudioData) effects.push_back(d.audioSource);
    for (const AudioManager::ZombieAudioData& d : am.zombieAudioData) effects.push_back(d.audioSource);
    ASSERT_EQ(effects.size(), 12u);
    for (const engine::AudioSource* source : effects) {
        ASSERT_NE(source->clip(), nullptr);
        EXPECT_TRUE(source->clip()->prepared() || source->clip()->madeElsewhere()) << source->clip()->name();
    }
    content::SoundLibrary::WaitForBackground();
    for (const engine::AudioSource* source : effects) EXPECT_TRUE(source->clip()->prepared()) << source->clip()->name();
}

// The local player profile answers its sign-in at once, so the menu follows the start-up within a few frames; a
// slow sign-in holds the loading screen with the sign-in's two reports missing until it answers.
TEST_F(StartupTest, TheLoadingScreenWaitsForTheSignInAndOnlyForAsLongAsItTakes) {
    world().LoadScene(0);
    // Frames a little apart: the analytics check answers from a thread of its own, on the wall clock.
    int frames = 0;
    tw.StepUntilReal([&] { return world().activeSceneIndex() == 1 || ++frames >= 600; }, 30.0);
    EXPECT_LT(frames, 10) << "frames on the loading screen";
}

TEST_F(StartupTest, ASlowSignInHoldsTheLoadingScreenUntilItAnswers) {
    ASSERT_EQ(services->ApplyFaults("gpgs=late-signin:2"), "");
    world().LoadScene(0);
    tw.Simulate(1.9f);
    // The analytics check answers from a thread of its own, in real time however fast the frames ran: its answer
    // is let in without the game's clock moving on.
    for (int i = 0; i < 1000 && Reports().size() < 4; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world().mainThreadTasks().RunAll();
    }
    EXPECT_EQ(world().activeSceneIndex(), 0);
    EXPECT_NE(LoadingScreen::Find(), nullptr);
    EXPECT_EQ(Reports().size(), 4u) << "Google and Player Data wait for the sign-in";
    for (int i = 0; i < 60 && world().activeSceneIndex() != 1; ++i) tw.Step();
    EXPECT_EQ(world().activeSceneIndex(), 1);
    EXPECT_EQ(Reports().size(), 6u);
}

TEST_F(StartupTest, TheMenuButtonsStartTheFirstLevels) {
    StartGame();
    // The home screen's buttons open the selections; their pages start the levels.
    FindButton("Classic Button")->Click();
    tw.Step();
    FindButton("Back Button")->Click();
    FindButton("Survival Button")->Click();
    tw.Step();
    FindButton("Arena 1 Play Button")->Click();
    // No frame is stepped after the click, so the choice is read at once and the menu is still
    // there for the second choice below.
    EXPECT_EQ(GameManager::instance->CurrLevelType(), LevelType::Survival);
    EXPECT_EQ(GameManager::instance->CurrLevelIndex(), 0);
    FindButton("Back Button")->Click();
    FindButton("Classic Button")->Click();
    FindButton("Level 1 Stage 1 Button")->Click();
    EXPECT_EQ(GameManager::instance->CurrLevelType(), LevelType::Classic);
    EXPECT_EQ(GameManager::instance->CurrLevelIndex(), 0);
    EXPECT_EQ(GameManager::instance->CurrLevelVariantIndex(), 0);
}

TEST_F(StartupTest, TheLevelOptionGoesStraightToItsLevelOnce) {
    // Has to be set before the start, because the option is acted on during it. The number counts
    // from zero: the "Arena 1" button gives index 0, so 3 is the fourth arena.
    engine::RunInfo::SetOption("level", "survival:3");
    StartGame();
    EXPECT_EQ(GameManager::instance->CurrLevelType(), LevelType::Survival);
    EXPECT_EQ(GameManager::instance->CurrLevelIndex(), 3);
}

TEST(LaunchLevelOption, ReadsTheTwoLevelSpellings) {
    using content::LaunchLevelOption;
    // A classic level takes two numbers, level and variant, and a survival level takes one.
    // "tutorial" is a short form of classic level 0, variant 0.
    const auto classic = LaunchLevelOption::Parse("classic:2:5");
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->type, LevelType::Classic);
    EXPECT_EQ(classic->levelIndex, 2);
    EXPECT_EQ(classic->variantIndex, 5);
    const auto survival = LaunchLevelOption::Parse("survival:1");
    ASSERT_TRUE(survival);
    EXPECT_EQ(survival->type, LevelType::Survival);
    EXPECT_EQ(survival->levelIndex, 1);
    const auto tutorial = LaunchLevelOption::Parse("tutorial");
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->type, LevelType::Classic);
    EXPECT_EQ(tutorial->levelIndex, 0);
    EXPECT_EQ(tutorial->variantIndex, 0);
    // The refused spellings include a missing variant, a letter in place of a number, a number
    // left out, one number too many and a negative index.
    for (const char* bad : {"classic:2", "classic:a:1", "survival:", "survival:1:2", "classic:-1:0", ""})
        EXPECT_FALSE(LaunchLevelOption::Parse(bad)) << bad;
}
