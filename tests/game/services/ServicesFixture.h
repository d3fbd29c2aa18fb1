#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveRecordCodec.h"
#include "game/services/AdsManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/ServicesConfig.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/Services.h"
#include "sdk/SqlStatement.h"
#include "tests/support/ReportOnlyLoadingScreen.h"
#include "tests/support/SmallProgressConfig.h"
#include "tests/support/StartUpManagers.h"
#include "tests/support/TestWorld.h"

namespace services_test {

/// The small progress tables as they stand.
inline PlayerDataConfig ProgressConfig() { return voltrun::SmallProgressConfig(); }

/// The game's own services table.
inline ServicesConfig GameServicesConfig() {
    return ServicesConfig::FromFile(engine::Paths::GameDataDir() / "services.json");
}

/// Counts raises of a static event with no arguments.
class EventCounter {
  public:
    explicit EventCounter(engine::StaticEvent<>& event) : event_(event) {
        event_.Subscribe<&EventCounter::Count>(this);
    }
    ~EventCounter() { event_.Unsubscribe<&EventCounter::Count>(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    int count = 0;

  private:
    void Count() { ++count; }
    engine::StaticEvent<>& event_;
};

/// A headless world with the local online services in its temporary data folder, a loading screen that only
/// counts reports, and the start-up managers in their scene order.
class ServicesTest : public ::testing::Test {
  protected:
    voltrun::TestWorld tw;
    std::unique_ptr<sdk::Services> services;
    /// Fault items for the local backends (see sdk::ServiceFaults), used when the services are made.
    std::string faults;

    LoadingScreen* screen = nullptr;
    GooglePlayManager* google = nullptr;
    PlayerData* playerData = nullptr;
    FirebaseManager* firebase = nullptr;
    FacebookManager* facebook = nullptr;
    AdsManager* ads = nullptr;

    void SetUp() override { MakeServices(); }
    void TearDown() override {
        // The managers leave the services before these go, as in the game.
        tw->DestroyAllObjects();
        services.reset();
    }

    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }
    engine::SettingsStore& settings() { return world().settings(); }
    sdk::LocalGameServices& games() { return *services->localGameServices(); }

    void MakeServices() {
        sdk::Services::Config config;
        config.faults = faults;
        services = std::make_unique<sdk::Services>(tw.world(), std::move(config));
    }

    /// The next run of the game on the same folders (settings, save file and service store are kept).
    void Restart() {
        tw->DestroyAllObjects();
        services.reset();
        tw.Restart();
        log().Clear();
        MakeServices();
    }

    /// Builds the loading screen and the managers in the start-up scene's order and raises onInitialize.
    void Start(PlayerDataConfig progress = ProgressConfig()) {
        screen = &voltrun::AddReportOnlyLoadingScreen(world());
        screen->numLoadingComponents = 6;
        const ServicesConfig config = GameServicesConfig();
        const auto managers = voltrun::StartUpManagers::Add(world(), config, std::move(progress));
        google = managers.google;
        playerData = managers.playerData;
        firebase = managers.firebase;
        facebook = managers.facebook;
        ads = &world().CreateObject("Ads Manager").AddComponent<AdsManager>();
        config.ApplyTo(*ads);
        LoadingScreen::onInitialize.Raise();
    }

    /// Number of reports of source to the loading screen so far.
    int Reports(const std::string& source) {
        int n = 0;
        for (const std::string& line : log().Texts())
            n += line.starts_with(source + " loaded, Total Progress: ") ? 1 : 0;
        return n;
    }

    /// Wall-clock seconds a wait may take in all, however fast the frames run.
    static constexpr double REAL_TIME_LIMIT = 20.0;

    /// Steps frames until done() holds; true when it held. Some answers come from a worker on the wall clock
    /// (the analytics check), and a headless frame takes next to no time: past maxSeconds of game time the wait
    /// goes on frame by frame, a little apart, until REAL_TIME_LIMIT seconds of real time have passed.
    template <class Pred> bool StepUntil(Pred done, float maxSeconds = 15.0f) {
        return tw.StepUntil(done, maxSeconds) || tw.StepUntilReal(done, REAL_TIME_LIMIT);
    }

    /// Steps until all six sources have reported (the start-up is over).
    bool StartUpDone(float maxSeconds = 15.0f) {
        return StepUntil(
            [&] { return Reports("Google") + Reports("Player Data") + Reports("Firebase") + Reports("Facebook") >= 4; },
            maxSeconds);
    }

    // ---- the cloud and local copies ----

    std::filesystem::path SaveFilePath() const { return tw.dataDir() / "PlayerData.dat"; }
    std::vector<std::uint8_t> SaveFileBytes() const { return SaveFile::Read(SaveFilePath()); }
    DataObject SavedRecord() const { return SaveRecordCodec::Decode(SaveFileBytes()); }
    void WriteSaveFile(const DataObject& record) const {
        SaveFile::WriteAtomically(SaveFilePath(), SaveRecordCodec::Encode(record, "Assembly-CSharp"));
    }
    static DataObject RecordAged(int age) {
        DataObject record = ProgressConfig().NewDataObject();
        record.saveAge = age;
        return record;
    }
    static std::vector<std::uint8_t> Bytes(const DataObject& record) {
        return SaveRecordCodec::Encode(record, "Assembly-CSharp");
    }

    /// The cloud saved game's bytes in the service store (nullopt when it was never committed).
    std::optional<std::vector<std::uint8_t>> CloudBytes(const std::string& name = "Cloud Save") {
        services->database().Open();
        sdk::SqlStatement q(services->database(), "SELECT data FROM saved_games WHERE name = ?1");
        q.Bind(1, name);
        if (!q.Step()) return std::nullopt;
        return q.Blob(0);
    }

    /// Commits bytes as the cloud saved game from "another device" before the game starts: the local player
    /// signs in, writes and signs out again, so that the game's own start-up signs in afresh.
    void PutCloudBytes(const std::vector<std::uint8_t>& bytes, const std::string& name = "Cloud Save") {
        ASSERT_TRUE(games().Activate({}).ok());
        std::optional<sdk::SignInStatus> signedIn;
        ASSERT_TRUE(games().Authenticate([&](sdk::SignInStatus s) { signedIn = s; }).ok());
        ASSERT_TRUE(StepUntil([&] { return signedIn.has_value(); }));
        std::optional<sdk::SavedGameMetadata> opened;
        ASSERT_TRUE(games()
                        .OpenWithAutomaticConflictResolution(
                            name, sdk::DataSource::ReadCacheOrNetwork, sdk::ConflictResolutionStrategy::UseOriginal,
                            [&](sdk::SavedGameRequestStatus s, const sdk::SavedGameMetadata& m) {
                                ASSERT_EQ(s, sdk::SavedGameRequestStatus::Success);
                                opened = m;
                            })
                        .ok());
        ASSERT_TRUE(StepUntil([&] { return opened.has_value(); }));
        bool committed = false;
        games().CommitUpdate(*opened, {}, bytes, [&](sdk::SavedGameRequestStatus s, const sdk::SavedGameMetadata&) {
            EXPECT_EQ(s, sdk::SavedGameRequestStatus::Success);
            committed = true;
        });
        ASSERT_TRUE(StepUntil([&] { return committed; }));
        games().SignOut();
        log().Clear();
    }
};

} // namespace services_test
