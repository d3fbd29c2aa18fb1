#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/progress/PlayerData.h"
#include "game/progress/PlayerDataAnalytics.h"
#include "game/progress/PlayerDataCloud.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveRecordCodec.h"
#include "game/shell/LoadingScreen.h"
#include "tests/support/ReportOnlyLoadingScreen.h"
#include "tests/support/SmallProgressConfig.h"
#include "tests/support/TestWorld.h"

namespace progress_test {

/// Small tables that make every rule visible: 3 weapons with 3 fire-rate and 4 damage steps, 3 health
/// steps, 3 classic levels of 9 variants (the third not playable in this build), 2 survival levels.
inline PlayerDataConfig TestConfig() {
    PlayerDataConfig config = voltrun::SmallProgressConfig();
    config.weaponData = {
        {WeaponName::Blaster, {0.3f, 0.2f, 0.1f}, {10, 20, 30, 40}},
        {WeaponName::GrenadeLauncher, {1.5f, 1.2f, 0.9f}, {50, 60, 70, 80}},
        {WeaponName::LitSabre, {0.8f, 0.6f, 0.4f}, {25, 35, 45, 55}},
    };
    config.weaponUpgradePrice = 1;
    config.healthUpgradePrice = 2;
    return config;
}

/// Records the analytics calls as short texts ("LevelUp 3").
class RecordingAnalytics : public PlayerDataAnalytics {
public:
    std::vector<std::string> calls;
    void EarnedVirtualCurrency(int value) override {
        calls.push_back("EarnedVirtualCurrency " + std::to_string(value));
    }
    void LevelUp(int level) override { calls.push_back("LevelUp " + std::to_string(level)); }
    void SpentVirtualCurrency(const std::string& itemName, int value) override {
        calls.push_back("SpentVirtualCurrency " + itemName + " " + std::to_string(value));
    }
    void SkinEquipped(int textureId) override { calls.push_back("SkinEquipped " + std::to_string(textureId)); }
};

/// A cloud copy held in memory.
class FakeCloud : public PlayerDataCloud {
public:
    bool useGoogle = false;
    bool signedIn = false;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> writes;
    int attached = 0;
    int detached = 0;
    bool UseGoogle() const override { return useGoogle; }
    bool IsSignedIn() const override { return signedIn; }
    void ReadSavedGame(const std::string&, ReadCallback) override {}
    void WriteSavedGame(const std::string& name, std::vector<std::uint8_t> bytes, WriteCallback) override {
        writes.emplace_back(name, std::move(bytes));
    }
    void Attach(PlayerData&) override { ++attached; }
    void Detach(PlayerData&) override { ++detached; }
};

/// Counts onDataChanged raises and remembers what the save file held at each one.
class DataChangedListener {
public:
    explicit DataChangedListener(std::filesystem::path file) : file_(std::move(file)) {
        PlayerData::onDataChanged.Subscribe<&DataChangedListener::OnDataChanged>(this);
    }
    ~DataChangedListener() { PlayerData::onDataChanged.Unsubscribe<&DataChangedListener::OnDataChanged>(this); }
    DataChangedListener(const DataChangedListener&) = delete;
    DataChangedListener& operator=(const DataChangedListener&) = delete;

    int count = 0;
    std::vector<bool> fileExisted;

private:
    void OnDataChanged() {
        ++count;
        fileExisted.push_back(std::filesystem::exists(file_));
    }
    std::filesystem::path file_;
};

/// A headless world with a loading screen and one PlayerData, started through onInitialize.
class PlayerDataTest : public ::testing::Test {
protected:
    // Declared before the world, which calls into them until it is torn down.
    RecordingAnalytics analytics;
    FakeCloud cloud;
    voltrun::TestWorld tw;

    engine::Engine& world() { return tw.world(); }
    engine::LogCapture& log() { return tw.log(); }

    /// Creates the loading screen and the manager and raises onInitialize, as the start-up scene does.
    PlayerData& Start(PlayerDataConfig config = TestConfig()) {
        screen = &voltrun::AddReportOnlyLoadingScreen(world());
        playerData = &AddPlayerData(std::move(config));
        LoadingScreen::onInitialize.Raise();
        return *playerData;
    }

    /// A PlayerData on a new object, subscribed but not initialised.
    PlayerData& AddPlayerData(PlayerDataConfig config = TestConfig()) {
        PlayerData& added = world().CreateObject("Player Data").AddComponent<PlayerData>(std::move(config));
        added.SetAnalytics(&analytics);
        added.SetCloud(&cloud);
        return added;
    }

    std::filesystem::path SaveFilePath() const { return tw.dataDir() / "PlayerData.dat"; }
    bool SaveFileExists() const { return std::filesystem::exists(SaveFilePath()); }
    DataObject SavedRecord() const { return SaveRecordCodec::Decode(SaveFile::Read(SaveFilePath())); }
    void WriteSaveFile(const DataObject& record) const {
        SaveFile::WriteAtomically(SaveFilePath(), SaveRecordCodec::Encode(record, "Assembly-CSharp"));
    }

    LoadingScreen* screen = nullptr;
    PlayerData* playerData = nullptr;
};

} // namespace progress_test
