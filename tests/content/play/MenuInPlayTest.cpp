// The real main menu, headless, as a player goes in and out of its screens.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiModule.h"
#include "game/levels/LevelWinType.h"
#include "game/progress/PlayerData.h"
#include "game/shell/AudioManager.h"
#include "game/progress/SaveRecordCodec.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/ui/CustomizeButtonOptions.h"
#include "game/ui/LevelButton.h"
#include "game/ui/SkinInfoPanel.h"
#include "game/ui/SurvivalLevelSelect.h"
#include "game/ui/WeaponInfoPanel.h"
#include "sdk/AnalyticsNames.h"
#include "sdk/LocalGameServices.h"
#include "sdk/Services.h"
#include "tests/support/TestWorld.h"

namespace voltrun {
namespace {

// Runs the game from its first scene into the menu, then opens screens by tapping named objects
// and judges the outcome by the objects' state, the analytics log or the settings file. Menu()
// must come first in a test, because Tap, Back and First act on the scene it loads. The notice and
// slider suites build on this fixture and add a parameter, so that one test body covers several
// notices or several ways of ending a drag. An action and the check that depends on it are
// separated by steps of the one shared world.
class MenuInPlayTest : public WorldTest {
  protected:
    content::GameModules modules{world()};

    /// The main menu of a new player who has not signed in to the game services.
    void Menu() {
        // Set before the modules are registered and the first scene is loaded, so that start-up
        // code which reads the choice already finds it.
        world().settings().SetInt(GooglePlayManager::USE_GOOGLE, 0);
        content::RegisterAll(world());
        world().LoadScene(0);
        // Scene 0 moves on to scene 1 without any input. The wait is bounded and its result is not
        // used: the assertion that follows tells arrival from running out.
        tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 900);
        ASSERT_EQ(world().activeSceneIndex(), 1);
        tw.Step(5);
    }
    // The tap goes in as a screen position, the centre of the object's rectangle, not as a call on
    // the button, so the named object needs a RectTransform. A failed ASSERT in a helper leaves
    // just the helper; the calling test goes on, and its later failures may be echoes of the
    // first.
    void Tap(const char* name) {
        engine::GameObject* o = world().Find(name);
        ASSERT_NE(o, nullptr) << name;
        modules.ui().Tap(o->GetComponent<engine::RectTransform>()->screenRect().center());
        tw.Step(2);
    }
    // The steps give the menu time to act on the scripted press before the caller looks at the
    // screen.
    void Back() {
        modules.input().scripted().TapBack();
        tw.Step(3);
    }
    // Gives null when the world has no such component. With several, the result depends on the
    // order in which FindComponents lists them.
    template <class T> T* First() {
        std::vector<T*> all;
        world().FindComponents(all);
        return all.empty() ? nullptr : all.front();
    }
};

// One row of the notice suite. The name becomes the suffix of the test's name, so it must be
// unique in the list and hold letters, digits or underscores. The screen button is tapped twice,
// for the first visit and for the return.
struct NoticeCase {
    const char* name;
    const char* screenButton;
    /// Brings the notice up on the open screen and returns it.
    std::function<engine::GameObject*(engine::Engine&)> raise;
};

// WithParamInterface is mixed in because the fixture already brings testing::Test; TestWithParam
// would add a second copy of that base.
class MenuNoticeTest : public MenuInPlayTest, public ::testing::WithParamInterface<NoticeCase> {};

// The same lookup as the fixture's First, free-standing because the raise functions receive the
// engine and have no fixture to call.
template <class T> T* FirstOf(engine::Engine& world) {
    std::vector<T*> all;
    world.FindComponents(all);
    return all.empty() ? nullptr : all.front();
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// NoticeCase. A case then prints as its name instead of as raw bytes.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

// A notice shows for 1.5 s. Leaving its screen within that time and coming back finds the notice gone, and it does
// not come back later either.
TEST_P(MenuNoticeTest, ANoticeDoesNotOutstayItsScreen) {
    Menu();
    const NoticeCase& c = GetParam();
    Tap(c.screenButton);
    // The pointer is kept while the screen is left and reopened, so the later checks look at the
    // same object. Null means that the page, its button or the notice itself was not there.
    engine::GameObject* notice = c.raise(world());
    ASSERT_NE(notice, nullptr);
    tw.Step();
    // Without this check the test would also pass for a notice that never appeared.
    ASSERT_TRUE(notice->activeInHierarchy()) << "the notice did not come up";
    Back();
    ASSERT_TRUE(world().Find("Home Screen") != nullptr);
    Tap(c.screenButton);
    // Six frames have passed since the notice was seen to be raised: one step, three in Back and
    // two in Tap. At 60 frames a second that is 0.1 s of the 1.5 s, so a notice that merely ran
    // out its time would still be up here.
    EXPECT_FALSE(notice->activeInHierarchy()) << "the notice was still up when its screen opened again";
    // Two seconds outlast the 1.5 s, so a showing that was put off or taken up again by the return
    // has had time to appear.
    tw.Simulate(2.0f);
    EXPECT_FALSE(notice->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuNoticeTest,
                         ::testing::Values(NoticeCase{"SignedOut", "Survival Button",
                                                      [](engine::Engine& w) -> engine::GameObject* {
                                                          // Menu() leaves the player signed out, and in that
                                                          // state the leaderboard button answers with this
                                                          // panel.
                                                          auto* page = FirstOf<Main_Menu::SurvivalLevelSelect>(w);
                                                          if (!page || !page->leaderBoardButton) return nullptr;
                                                          page->leaderBoardButton->Click();
                                                          return page->signedOutPanel;
                                                      }},
                                           NoticeCase{"WeaponUpgrade", "Customise Button",
                                                      [](engine::Engine& w) -> engine::GameObject* {
                                                          // Whichever weapon is listed first will do, since
                                                          // the button and the notice are taken from the same
                                                          // panel.
                                                          auto* panel = FirstOf<::WeaponInfoPanel>(w);
                                                          if (!panel || !panel->fireRateUpgradeButton) return nullptr;
                                                          panel->fireRateUpgradeButton->Click();
                                                          return panel->upgradePanel;
                                                      }},
                                           NoticeCase{"HealthUpgrade", "Customise Button",
                                                      [](engine::Engine& w) -> engine::GameObject* {
                                                          auto* options = FirstOf<::CustomizeButtonOptions>(w);
                                                          if (!options || !options->healthUpgradeButton) return nullptr;
                                                          options->healthUpgradeButton->Click();
                                                          return options->upgradeResponsePanel;
                                                      }},
                                           NoticeCase{"Skin", "Customise Button",
                                                      [](engine::Engine& w) -> engine::GameObject* {
                                                          std::vector<::SkinInfoPanel*> skins;
                                                          w.FindComponents(skins);
                                                          // The last skin is locked for a new player: the second
                                                          // selection in a row asks for points.
                                                          ::SkinInfoPanel* skin =
                                                              skins.empty() ? nullptr : skins.back();
                                                          if (!skin || !skin->skinButton) return nullptr;
                                                          skin->skinButton->Click();
                                                          skin->skinButton->Click();
                                                          return skin->upgradePanel;
                                                      }}),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// The select-content events of the analytics log, as "parameter=value".
std::vector<std::string> SelectedContent(const std::filesystem::path& log) {
    std::vector<std::string> out;
    // A log that does not exist yet gives an empty result, since the reading loop ends at once.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        // The last argument turns exceptions off: a line that is not valid JSON becomes a
        // discarded value, fails is_object() and is skipped.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        // is_object() has to be tested first, because value() throws on anything that is not an
        // object.
        if (!event.is_object() || event.value("name", "") != sdk::AnalyticsNames::EVENT_SELECT_CONTENT) continue;
        if (!event.contains("params") || !event["params"].is_object()) continue;
        // Each parameter gives one entry. A string is taken without its quotes, so Weapon_Equip
        // with "Blaster" gives Weapon_Equip=Blaster; other values go through dump(), so 5 gives
        // =5. Within one event the parameters come in key order, while the events keep the order
        // of the file.
        for (const auto& [key, value] : event["params"].items())
            out.push_back(key + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
    }
    return out;
}

// Equipping a weapon, buying a weapon step and buying a health step on the customisation screen each reach the
// analytics log with what was chosen.
TEST_F(MenuInPlayTest, TheCustomisationScreenReportsEquipsAndUpgrades) {
    Menu();
    // The limit is ten seconds of real time, not a number of frames, since headless frames can
    // pass much faster than the time they stand for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!FirebaseManager::IsReady() && std::chrono::steady_clock::now() < deadline) tw.Step();
    ASSERT_TRUE(FirebaseManager::IsReady()) << "the analytics check never answered";
    // Points for the two purchases below, granted before the screen opens so that it opens with
    // them in place.
    PlayerData::instance->data().upgradesAvailable = 2;
    Tap("Customise Button");
    WeaponInfoPanel* blaster = nullptr;
    std::vector<WeaponInfoPanel*> weapons;
    world().FindComponents(weapons);
    // Picked by its weapon and not by its place in the list, because the expected events name the
    // Blaster.
    for (WeaponInfoPanel* w : weapons)
        if (w->weaponName == WeaponName::Blaster) blaster = w;
    auto* options = First<CustomizeButtonOptions>();
    ASSERT_TRUE(blaster && options);
    // Entries logged before the clicks are counted here and cut off later, so that the comparison
    // covers what the clicks add.
    const std::size_t before = SelectedContent(tw.dataDir() / "analytics.jsonl").size();

    blaster->rightWeaponButton->Click();
    blaster->fireRateUpgradeButton->Click();
    options->healthUpgradeButton->Click();
    tw.Step(3);
    std::vector<std::string> events = SelectedContent(tw.dataDir() / "analytics.jsonl");
    // Relies on the log being appended to: with 4 entries before and 7 now, the first 4 are
    // dropped and the 3 new ones remain.
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before));
    // Read after the purchase, so the event must carry the health value that the step led to.
    const std::string health = std::to_string(PlayerData::instance->GetHealthValue());
    // Comparing whole lists checks the order and the number as well: a repeated or an additional
    // event fails the test.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Weapon_Equip=Blaster", "Weapon_Upgrade=Blaster", "Health_Upgrade=" + health}));
}

// A sign-in from the menu brings a newer cloud copy of the progress: the level buttons on the open Classic screen
// show its locks and medals at once.
TEST_F(MenuInPlayTest, LevelButtonsFollowANewerCopyBroughtByASignIn) {
    Menu();
    Tap("Classic Button");
    std::vector<Main_Menu::LevelButton*> buttons;
    world().FindComponents(buttons);
    Main_Menu::LevelButton* played = nullptr; // open for a new player, never won
    Main_Menu::LevelButton* locked = nullptr;
    for (Main_Menu::LevelButton* b : buttons) {
        if (b->levelIndex != 0) continue;
        if (b->levelVariantIndex == 2) played = b;
        if (b->levelVariantIndex == 3) locked = b;
    }
    ASSERT_TRUE(played && locked);
    // The starting state is pinned down here; otherwise the final checks could pass although
    // nothing had changed.
    ASSERT_FALSE(played->lockedPanel->activeSelf());
    ASSERT_FALSE(played->goldStarPanel->activeSelf());
    ASSERT_TRUE(locked->lockedPanel->activeSelf());

    // Another device has won variant 2 with gold and opened variant 3.
    PlayerData& progress = *PlayerData::instance;
    DataObject newer = progress.data();
    // The age is what puts the copy ahead of the local progress: a local 3 becomes 13 in the copy.
    newer.saveAge += 10;
    // The level comes first and the variant second, so these two entries belong to the two buttons
    // picked above.
    newer.levelWinTypes->at(0, 2) = static_cast<std::int32_t>(LevelWinType::Gold);
    newer.levelsUnlocked->at(0, 3) = 1;
    // The test plays the other device itself: it signs in, opens the save, commits the newer
    // record and signs out. The answers come through callbacks, so the world is stepped until each
    // has arrived before the next call relies on it.
    sdk::LocalGameServices& games = *modules.services().localGameServices();
    std::optional<sdk::SignInStatus> signedIn;
    ASSERT_TRUE(games.Activate({}).ok());
    ASSERT_TRUE(games.Authenticate([&](sdk::SignInStatus s) { signedIn = s; }).ok());
    ASSERT_TRUE(tw.StepUntil([&] { return signedIn.has_value(); }, 5.0f));
    std::optional<sdk::SavedGameMetadata> opened;
    ASSERT_TRUE(games
                    .OpenWithAutomaticConflictResolution(
                        progress.config().googleSaveFileName, sdk::DataSource::ReadCacheOrNetwork,
                        sdk::ConflictResolutionStrategy::UseOriginal,
                        [&](sdk::SavedGameRequestStatus, const sdk::SavedGameMetadata& m) { opened = m; })
                    .ok());
    ASSERT_TRUE(tw.StepUntil([&] { return opened.has_value(); }, 5.0f));
    bool committed = false;
    // The file name and the library name come from the game's own configuration, so the record is
    // stored and encoded under the names the game uses.
    games.CommitUpdate(*opened, {}, SaveRecordCodec::Encode(newer, progress.config().libraryName),
                       [&](sdk::SavedGameRequestStatus, const sdk::SavedGameMetadata&) { committed = true; });
    ASSERT_TRUE(tw.StepUntil([&] { return committed; }, 5.0f));
    // Signed out again so that the sign-in below starts from a signed-out player.
    games.SignOut();
    tw.Step();

    GooglePlayManager::instance->SignIn();
    // Waiting on the progress and not on the buttons keeps two failures apart: the copy was not
    // taken, or it was taken and the buttons did not follow.
    ASSERT_TRUE(tw.StepUntil([&] { return progress.GetLevelWinType(0, 2) == LevelWinType::Gold; }, 15.0f))
        << "the newer copy was not taken";
    tw.Step();
    EXPECT_TRUE(played->goldStarPanel->activeSelf());
    EXPECT_FALSE(locked->lockedPanel->activeSelf());
    EXPECT_TRUE(locked->button->interactable());
}

/// How a drag of a settings slider ends.
enum class DragEnd { LetGo, ScreenLeft, GameQuit };

class SliderDragTest : public MenuInPlayTest, public ::testing::WithParamInterface<DragEnd> {
  protected:
    /// The settings file as it is on the disk now.
    std::string Stored() {
        // The file is read afresh on each call; if it cannot be opened the text is empty.
        std::ifstream in(tw.configDir() / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Every durable write of the settings costs milliseconds; a dragged volume slider changes its setting every
// frame. The mixer follows each frame of the drag, and the file is written once, when the drag ends: let go,
// the screen left with the slider still held, or the game quit in the middle of it.
TEST_P(SliderDragTest, ADraggedVolumeIsHeardAtOnceAndWrittenOnceWhenTheDragEnds) {
    Menu();
    Tap("Settings Button");
    engine::GameObject* slider = world().Find("MUSIC Slider");
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(AudioManager::instance, nullptr);
    engine::AudioMixer* mixer = AudioManager::instance->musicAudioMixer;
    ASSERT_NE(mixer, nullptr);
    const engine::UiRect track = slider->GetComponent<engine::RectTransform>()->screenRect();
    // Turns a share of the track into a screen point at mid-height: on a track from x = 100 with
    // width 200, a share of 0.2 is x = 140.
    const auto at = [&](float share) {
        return engine::Vec2(track.x + track.width * share, track.y + track.height * 0.5f);
    };

    // Each frame's volume differs, so each write of the file leaves a text not seen before.
    std::vector<std::string> seen{Stored()};
    // The list starts with the text from before the drag, so its size is one more than the number
    // of changes noticed.
    const auto look = [&] {
        if (Stored() != seen.back()) seen.push_back(Stored());
    };
    std::vector<float> heard;
    modules.ui().PointerDown(engine::PointerEventData::MOUSE_ID, at(0.2f));
    // Each pass steps first and moves the pointer last, so a reading belongs to the move before
    // it: the first is taken at 0.2, the thirtieth at 0.78. The last move, to 0.8, has no step
    // after it in the loop.
    for (int frame = 1; frame <= 30; ++frame) {
        tw.Step();
        look();
        float volume = 0.0f;
        ASSERT_TRUE(mixer->GetFloat(AudioManager::MUSIC_VOLUME_KEY, volume));
        heard.push_back(volume);
        modules.ui().PointerMove(engine::PointerEventData::MOUSE_ID, at(0.2f + 0.02f * static_cast<float>(frame)));
    }
    EXPECT_EQ(seen.size(), 1u) << "written during the drag:\n" << seen.back();
    // A strict rise is asked for: a mixer that skipped a frame would show two equal neighbours.
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_GT(heard[i], heard[i - 1]) << "frame " << i;
    // Taken before the drag is ended, so that the file is compared with what the drag itself
    // chose.
    const float chosen = world().settings().GetFloat(AudioManager::MUSIC_VOLUME_KEY);

    switch (GetParam()) {
    // Released at 0.8, where the last move left the pointer, so letting go does not choose another
    // value. In the other two cases the pointer is never released.
    case DragEnd::LetGo: modules.ui().PointerUp(engine::PointerEventData::MOUSE_ID, at(0.8f)); break;
    case DragEnd::ScreenLeft: Back(); break;
    case DragEnd::GameQuit: world().AppQuit(); break;
    }
    tw.Step(3);
    look();
    ASSERT_EQ(seen.size(), 2u) << "one write when the drag ended";
    const nlohmann::json written = nlohmann::json::parse(seen.back());
    // at() throws if the key is missing, which fails the test as well.
    EXPECT_FLOAT_EQ(written.at(std::string(AudioManager::MUSIC_VOLUME_KEY)).get<float>(), chosen);
}

INSTANTIATE_TEST_SUITE_P(Ends, SliderDragTest, ::testing::Values(DragEnd::LetGo, DragEnd::ScreenLeft, DragEnd::GameQuit),
                         [](const ::testing::TestParamInfo<DragEnd>& info) {
                             // The default branch makes every path return a name. A new way of
                             // ending needs a case of its own, or it would share the name
                             // GameQuit, and GoogleTest rejects duplicate names.
                             switch (info.param) {
                             case DragEnd::LetGo: return std::string("LetGo");
                             case DragEnd::ScreenLeft: return std::string("ScreenLeft");
                             default: return std::string("GameQuit");
                             }
                         });

} // namespace
} // namespace voltrun
