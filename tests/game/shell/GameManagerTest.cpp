/*
 * Checks that GameManager stores player choices, applies them to the engine, announces control
 * changes and loads level scenes. The fixture gives the manager known field values, which its
 * getters return until the settings store holds something. Control setters write to the store and
 * then raise a static event with the full set, while display setters act on the world directly.
 * Initialisation waits for the loading screen's event and reapplies the stored display choices.
 * Scene loads take effect on a later step, so those tests step the world before looking at the
 * active scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SystemInfo.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/TestWorld.h"

namespace {

// One notification as a listener received it. OnChanged fills it by position, so the field order
// must match the order used there.
struct ControlSet {
    std::string who;
    float scale, jHeight, jWidth, bDistance;
    bool cLabels;
};

// Both listeners append here, so the order of entries shows the order in which subscribers were
// called. It outlives a single test, which is why SetUp empties it.
std::vector<ControlSet> received;

struct ControlListener {
    std::string name;
    void OnChanged(float scale, float jHeight, float jWidth, float bDistance, bool cLabels) {
        received.push_back({name, scale, jHeight, jWidth, bDistance, cLabels});
    }
};

// Restores the process-wide device facts a test changes.
class SystemInfoGuard {
  public:
    // Keeps a full copy, since Current() hands out the shared object itself. The destructor puts
    // it back even when a failed assertion leaves the test early.
    SystemInfoGuard() : saved_(engine::SystemInfo::Current()) {}
    ~SystemInfoGuard() { engine::SystemInfo::Current() = saved_; }

  private:
    engine::SystemInfo saved_;
};

class GameManagerTest : public voltrun::WorldTest {
  protected:
    void SetUp() override {
        received.clear();
        // Scene 999 exists and 1000 does not, which gives the level table below one valid and one
        // invalid high index.
        for (int i : {0, 1, 2, 3, 999})
            world().scenes().Register(i, "Scene " + std::to_string(i), [](engine::Engine&) {});
        gm = &world().CreateObject("Game Manager").AddComponent<GameManager>();
        // These differ from one another, so a getter or an event argument that mixes up two of
        // them is noticed.
        gm->controlScale = 1.1f;
        gm->joystickHeight = 0.2f;
        gm->joystickWidth = 0.15f;
        gm->buttonDistance = 0.25f;
        gm->controlLabels = true;
        gm->mainMenuSceneIndex = 1;
        // The second number is the classic scene and the third the survival scene. Level 1 can
        // thus be loaded only as survival, and level 2 only as classic.
        gm->levelData = {{0, 2, 3}, {1, 1000, 999}, {2, 999, 1000}};
    }
    // The event is static while the listeners are members of the fixture, so a subscription left
    // behind would point at a destroyed object in the next test. This also runs after tests that
    // subscribed neither listener.
    void TearDown() override {
        GameManager::onControlSettingsChanged.Unsubscribe<&ControlListener::OnChanged>(&first);
        GameManager::onControlSettingsChanged.Unsubscribe<&ControlListener::OnChanged>(&second);
    }
    void Initialize() { LoadingScreen::onInitialize.Raise(); }

    GameManager* gm = nullptr;
    ControlListener first{"first"}, second{"second"};
};

} // namespace

// Adding the component is not enough: instance stays null and blob shadows stay off until the
// event is raised. The manager then drops its subscription, which leaves the event empty.
TEST_F(GameManagerTest, InitialisesOnlyWhenTheLoadingScreenAsks) {
    EXPECT_EQ(GameManager::instance, nullptr);
    EXPECT_FALSE(gm->UseBlobShadow());
    Initialize();
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_TRUE(gm->UseBlobShadow());
    EXPECT_TRUE(log().Contains("Hello"));
    EXPECT_TRUE(gm->gameObject().survivesSceneLoad());
    EXPECT_TRUE(LoadingScreen::onInitialize.empty());
}

TEST_F(GameManagerTest, ASecondManagerReturnsAtOnceAndLeavesTheFirstInCharge) {
    // Both managers are subscribed when the event is raised. The first one added becomes the
    // instance, and the second must stop before it logs its greeting or marks itself to survive.
    GameManager& duplicate = world().CreateObject("Second Game Manager").AddComponent<GameManager>();
    Initialize();
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_EQ(log().Count("Hello"), 1);
    EXPECT_FALSE(duplicate.UseBlobShadow());
    // The duplicate is not a survivor: it goes with the start-up scene, and leaves no dead subscription behind.
    EXPECT_FALSE(duplicate.gameObject().survivesSceneLoad());
    world().Destroy(duplicate.gameObject());
    tw.Step();
    EXPECT_TRUE(LoadingScreen::onInitialize.empty());
}

TEST_F(GameManagerTest, GettersGiveTheFieldDefaultsUntilSomethingIsStored) {
    EXPECT_FLOAT_EQ(gm->GetControlsScale(), 1.1f);
    EXPECT_FLOAT_EQ(gm->GetJoystickHeight(), 0.2f);
    EXPECT_FLOAT_EQ(gm->GetJoystickWidth(), 0.15f);
    EXPECT_FLOAT_EQ(gm->GetButtonDistance(), 0.25f);
    EXPECT_TRUE(gm->CanShowControlLabels());

    // Written behind the manager's back, so the getters must look into the store on each call and
    // not keep a copy.
    world().settings().SetFloat("Control Scale", 0.8f);
    world().settings().SetFloat("Joystick Height", 0.3f);
    world().settings().SetFloat("Joystick Width", 0.05f);
    world().settings().SetFloat("Button Distance", 0.4f);
    world().settings().SetInt("Show Control Labels", 0);
    EXPECT_FLOAT_EQ(gm->GetControlsScale(), 0.8f);
    EXPECT_FLOAT_EQ(gm->GetJoystickHeight(), 0.3f);
    EXPECT_FLOAT_EQ(gm->GetJoystickWidth(), 0.05f);
    EXPECT_FLOAT_EQ(gm->GetButtonDistance(), 0.4f);
    EXPECT_FALSE(gm->CanShowControlLabels());
}

TEST_F(GameManagerTest, OnlyAStoredOneShowsTheLabels) {
    gm->controlLabels = false;
    EXPECT_FALSE(gm->CanShowControlLabels());
    // With the field off, a stored 1 still turns the labels on, so the store outranks the field.
    // Other numbers, 2 and -1 included, count as off.
    for (int stored : {1, 0, 2, -1}) {
        world().settings().SetInt("Show Control Labels", stored);
        EXPECT_EQ(gm->CanShowControlLabels(), stored == 1) << stored;
    }
}

TEST_F(GameManagerTest, EveryChangeSendsTheFullSetToEverySubscriberInOrder) {
    GameManager::onControlSettingsChanged.Subscribe<&ControlListener::OnChanged>(&first);
    GameManager::onControlSettingsChanged.Subscribe<&ControlListener::OnChanged>(&second);
    // A direct write raises no event. The 0.9 still has to appear in the next notification,
    // because the setter sends current values for the whole set and not just its own.
    world().settings().SetFloat("Control Scale", 0.9f);

    gm->SetJoystickWidth(0.3f);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].who, "first");
    EXPECT_EQ(received[1].who, "second");
    for (const ControlSet& s : received) {
        EXPECT_FLOAT_EQ(s.scale, 0.9f);
        EXPECT_FLOAT_EQ(s.jHeight, 0.2f);
        EXPECT_FLOAT_EQ(s.jWidth, 0.3f);
        EXPECT_FLOAT_EQ(s.bDistance, 0.25f);
        EXPECT_TRUE(s.cLabels);
    }
    EXPECT_FLOAT_EQ(world().settings().GetFloat("Joystick Width"), 0.3f);

    received.clear();
    gm->SetShowControlLabels(false);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_FALSE(received[0].cLabels);
    // The -1 default tells a stored 0 apart from a missing key.
    EXPECT_EQ(world().settings().GetInt("Show Control Labels", -1), 0);

    received.clear();
    gm->SetControlsScale(1.3f);
    gm->SetJoystickHeight(0.35f);
    gm->SetButtonDistance(0.1f);
    // Three setters times two listeners make six entries. The last one must carry all three new
    // values together with the 0.3 width set earlier.
    ASSERT_EQ(received.size(), 6u);
    EXPECT_FLOAT_EQ(received[5].scale, 1.3f);
    EXPECT_FLOAT_EQ(received[5].jHeight, 0.35f);
    EXPECT_FLOAT_EQ(received[5].bDistance, 0.1f);
    EXPECT_FLOAT_EQ(received[5].jWidth, 0.3f);
}

TEST_F(GameManagerTest, ThirtyFramesAppliesAtOnceWithoutANotification) {
    GameManager::onControlSettingsChanged.Subscribe<&ControlListener::OnChanged>(&first);
    gm->Set30Fps(true);
    EXPECT_EQ(world().targetFrameRate(), 30);
    EXPECT_TRUE(gm->Get30Fps());
    gm->Set30Fps(false);
    EXPECT_EQ(world().targetFrameRate(), 60);
    EXPECT_FALSE(gm->Get30Fps());
    // The listener was subscribed throughout, so an empty list proves that the frame rate is kept
    // out of the control notifications.
    EXPECT_TRUE(received.empty());
}

TEST_F(GameManagerTest, FrameRateDefaultsToThirtyOnLowShaderLevels) {
    SystemInfoGuard guard;
    struct Case {
        int shaderLevel;
        bool thirty;
    };
    // The default changes between 40 and 45: level 40 still gets thirty frames, level 45 does not.
    for (const Case c : {Case{35, true}, Case{40, true}, Case{45, false}, Case{50, false}}) {
        engine::SystemInfo::Current().graphicsShaderLevel = c.shaderLevel;
        EXPECT_EQ(gm->Get30Fps(), c.thirty) << c.shaderLevel;
    }
    // Nothing is stored here, so initialisation has to apply the device's default to the engine.
    engine::SystemInfo::Current().graphicsShaderLevel = 40;
    Initialize();
    EXPECT_EQ(world().targetFrameRate(), 30);
}

TEST_F(GameManagerTest, InitialisationAppliesTheStoredFrameRate) {
    SystemInfoGuard guard;
    // Level 35 alone would give 30, so the 60 below can only come from the stored 0.
    engine::SystemInfo::Current().graphicsShaderLevel = 35;
    world().settings().SetInt("Use 30 FPS", 0);
    Initialize();
    EXPECT_EQ(world().targetFrameRate(), 60);
}

TEST_F(GameManagerTest, LoadLevelRecordsTheLevelAndLoadsItsScene) {
    const std::string noScene = "Game Manager Error: Scene Index out of range for level type";
    const std::string noLevel = "Game Manager Error: Level Index out of range";
    struct Case {
        LevelType type;
        int level, variant;
        int scene; // -1: nothing loads
        std::string error;
        int currLevel, currVariant; // the current level starts as index 7, variant 5
    };
    // A survival load leaves the variant at 5, while a classic load sets it. Where the scene or
    // level is refused, both numbers stay at 7 and 5. The last row is a type outside the enum,
    // which loads nothing and logs no error.
    const Case cases[] = {
        {LevelType::Survival, 0, GameManager::NO_VARIANT, 3, "", 0, 5},
        {LevelType::Survival, 1, GameManager::NO_VARIANT, 999, "", 1, 5},
        {LevelType::Survival, 2, GameManager::NO_VARIANT, -1, noScene, 7, 5},
        {LevelType::Classic, 0, 4, 2, "", 0, 4},
        {LevelType::Classic, 2, 6, 999, "", 2, 6},
        {LevelType::Classic, 1, 2, -1, noScene, 7, 5},
        {LevelType::Classic, 3, 0, -1, noLevel, 7, 5},
        {LevelType::Survival, -1, 0, -1, noLevel, 7, 5},
        {static_cast<LevelType>(2), 0, 0, -1, "", 7, 5},
    };
    Initialize(); // the manager must survive the scene loads it makes
    for (const Case& c : cases) {
        // Growing the table to eight entries makes index 7 valid for a moment, so each case starts
        // from level 7, variant 5. Cutting it back to three restores the rows from SetUp, because
        // resize leaves existing entries alone.
        gm->levelData.resize(8, {0, 2, 3});
        gm->LoadLevel(LevelType::Classic, 7, 5);
        gm->levelData.resize(3);
        // Finishes the preparatory load, so that it is not counted as the case's own.
        tw.Step();
        log().Clear();
        const int loadsBefore = world().sceneLoadCount();

        gm->LoadLevel(c.type, c.level, c.variant);
        tw.Step();
        const std::string label = std::to_string(static_cast<int>(c.type)) + ":" + std::to_string(c.level);
        // The type is recorded before any check.
        EXPECT_EQ(gm->CurrLevelType(), c.type) << label;
        EXPECT_EQ(gm->CurrLevelIndex(), c.currLevel) << label;
        EXPECT_EQ(gm->CurrLevelVariantIndex(), c.currVariant) << label;
        // Comparing with the count taken before the call also catches a refused level that loads a
        // scene anyway, or a valid one that loads twice.
        EXPECT_EQ(world().sceneLoadCount(), loadsBefore + (c.scene >= 0 ? 1 : 0)) << label;
        if (c.scene >= 0) {
            EXPECT_EQ(world().activeSceneIndex(), c.scene) << label;
        }
        if (c.error.empty()) {
            EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0) << label;
        } else {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.error)) << label;
        }
    }
}

TEST_F(GameManagerTest, LoadMainMenuLoadsTheMenuScene) {
    Initialize();
    gm->mainMenuSceneIndex = 1;
    gm->LoadMainMenu();
    tw.Step();
    EXPECT_EQ(world().activeSceneIndex(), 1);
}

TEST_F(GameManagerTest, SystemInfoListsTheDeviceLineByLine) {
    SystemInfoGuard guard;
    engine::SystemInfo& s = engine::SystemInfo::Current();
    s.deviceModel = "Bench Rig";
    s.deviceType = "Desktop";
    s.operatingSystem = "Linux 6.1";
    s.systemMemorySize = 16000;
    s.graphicsDeviceName = "Mesa";
    s.graphicsDeviceVersion = "OpenGL 3.3";
    s.graphicsMemorySize = 2048;
    s.maxTextureSize = 16384;
    s.graphicsShaderLevel = 45;
    s.supportsComputeShaders = false;
    s.processorCount = 8;
    s.processorType = "x86_64";
    s.supports3DTextures = true;
    s.supportsShadows = true;
    s.platform = "LinuxPlayer";
    s.screenWidth = 1280;
    s.screenHeight = 720;
    s.screenDpi = 96.5f;
    // The text is compared exactly, so spacing matters: the platform and screen lines have a space
    // after the bracket and the others do not. Flags print as True or False, and the driver
    // version shares the device name's line.
    EXPECT_EQ(gm->getSystemInfo(),
              "SYSTEM INFO\n[system info]Bench Rig\n[type]Desktop\n[os version]Linux 6.1\n[system memory size]16000"
              "\n[graphic device name]Mesa (version OpenGL 3.3)\n[graphic memory size]2048\n[graphic max texSize]16384"
              "\n[graphic shader level]45\n[support compute shader]False\n[processor count]8\n[processor type]x86_64"
              "\n[support 3d texture]True\n[support shadow]True\n[platform] LinuxPlayer\n[screen size] 1280 x 720"
              "\n[screen pixel density dpi] 96.5");
}

TEST_F(GameManagerTest, TheFrameRateIsThirtyThenTheDisplaysRateThenSixty) {
    struct Case {
        bool thirty;
        bool display;
        int rate;
    };
    // Thirty frames outrank the display's rate, which outranks sixty: with both choices on the
    // result is 30, and with both off it is 60.
    for (const Case c : {Case{true, true, 30}, Case{true, false, 30}, Case{false, true, engine::Engine::DISPLAY_FRAME_RATE},
                         Case{false, false, 60}}) {
        gm->Set30Fps(c.thirty);
        gm->SetUseDisplayRate(c.display);
        EXPECT_EQ(world().targetFrameRate(), c.rate) << c.thirty << c.display;
        // Flips the display choice and back, so the rate is worked out again from an intermediate
        // state and must end where the pair says.
        gm->SetUseDisplayRate(!c.display);
        gm->SetUseDisplayRate(c.display);
        gm->Set30Fps(c.thirty); // whichever is set last, the pair decides
        EXPECT_EQ(world().targetFrameRate(), c.rate) << c.thirty << c.display;
    }
}

TEST_F(GameManagerTest, DisplaySettingsAreStoredAppliedAndReadAtStartUp) {
    gm->SetFullScreen(true);
    gm->SetVSync(false);
    gm->SetUseDisplayRate(true);
    gm->Set30Fps(false);
    EXPECT_TRUE(world().fullScreen());
    EXPECT_FALSE(world().vSync());
    EXPECT_EQ(world().settings().GetInt("Full Screen"), 1);
    EXPECT_EQ(world().settings().GetInt("Vertical Sync"), 0);
    EXPECT_EQ(world().settings().GetInt("Use Display Rate"), 1);
    // Changes the engine alone and leaves the stored choices in place, so the values after
    // Initialize must have been read from the store.
    world().SetFullScreen(false);
    world().SetVSync(true);
    world().SetTargetFrameRate(60);
    Initialize();
    EXPECT_TRUE(world().fullScreen());
    EXPECT_FALSE(world().vSync());
    EXPECT_EQ(world().targetFrameRate(), engine::Engine::DISPLAY_FRAME_RATE);
}

TEST_F(GameManagerTest, StoredDisplayAndControlChoicesOutsideTheirRangeReadAsTheDefaults) {
    struct Case {
        std::string_view key;
        int stored;
    };
    // The three modes leave 3 and -1 out of range, and the switches take neither 2 nor 7. All
    // three getters are checked each time, and the key is deleted so that one case cannot affect
    // the next.
    for (const Case c : {Case{"On-screen Controls", 3}, Case{"On-screen Controls", -1}, Case{"Full Screen", 2},
                         Case{"Use Display Rate", 7}}) {
        world().settings().SetInt(c.key, c.stored);
        EXPECT_EQ(gm->GetOnScreenControls(), GameManager::OnScreenControls::Auto) << c.key << " " << c.stored;
        EXPECT_FALSE(gm->GetFullScreen()) << c.key << " " << c.stored;
        EXPECT_FALSE(gm->GetUseDisplayRate()) << c.key << " " << c.stored;
        world().settings().DeleteKey(c.key);
    }
    world().settings().SetString("Vertical Sync", "off");
    EXPECT_TRUE(gm->GetVSync()) << "not a number: the default";
    // Auto comes last, after Off was stored, so choosing it must replace the earlier choice and
    // not merely match an empty store.
    for (const auto mode :
         {GameManager::OnScreenControls::On, GameManager::OnScreenControls::Off, GameManager::OnScreenControls::Auto}) {
        gm->SetOnScreenControls(mode);
        EXPECT_EQ(gm->GetOnScreenControls(), mode);
    }
}

TEST_F(GameManagerTest, SwitchingFullScreenByKeyIsKeptLikeTheSetting) {
    Initialize();
    tw.Step();
    EXPECT_FALSE(world().settings().HasKey("Full Screen")) << "starting up stores nothing";
    // Goes past the manager's own setter, so the manager has to notice the change during the next
    // step and store it.
    world().SetFullScreen(true); // what F11 does
    tw.Step();
    EXPECT_EQ(world().settings().GetInt("Full Screen"), 1);
    world().SetFullScreen(false);
    tw.Step();
    EXPECT_EQ(world().settings().GetInt("Full Screen"), 0);
}

TEST_F(GameManagerTest, OpenedFullScreenByTheCommandLineIsNotStored) {
    // Full screen is on before the manager starts, so it must be taken as the starting state and
    // not as a change. The two steps give a later frame the chance to store it by mistake.
    world().SetFullScreen(true);
    Initialize();
    tw.Step(2);
    EXPECT_TRUE(world().fullScreen());
    EXPECT_FALSE(world().settings().HasKey("Full Screen"));
}
