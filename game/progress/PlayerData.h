#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticReset.h"
#include "game/levels/LevelWinType.h"
#include "game/progress/DataObject.h"
#include "game/progress/PlayerDataConfig.h"
#include "game/progress/SurvivalLevelData.h"
#include "game/progress/WeaponData.h"
#include "game/progress/WeaponUpgradeData.h"
#include "game/weapons/WeaponName.h"
#include "sdk/GameServicesTypes.h"

class PlayerDataAnalytics;
class PlayerDataCloud;

/// The game-wide manager of the player's progress: XP and XP levels, upgrade points and the upgrades they buy,
/// the equipped weapons and skin, unlocked skins and levels, medals, survival records and scrap.
///
/// It follows the game-wide manager pattern: created in the start-up scene, it subscribes Initialize to
/// LoadingScreen::onInitialize; the first to initialise claims `instance` and survives scene loads. Its
/// initialisation loads the local save (or starts a new record) and reports "Player Data" to the loading
/// screen: at once when no sign-in to the game services was started, otherwise once the cloud copy has been
/// read (or the wait for it has ended). After every sign-in attempt it reads the cloud copy and keeps the copy
/// with the larger save age. Every change that must persist ends with SaveAllData (the local file, then the
/// cloud when signed in). Menus redraw on onDataChanged, which is raised synchronously inside the change,
/// before it saves.
///
/// Indices from callers and from the stored record are checked: an index outside its table logs
/// "Index out of range: <operation>()" as an error and the operation changes nothing (queries give 0,
/// false or NoWin).
class PlayerData : public GameWideManager<PlayerData> {
public:
    using DataObject = ::DataObject;
    using WeaponUpgradeData = ::WeaponUpgradeData;
    using SurvivalLevelData = ::SurvivalLevelData;
    using WeaponData = ::WeaponData;

    /// Result of an upgrade attempt.
    enum class QueryResult : int { UpgradeSuccessful = 0, UpgradeMaxed = 1, UpgradeNotAvailable = 2 };

    /// Callback type of onDataChanged: no arguments, no result.
    using OnDataChanged = engine::StaticEvent<>::Callback;
    /// Raised whenever the progress the menus show has changed (and after every load).
    static engine::StaticEvent<> onDataChanged;

    /// Source name of this manager's report to the loading screen.
    static constexpr const char* LOADING_SOURCE = "Player Data";
    /// How long the start-up waits for the cloud copy before going on with the local one. [seconds of game time]
    static constexpr float GOOGLE_LOAD_TIMEOUT = 5.0f;

    /// A manager with the given tuning; the live record exists only once Initialize (or LoadLocalData) ran.
    explicit PlayerData(PlayerDataConfig config = {});

    // ---- queries ----
    /// XP collected towards the next XP level.
    int GetCurrXP() const;
    /// Current XP level, from 0.
    int GetXPLevelIndex() const;
    /// XP needed to finish the current XP level: trunc((xpIncreaseFactor × level) × baseXP + baseXP).
    int GetXPCap() const;
    /// Unspent upgrade points.
    int GetUpgradesAvailable() const;
    /// Current health step.
    int GetHealthUpgradeIndex() const;
    /// Maximum player health at the current health step.
    int GetHealthValue() const;
    /// Maximum player health at health step index.
    int GetHealthValue(int index) const;
    /// Fire-rate step of the weapon at position weaponIndex of the weapon tables.
    int GetFireRateIndex(int weaponIndex) const;
    /// Damage step of the weapon at position weaponIndex of the weapon tables.
    int GetDamageValueIndex(int weaponIndex) const;
    /// Fire delay of the named weapon at its current step (0 with "Fire Rate Value Index not found" when the
    /// weapon has no table). [seconds]
    float GetFireRateValue(WeaponName weaponName) const;
    /// Fire delay of the named weapon at step index. [seconds]
    float GetFireRateValue(WeaponName weaponName, int index) const;
    /// Damage of one hit of the named weapon at its current step (0 with "Damage Value Index not found" when
    /// the weapon has no table).
    float GetDamageValue(WeaponName weaponName) const;
    /// Damage of one hit of the named weapon at step index.
    float GetDamageValue(WeaponName weaponName, int index) const;
    /// Equipped left weapon.
    WeaponName GetLeftWeaponName() const;
    /// Equipped right weapon.
    WeaponName GetRightWeaponName() const;
    /// Equipped skin (a texture id).
    int GetPlayerTextureIndex() const;
    /// True when the skin with this texture id is unlocked.
    bool CheckSkinUnlocked(int textureIndex) const;
    /// True when the classic level is unlocked, that is its variant 0 is.
    bool CheckLevelUnlocked(int levelIndex) const;
    /// True when the variant of the classic level is unlocked.
    bool CheckLevelVariantUnlocked(int levelIndex, int levelVariantIndex) const;
    /// Best result on the variant of the classic level (NoWin when never won).
    LevelWinType GetLevelWinType(int levelIndex, int levelVariantIndex) const;
    /// A copy of the records of the survival level.
    SurvivalLevelData GetSurvivalLevelData(int levelIndex) const;
    /// Running total of scrapped enemies credited to the player.
    int GetTotalScrapCount() const;
    /// Number of classic levels.
    int NumClassicLevels() const { return config_.numClassicLevels; }
    /// Number of variants per classic level.
    int NumLevelVariants() const { return config_.numLevelVariants; }

    // ---- changes ----
    /// Adds the XP of a finished level; each XP level gained gives one upgrade point. Saves.
    void AddPlayerXP(int earnedXP);
    /// Buys one fire-rate step of the weapon at weaponIndex; saves on success.
    QueryResult TryUpgradeFireRate(int weaponIndex);
    /// Buys one damage step of the weapon at weaponIndex; saves on success.
    QueryResult TryUpgradeDamage(int weaponIndex);
    /// Buys one health step; saves on success.
    QueryResult TryUpgradeHealth();
    /// Equips the weapon at weaponIndex on the left when the classic level unlockLevelIndex is unlocked
    /// (true, saved); otherwise only previews it (false).
    bool TrySetLeftWeapon(int weaponIndex, int unlockLevelIndex);
    /// As TrySetLeftWeapon, for the right hand.
    bool TrySetRightWeapon(int weaponIndex, int unlockLevelIndex);
    /// Equips an unlocked skin, or unlocks and equips a locked one on its second or later consecutive
    /// selection (selectCount >= 2) when the points suffice; otherwise previews it. True when equipped.
    bool TrySelectTexture(int textureId, int selectCount);
    /// After a won variant: unlocks the next variant (and, for the configured variant, the next level) and
    /// answers whether the player can go on from here. Does not save.
    bool TryUnlockNextLevelVariant(int currentLevelIndex, int nextLevelVariantIndex);
    /// Stores a better result for a classic variant, credits scrapCount to the total and saves.
    void SetLevelWinType(int levelIndex, int levelVariantIndex, LevelWinType levelWinType, int scrapCount);
    /// Raises the survival level's records where beaten, credits scrapCount to the total and saves.
    void AddSurvivalLevelData(int levelIndex, int scrapCount, int waveLevel);
    /// Resets the preview values to the equipped choices and raises onDataChanged.
    void SetupTempValues();

    // ---- preview values (what the menu robot shows) ----
    /// Skin shown on the menu robot.
    static int TempTextureIndex() { return tempTextureIndex; }
    /// Left weapon shown on the menu robot.
    static WeaponName TempLeftWeaponName() { return tempLeftWeaponName; }
    /// Right weapon shown on the menu robot.
    static WeaponName TempRightWeaponName() { return tempRightWeaponName; }

    // ---- the record and its copies ----
    /// Replaces the live record with a new player's record. Neither saves nor raises onDataChanged.
    void CreateNewDataObject();
    /// Fills the live record from the local save file, or with a new record when there is none (or it cannot
    /// be read, in which case it is kept aside as "<file>.corrupt-<time>"), then sets the preview values. A
    /// stored record is fitted to this build's tables (RecordShape). A new record is not written to the cloud
    /// before a cloud read has compared the two copies ("<file>.cloud-unchecked" marks it across starts).
    void LoadLocalData();
    /// Writes the live record to the local save file, replacing it atomically.
    void SaveLocalData();
    /// The save point: the local file, then the cloud copy when signed in. Nothing in debug mode.
    void SaveAllData();
    /// Writes the live record to the cloud saved game (nothing in debug mode or without a cloud); the answer is
    /// logged as "Saved Game Write Result: <status>". Also runs just before every sign-out.
    void SaveGoogleData();
    /// Runs after every sign-in attempt: reads the cloud copy and keeps the one with the larger save age (the
    /// cloud copy only when it decoded; the local file it replaces is kept as "<file>.replaced-<time>", and an
    /// undecodable cloud copy is kept as the saved game "<name>.corrupt-<time>" before anything goes over it). At start-up it makes the "Player Data" report once: when signed out at
    /// once, otherwise on the read's answer or after GOOGLE_LOAD_TIMEOUT, whichever comes first.
    void LoadGoogleData();
    /// True while a cloud read started by LoadGoogleData still owes the start-up report.
    bool IsLoadingGoogleData() const { return loadingGoogleData; }
    /// The stored bytes of a record.
    std::vector<std::uint8_t> DataObjectToBytes(const DataObject& record) const;
    /// The record stored in bytes, or the empty record when they do not decode (logged as
    /// "BytesToData exception: ..."). Empty bytes save the live record everywhere and give the empty record.
    DataObject BytesToDataObject(std::span<const std::uint8_t> bytes);

    /// The live record (valid once hasData()).
    const DataObject& data() const { return data_; }
    /// The live record, for the cloud reconciliation that may replace it.
    DataObject& data() { return data_; }
    /// True once a live record exists (loaded or new).
    bool hasData() const { return hasData_; }
    /// The tuning this manager was made with.
    const PlayerDataConfig& config() const { return config_; }
    /// Path of the local save file (set by the first load or save).
    const std::filesystem::path& saveDataPath() const { return saveDataPath_; }

    /// Uses cloud (not owned) for the cloud copy instead of PlayerDataCloud::current. Set before start-up.
    void SetCloud(PlayerDataCloud* cloud) { cloud_ = cloud; }
    /// Uses analytics (not owned) for the progress events instead of PlayerDataAnalytics::current.
    void SetAnalytics(PlayerDataAnalytics* analytics) { analytics_ = analytics; }
    /// Reports "Player Data" to the loading screen if one is present.
    void ReportToLoadingScreen();

    /// Subscribes Initialize to the loading screen's onInitialize.
    void OnCreate() override;
    /// Advances the record's save age and writes the local file only (nothing in debug mode or before start-up).
    void OnAppQuit() override;
    /// Leaves the start-up event and the game services' notifications, and gives up `instance`.
    void OnDestroy() override;

private:
    friend class GameWideManager<PlayerData>;
    void Initialize();
    QueryResult TryUpgrade(std::int32_t& stepIndex, std::size_t steps, int price);
    bool TrySetWeapon(int weaponIndex, int unlockLevelIndex, bool left);
    bool TryUnlockNextLevel(int currentLevelIndex);
    const WeaponData* FindWeapon(WeaponName weaponName) const;
    const WeaponUpgradeData* UpgradeData(int weaponIndex) const;
    WeaponUpgradeData* UpgradeData(int weaponIndex);
    std::filesystem::path LocalSavePath() const;
    bool IsSignedIn() const;
    PlayerDataCloud* Cloud() const;
    PlayerDataAnalytics* Analytics() const;
    engine::Routine WaitForGoogleLoad();
    void OnGoogleDataRead(sdk::SavedGameRequestStatus status, std::span<const std::uint8_t> bytes);
    std::optional<DataObject> DecodeRecord(std::span<const std::uint8_t> bytes);
    void FitToTables(DataObject& record, const std::string& source) const;
    std::filesystem::path UncheckedMarkPath() const;
    void MarkCloudChecked();
    void KeepLocalFile();
    void KeepCloudCopy(std::span<const std::uint8_t> bytes);

    static int tempTextureIndex;
    static WeaponName tempLeftWeaponName;
    static WeaponName tempRightWeaponName;
    static engine::StaticReset staticReset;

    PlayerDataConfig config_;
    DataObject data_;
    bool hasData_ = false;
    // Set when an unreadable save file could not be moved aside; saving over it would destroy it.
    bool localSaveBlocked_ = false;
    std::filesystem::path saveDataPath_;
    PlayerDataCloud* cloud_ = nullptr;
    bool cloudAttached_ = false;
    PlayerDataAnalytics* analytics_ = nullptr;
    // The live record was started here (or descends from one that was) and no cloud read has compared it with
    // the cloud copy yet: writing it there could replace real progress.
    bool cloudUnchecked_ = false;
    // The mark file beside the save says so for the next start.
    bool uncheckedMarked_ = false;
    // An undecodable cloud copy is being kept under another name; writes over it wait for that.
    bool keepingCloudCopy_ = false;
    bool cloudWriteWaiting_ = false;
    // A cloud read started at a sign-in attempt has not made the start-up report yet.
    bool loadingGoogleData = false;
    // Answers from the game services check it, so that none reaches a destroyed manager.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
