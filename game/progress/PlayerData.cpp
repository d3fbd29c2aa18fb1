/*
 * Keeps the player's progress record in memory, reads it through the configured value tables, and
 * applies rewards, upgrades and unlocks to it. Initialize loads the local file before it attaches
 * to the cloud service, and a later cloud read compares save ages to choose which copy goes on.
 * Purchases, equipment, XP and results end in SaveAllData, which writes the file and then, when
 * signed in, the cloud; level unlocks stay in memory until a later save. Flags hold cloud writes
 * back until the cloud copy has been read and an undecodable one has been kept.
 */
#include "game/progress/PlayerData.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/progress/PlayerDataAnalytics.h"
#include "game/progress/PlayerDataCloud.h"
#include "game/progress/RecordShape.h"
#include "game/progress/SaveFile.h"
#include "game/progress/SaveRecordCodec.h"
#include "game/shell/LoadingScreen.h"

engine::StaticEvent<> PlayerData::onDataChanged;
// The three temp values hold what is being previewed, which may still be locked; the record holds
// what is equipped. SetupTempValues makes the two agree again.
int PlayerData::tempTextureIndex = 0;
WeaponName PlayerData::tempLeftWeaponName = WeaponName::Blaster;
WeaponName PlayerData::tempRightWeaponName = WeaponName::Blaster;

// The preview values are static and outlive any one manager, so the reset puts back the same
// values they are initialised with above.
engine::StaticReset PlayerData::staticReset([] {
    tempTextureIndex = 0;
    tempLeftWeaponName = WeaponName::Blaster;
    tempRightWeaponName = WeaponName::Blaster;
});

namespace {

// The index is a long long so that callers can pass an int plus one without overflow, and so that
// the size is compared as a signed number and a negative index fails.
template <typename Table> bool InTable(long long index, const Table& table) {
    return index >= 0 && index < static_cast<long long>(table.size());
}

// An absent table contains no index, so callers need no separate null test before they dereference
// it.
template <typename Table> bool InTable(long long index, const std::optional<Table>& table) {
    return table && InTable(index, *table);
}

bool InGrid(int row, int column, const std::optional<Int32Grid>& grid) { return grid && grid->Contains(row, column); }

// Only logs; each caller chooses its own fallback result.
void OutOfRange(const char* operation) { engine::LogError(std::string("Index out of range: ") + operation + "()"); }

// Stored counters saturate instead of wrapping: a stored record may hold any value.
std::int32_t Saturate(long long value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The sum is formed in 64 bits before it is clamped: a counter at 2147483647 plus 1 stays at
// 2147483647 instead of turning negative.
void Add(std::int32_t& counter, long long amount) { counter = Saturate(static_cast<long long>(counter) + amount); }

// Truncation toward zero, defined for every float (NaN gives 0, huge values saturate).
long long Truncate(float value) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // The limit lies a little under 2^63 (about 9.22e18), the point from which a float no longer
    // fits a long long and the cast would be undefined.
    if (value >= 9.0e18f) return std::numeric_limits<long long>::max();
    if (value <= -9.0e18f) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

} // namespace

PlayerData::PlayerData(PlayerDataConfig config) : config_(std::move(config)) {}

// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown

void PlayerData::OnCreate() { SubscribeInitialize(); }

// Starts the one manager that claims the instance; a duplicate leaves here with no record loaded.
void PlayerData::Initialize() {
    if (!ClaimInstance()) return;

    // The local record comes before the cloud, because OnGoogleDataRead ignores an answer while
    // there is no record to compare its age with.
    LoadLocalData();
    PlayerDataCloud* cloud = Cloud();
    if (cloud) {
        cloud->Attach(*this);
        cloudAttached_ = true;
    }
    // With a sign-in under way the report waits for the cloud load that follows it.
    if (!(cloud && cloud->UseGoogle())) ReportToLoadingScreen();

    FinishInitialize();
}

void PlayerData::OnAppQuit() {
    // Before initialisation there is no record, and writing one would replace the player's file.
    if (!hasData_ || config_.debugMode) return;
    // The age rises on quitting, not on each save, so a finished session outranks the cloud copy
    // it started from: with both at 4, the file is left at 5 and the next cloud read sees the
    // local record as newer.
    Add(data_.saveAge, 1);
    SaveLocalData();
}

void PlayerData::OnDestroy() {
    // A duplicate returns from Initialize before unsubscribing; never leave a dead object in the static list.
    UnsubscribeInitialize();
    // The game-services manager drops these subscriptions itself when it goes first.
    if (cloudAttached_)
        if (PlayerDataCloud* cloud = Cloud()) cloud->Detach(*this);
    cloudAttached_ = false;
    // Expires the weak tokens held by cloud callbacks still under way; they test the token first
    // and return without touching this object.
    alive_.reset();
    ReleaseInstance();
}

// Does nothing in a scene without a loading screen. Each way through a cloud load must end here
// once, or the screen would wait for a source that never reports.
void PlayerData::ReportToLoadingScreen() {
    if (LoadingScreen* screen = LoadingScreen::Find()) screen->AddProgress(LOADING_SOURCE);
}

// ---------------------------------------------------------------------------------------------------------
// Queries

int PlayerData::GetCurrXP() const { return data_.playerXP; }

int PlayerData::GetXPLevelIndex() const { return data_.currXPLevel; }

// XP needed for the next level, growing by a fixed amount per level. With a base of 100 and a
// factor of 0.5, level 0 needs 100, level 1 needs 150 and level 2 needs 200.
int PlayerData::GetXPCap() const {
    const float baseXP = static_cast<float>(config_.baseXP);
    return Saturate(Truncate(config_.xpIncreaseFactor * static_cast<float>(data_.currXPLevel) * baseXP + baseXP));
}

int PlayerData::GetUpgradesAvailable() const { return data_.upgradesAvailable; }

int PlayerData::GetHealthUpgradeIndex() const { return data_.healthUpgradeIndex; }

// The step comes from the stored record, so it is checked against the configured table; a step
// outside it is logged and reads as 0.
int PlayerData::GetHealthValue() const {
    if (!InTable(data_.healthUpgradeIndex, config_.healthUpgradeValues)) {
        OutOfRange("GetHealthValue");
        return 0;
    }
    return config_.healthUpgradeValues[static_cast<std::size_t>(data_.healthUpgradeIndex)];
}

// Looks up a given step instead of the player's own, so it also answers for steps not reached yet.
int PlayerData::GetHealthValue(int index) const {
    if (!InTable(index, config_.healthUpgradeValues)) {
        OutOfRange("GetHealthValue");
        return 0;
    }
    return config_.healthUpgradeValues[static_cast<std::size_t>(index)];
}

// Returns null for an absent table or a bad index. The pointer leads into the live record, so it
// must not be kept across a load that replaces the record.
const WeaponUpgradeData* PlayerData::UpgradeData(int weaponIndex) const {
    if (!InTable(weaponIndex, data_.weaponUpgradeData)) return nullptr;
    return &(*data_.weaponUpgradeData)[static_cast<std::size_t>(weaponIndex)];
}

// Shares the lookup of the const overload. Casting const away is valid because this overload runs
// on a non-const object.
WeaponUpgradeData* PlayerData::UpgradeData(int weaponIndex) {
    return const_cast<WeaponUpgradeData*>(std::as_const(*this).UpgradeData(weaponIndex));
}

// Returns the step number, not the fire rate itself; GetFireRateValue turns the step into a value.
int PlayerData::GetFireRateIndex(int weaponIndex) const {
    const WeaponUpgradeData* upgrade = UpgradeData(weaponIndex);
    if (!upgrade) {
        OutOfRange("GetFireRateIndex");
        return 0;
    }
    return upgrade->fireRateIndex;
}

int PlayerData::GetDamageValueIndex(int weaponIndex) const {
    const WeaponUpgradeData* upgrade = UpgradeData(weaponIndex);
    if (!upgrade) {
        OutOfRange("GetDamageValueIndex");
        return 0;
    }
    return upgrade->damageIndex;
}

// Searches in table order, so the first entry with the name wins. The result points into
// config_.weaponData, which lets callers work out the weapon's index from it.
const WeaponData* PlayerData::FindWeapon(WeaponName weaponName) const {
    for (const WeaponData& weapon : config_.weaponData) {
        if (weapon.weaponName == weaponName) return &weapon;
    }
    return nullptr;
}

float PlayerData::GetFireRateValue(WeaponName weaponName) const {
    const WeaponData* weapon = FindWeapon(weaponName);
    if (!weapon) {
        engine::LogError("Fire Rate Value Index not found");
        return 0.0f;
    }
    // The distance from the start of the table is the weapon's index, and the upgrade table uses
    // the same order: the third configured weapon gives 2 and reads upgrade row 2.
    const WeaponUpgradeData* upgrade = UpgradeData(static_cast<int>(weapon - config_.weaponData.data()));
    if (!upgrade || !InTable(upgrade->fireRateIndex, weapon->fireRateValues)) {
        OutOfRange("GetFireRateValue");
        return 0.0f;
    }
    return weapon->fireRateValues[static_cast<std::size_t>(upgrade->fireRateIndex)];
}

// Uses the configuration alone and never the player's record, so any configured step can be asked
// for.
float PlayerData::GetFireRateValue(WeaponName weaponName, int index) const {
    const WeaponData* weapon = FindWeapon(weaponName);
    if (!weapon) {
        engine::LogError("Fire Rate Value Index not found");
        return 0.0f;
    }
    if (!InTable(index, weapon->fireRateValues)) {
        OutOfRange("GetFireRateValue");
        return 0.0f;
    }
    return weapon->fireRateValues[static_cast<std::size_t>(index)];
}

// Same path as GetFireRateValue: name to configured weapon, weapon to upgrade row, row to damage
// step, step to value. A break anywhere is logged and gives 0.
float PlayerData::GetDamageValue(WeaponName weaponName) const {
    const WeaponData* weapon = FindWeapon(weaponName);
    if (!weapon) {
        engine::LogError("Damage Value Index not found");
        return 0.0f;
    }
    const WeaponUpgradeData* upgrade = UpgradeData(static_cast<int>(weapon - config_.weaponData.data()));
    if (!upgrade || !InTable(upgrade->damageIndex, weapon->damageValues)) {
        OutOfRange("GetDamageValue");
        return 0.0f;
    }
    return weapon->damageValues[static_cast<std::size_t>(upgrade->damageIndex)];
}

float PlayerData::GetDamageValue(WeaponName weaponName, int index) const {
    const WeaponData* weapon = FindWeapon(weaponName);
    if (!weapon) {
        engine::LogError("Damage Value Index not found");
        return 0.0f;
    }
    if (!InTable(index, weapon->damageValues)) {
        OutOfRange("GetDamageValue");
        return 0.0f;
    }
    return weapon->damageValues[static_cast<std::size_t>(index)];
}

WeaponName PlayerData::GetLeftWeaponName() const { return data_.leftWeaponName; }

WeaponName PlayerData::GetRightWeaponName() const { return data_.rightWeaponName; }

int PlayerData::GetPlayerTextureIndex() const { return data_.playerTextureIndex; }

// Only a stored 1 counts as unlocked; any other number reads as locked.
bool PlayerData::CheckSkinUnlocked(int textureIndex) const {
    if (!InTable(textureIndex, data_.skinsUnlocked)) {
        OutOfRange("CheckSkinUnlocked");
        return false;
    }
    return (*data_.skinsUnlocked)[static_cast<std::size_t>(textureIndex)] == 1;
}

// A level counts as unlocked when its first variant, column 0, is.
bool PlayerData::CheckLevelUnlocked(int levelIndex) const {
    if (!InGrid(levelIndex, 0, data_.levelsUnlocked)) {
        OutOfRange("CheckLevelUnlocked");
        return false;
    }
    return data_.levelsUnlocked->at(levelIndex, 0) == 1;
}

bool PlayerData::CheckLevelVariantUnlocked(int levelIndex, int levelVariantIndex) const {
    // The upper limits are tested against both the configuration and the stored grid; negative
    // indices are caught by the grid test.
    if (levelIndex >= config_.numClassicLevels || levelVariantIndex >= config_.numLevelVariants ||
        !InGrid(levelIndex, levelVariantIndex, data_.levelsUnlocked)) {
        OutOfRange("CheckLevelVariantUnlocked");
        return false;
    }
    return data_.levelsUnlocked->at(levelIndex, levelVariantIndex) == 1;
}

// An index outside the tables is logged and answered with NoWin, so callers always get a result.
LevelWinType PlayerData::GetLevelWinType(int levelIndex, int levelVariantIndex) const {
    if (levelIndex >= config_.numClassicLevels || levelVariantIndex >= config_.numLevelVariants ||
        !InGrid(levelIndex, levelVariantIndex, data_.levelWinTypes)) {
        OutOfRange("GetLevelWinType");
        return LevelWinType::NoWin;
    }
    return static_cast<LevelWinType>(data_.levelWinTypes->at(levelIndex, levelVariantIndex));
}

// Returns a copy, so changing it does not touch the record; a bad index gives a default one.
SurvivalLevelData PlayerData::GetSurvivalLevelData(int levelIndex) const {
    if (!InTable(levelIndex, data_.survivalLevelData)) {
        OutOfRange("GetSurvivalLevelData");
        return {};
    }
    return (*data_.survivalLevelData)[static_cast<std::size_t>(levelIndex)];
}

int PlayerData::GetTotalScrapCount() const { return data_.totalScrapCount; }

// ---------------------------------------------------------------------------------------------------------
// Changes

void PlayerData::AddPlayerXP(int earnedXP) {
    // Every level of one award is priced at the cap of the level the award arrived on.
    const long long levelXP = static_cast<long long>(config_.baseXP) * data_.currXPLevel;
    // Gives the cap for the level held before the award. With a base of 100, a factor of 0.5 and
    // level 2, levelXP is 200 and the cap is 100 + 100 = 200.
    const long long cap = config_.baseXP + Truncate(config_.xpIncreaseFactor * static_cast<float>(levelXP));
    const long long total = static_cast<long long>(data_.playerXP) + earnedXP;
    // A cap of 0 would make the division below fail. The award is then dropped, but the event and
    // the save still follow.
    if (cap <= 0) {
        engine::LogError("XP cap is not positive: " + std::to_string(cap));
    } else if (total < cap) {
        data_.playerXP = Saturate(total);
    } else {
        // One award may pass several levels. With a cap of 200, 150 XP held and 300 earned, the
        // total of 450 gives 2 levels and 2 upgrade points and leaves 50 XP.
        const long long gained = total / cap;
        data_.playerXP = Saturate(total % cap);
        Add(data_.currXPLevel, gained);
        Add(data_.upgradesAvailable, gained);
        if (PlayerDataAnalytics* analytics = Analytics()) {
            analytics->EarnedVirtualCurrency(Saturate(gained));
            // Runs after the counter has been raised, so the new level is the one reported.
            analytics->LevelUp(data_.currXPLevel);
        }
    }
    onDataChanged.Raise();
    // Earned XP is kept at once: a win that does not better the medal, or the advert's bonus, has no other
    // save point before the player leaves (or the game is killed).
    SaveAllData();
}

// Changes stepIndex in place and takes the price from the points only on success. Raising the
// event and saving are left to the caller.
PlayerData::QueryResult PlayerData::TryUpgrade(std::int32_t& stepIndex, std::size_t steps, int price) {
    // The price is tested first: a maxed upgrade the player cannot afford reports UpgradeNotAvailable.
    if (data_.upgradesAvailable < price) return QueryResult::UpgradeNotAvailable;
    // steps is a count, so the last valid index is one less: with 5 steps, index 3 may move to 4,
    // while index 4 is maxed. The 64-bit sum keeps a huge stored index from overflowing.
    if (static_cast<long long>(stepIndex) + 1 >= static_cast<long long>(steps)) return QueryResult::UpgradeMaxed;
    stepIndex += 1;
    Add(data_.upgradesAvailable, -static_cast<long long>(price));
    return QueryResult::UpgradeSuccessful;
}

PlayerData::QueryResult PlayerData::TryUpgradeFireRate(int weaponIndex) {
    WeaponUpgradeData* upgrade = UpgradeData(weaponIndex);
    // The same index addresses the stored upgrade row and the configured weapon, so both must
    // exist before either is used.
    if (!upgrade || !InTable(weaponIndex, config_.weaponData)) {
        OutOfRange("TryUpgradeFireRate");
        return QueryResult::UpgradeNotAvailable;
    }
    const std::size_t steps = config_.weaponData[static_cast<std::size_t>(weaponIndex)].fireRateValues.size();
    const QueryResult result = TryUpgrade(upgrade->fireRateIndex, steps, config_.weaponUpgradePrice);
    // A refused upgrade has changed nothing, so it raises no event and saves nothing.
    if (result != QueryResult::UpgradeSuccessful) return result;
    if (PlayerDataAnalytics* analytics = Analytics()) {
        analytics->SpentVirtualCurrency("Fire_Rate_Upgrade_" + std::to_string(weaponIndex), config_.weaponUpgradePrice);
    }
    onDataChanged.Raise();
    SaveAllData();
    return result;
}

// Follows the same steps as TryUpgradeFireRate, but moves damageIndex along the weapon's damage
// table.
PlayerData::QueryResult PlayerData::TryUpgradeDamage(int weaponIndex) {
    WeaponUpgradeData* upgrade = UpgradeData(weaponIndex);
    if (!upgrade || !InTable(weaponIndex, config_.weaponData)) {
        OutOfRange("TryUpgradeDamage");
        return QueryResult::UpgradeNotAvailable;
    }
    const std::size_t steps = config_.weaponData[static_cast<std::size_t>(weaponIndex)].damageValues.size();
    const QueryResult result = TryUpgrade(upgrade->damageIndex, steps, config_.weaponUpgradePrice);
    if (result != QueryResult::UpgradeSuccessful) return result;
    if (PlayerDataAnalytics* analytics = Analytics()) {
        analytics->SpentVirtualCurrency("Damage_Upgrade_" + std::to_string(weaponIndex), config_.weaponUpgradePrice);
    }
    onDataChanged.Raise();
    SaveAllData();
    return result;
}

// Health has a single step index in the record, so no row lookup is needed. Unlike the weapon
// upgrades, it reports no spending to analytics.
PlayerData::QueryResult PlayerData::TryUpgradeHealth() {
    const QueryResult result =
        TryUpgrade(data_.healthUpgradeIndex, config_.healthUpgradeValues.size(), config_.healthUpgradePrice);
    if (result != QueryResult::UpgradeSuccessful) return result;
    onDataChanged.Raise();
    SaveAllData();
    return result;
}

// Serves both hands. False does not mean that nothing changed: with valid indices the preview is
// set and listeners are told even when the weapon is locked.
bool PlayerData::TrySetWeapon(int weaponIndex, int unlockLevelIndex, bool left) {
    // Both indices are checked before the preview is touched, so a bad call leaves everything as
    // it was.
    if (!InTable(weaponIndex, config_.weaponData) || !InGrid(unlockLevelIndex, 0, data_.levelsUnlocked)) {
        OutOfRange(left ? "TrySetLeftWeapon" : "TrySetRightWeapon");
        return false;
    }
    const bool unlocked = CheckLevelUnlocked(unlockLevelIndex);
    const WeaponName name = config_.weaponData[static_cast<std::size_t>(weaponIndex)].weaponName;
    (left ? tempLeftWeaponName : tempRightWeaponName) = name;
    if (!unlocked) {
        // The menu robot previews the locked weapon; the equipped one stays.
        onDataChanged.Raise();
        return false;
    }
    (left ? data_.leftWeaponName : data_.rightWeaponName) = name;
    onDataChanged.Raise();
    SaveAllData();
    return true;
}

bool PlayerData::TrySetLeftWeapon(int weaponIndex, int unlockLevelIndex) {
    return TrySetWeapon(weaponIndex, unlockLevelIndex, true);
}

bool PlayerData::TrySetRightWeapon(int weaponIndex, int unlockLevelIndex) {
    return TrySetWeapon(weaponIndex, unlockLevelIndex, false);
}

// Equips an unlocked skin, buys a locked one from the second selection on, or else just previews
// it. With a price of 3 and 5 points, selectCount 1 previews; selectCount 2 buys, equips and
// leaves 2 points.
bool PlayerData::TrySelectTexture(int textureId, int selectCount) {
    if (!InTable(textureId, data_.skinsUnlocked)) {
        OutOfRange("TrySelectTexture");
        return false;
    }
    // A reference into the record, so setting it to 1 below is what stores the unlock.
    std::int32_t& unlocked = (*data_.skinsUnlocked)[static_cast<std::size_t>(textureId)];
    if (unlocked == 1) {
        data_.playerTextureIndex = textureId;
        tempTextureIndex = textureId;
        onDataChanged.Raise();
        SaveAllData();
        if (PlayerDataAnalytics* analytics = Analytics()) analytics->SkinEquipped(textureId);
        return true;
    }
    if (selectCount >= 2) {
        if (!InTable(textureId, config_.skinUnlockPrices)) {
            OutOfRange("TrySelectTexture");
            return false;
        }
        const int price = config_.skinUnlockPrices[static_cast<std::size_t>(textureId)];
        // With too few points the code falls through to the preview at the end, so a repeated
        // selection that cannot be paid returns false without a charge.
        if (data_.upgradesAvailable >= price) {
            Add(data_.upgradesAvailable, -static_cast<long long>(price));
            unlocked = 1;
            data_.playerTextureIndex = textureId;
            tempTextureIndex = textureId;
            onDataChanged.Raise();
            SaveAllData();
            if (PlayerDataAnalytics* analytics = Analytics()) {
                analytics->SkinEquipped(textureId);
                analytics->SpentVirtualCurrency("Skin_" + std::to_string(textureId), price);
            }
            return true;
        }
    }
    // A preview: nothing is charged or saved.
    tempTextureIndex = textureId;
    onDataChanged.Raise();
    return false;
}

// Opens the next variant of a level and, at one configured point, the next level too. It changes
// the record in memory only; the unlock reaches the file with the next save.
bool PlayerData::TryUnlockNextLevelVariant(int currentLevelIndex, int nextLevelVariantIndex) {
    // With nextClassicLevelUnlockIndex at 0, the next level opens when variant 1 is asked for. The
    // result of that unlock is ignored, because the return value here speaks about the variant.
    if (nextLevelVariantIndex == static_cast<long long>(config_.nextClassicLevelUnlockIndex) + 1) {
        TryUnlockNextLevel(currentLevelIndex);
    }
    if (nextLevelVariantIndex < config_.numLevelVariants) {
        if (!InGrid(currentLevelIndex, nextLevelVariantIndex, data_.levelsUnlocked)) {
            OutOfRange("TryUnlockNextLevelVariant");
            return false;
        }
        data_.levelsUnlocked->at(currentLevelIndex, nextLevelVariantIndex) = 1;
        return true;
    }
    // The won variant was the level's last: the result says whether a playable next level exists.
    if (static_cast<long long>(currentLevelIndex) + 1 >= config_.numClassicLevels) return false;
    // The sum is taken in 64 bits, so the largest int cannot overflow before the range test.
    if (!InTable(static_cast<long long>(currentLevelIndex) + 1, config_.demoLevels)) {
        OutOfRange("TryUnlockNextLevelVariant");
        return false;
    }
    return config_.demoLevels[static_cast<std::size_t>(currentLevelIndex) + 1] == 1;
}

bool PlayerData::TryUnlockNextLevel(int currentLevelIndex) {
    // The last level has no successor: with 10 classic levels, index 8 may unlock 9, while 9 is
    // refused.
    if (currentLevelIndex < 0 || static_cast<long long>(currentLevelIndex) + 1 >= config_.numClassicLevels) {
        engine::LogError("Index out of range: TryUnlockNextLevel()... Or end of game :)");
        return false;
    }
    const int nextLevel = currentLevelIndex + 1;
    if (!InTable(nextLevel, config_.demoLevels) || !InGrid(nextLevel, 0, data_.levelsUnlocked)) {
        OutOfRange("TryUnlockNextLevel");
        return false;
    }
    // A level marked 0 in demoLevels stays locked whatever the player has won.
    if (config_.demoLevels[static_cast<std::size_t>(nextLevel)] == 0) return false;
    data_.levelsUnlocked->at(nextLevel, 0) = 1;
    return true;
}

// A bad index drops the whole call, so its scrap is not added to the total either.
void PlayerData::SetLevelWinType(int levelIndex, int levelVariantIndex, LevelWinType levelWinType, int scrapCount) {
    if (levelIndex >= config_.numClassicLevels || levelVariantIndex >= config_.numLevelVariants ||
        !InGrid(levelIndex, levelVariantIndex, data_.levelWinTypes)) {
        engine::LogError("Index out of range: SetLevelWinType()");
        return;
    }
    // The caller only comes here with a better result, so the stored one is replaced unconditionally.
    data_.levelWinTypes->at(levelIndex, levelVariantIndex) = static_cast<std::int32_t>(levelWinType);
    Add(data_.totalScrapCount, scrapCount);
    SaveAllData();
}

void PlayerData::AddSurvivalLevelData(int levelIndex, int scrapCount, int waveLevel) {
    if (!InTable(levelIndex, data_.survivalLevelData)) {
        OutOfRange("AddSurvivalLevelData");
        return;
    }
    SurvivalLevelData& record = (*data_.survivalLevelData)[static_cast<std::size_t>(levelIndex)];
    // The two bests move independently and may come from different runs: with 50 scrapped and wave
    // 7 stored, a run of 60 up to wave 5 leaves 60 and 7. The total still gains the full 60.
    if (record.highestBodyCount < scrapCount) record.highestBodyCount = scrapCount;
    if (record.highestWaveLevel < waveLevel) record.highestWaveLevel = waveLevel;
    Add(data_.totalScrapCount, scrapCount);
    SaveAllData();
}

// Drops any preview by copying the equipped values over it. It must run after the record is
// replaced, or the preview values would still describe the old one.
void PlayerData::SetupTempValues() {
    tempTextureIndex = data_.playerTextureIndex;
    tempLeftWeaponName = data_.leftWeaponName;
    tempRightWeaponName = data_.rightWeaponName;
    onDataChanged.Raise();
}

// ---------------------------------------------------------------------------------------------------------
// The record and its copies

void PlayerData::CreateNewDataObject() {
    engine::Log("Creating new DataObject");
    data_ = config_.NewDataObject();
    // Local and cloud saves return early while this is unset, so from here on they can write.
    hasData_ = true;
}

std::filesystem::path PlayerData::LocalSavePath() const {
    return engine().dataDir() / (config_.localSaveFileName + ".dat");
}

void PlayerData::LoadLocalData() {
    engine::Log("Loading Local Data...");
    // Set before anything else, since the path of the unchecked mark is built from it.
    saveDataPath_ = LocalSavePath();

    std::error_code error;
    const bool exists = std::filesystem::exists(saveDataPath_, error);
    bool loaded = false;
    if (error) {
        engine::LogError("Cannot look for " + saveDataPath_.string() + ": " + error.message());
        CreateNewDataObject();
    } else if (!exists) {
        CreateNewDataObject();
    } else {
        try {
            // Decoding and fitting work on a local record, so an exception in either leaves the
            // live one untouched.
            DataObject stored = SaveRecordCodec::Decode(SaveFile::Read(saveDataPath_));
            FitToTables(stored, "Save file");
            data_ = std::move(stored);
            hasData_ = true;
            loaded = true;
        } catch (const std::exception& e) {
            engine::LogError(e.what());
            // Keep the unreadable file for a later look; the player goes on with a new record.
            try {
                const std::filesystem::path kept = SaveFile::KeepAside(saveDataPath_);
                engine::LogWarning("Unreadable save file kept as " + kept.string());
            } catch (const std::exception& moveError) {
                engine::LogError(moveError.what());
                // The unreadable file is still at its path, so SaveLocalData refuses to write over
                // it while this is set.
                localSaveBlocked_ = true;
            }
            CreateNewDataObject();
        }
    }
    // Debug mode starts from a new record even when a file was loaded; SaveAllData and OnAppQuit
    // return early in this mode.
    if (config_.debugMode) {
        CreateNewDataObject();
    } else {
        // A record started here knows nothing of the player's cloud copy, which may hold real progress: it
        // must not be written there before a read has compared the two. A stored record that began that way
        // carries the mark (beside the save file) until such a read.
        std::error_code markError;
        cloudUnchecked_ = !loaded || std::filesystem::exists(UncheckedMarkPath(), markError);
        // Tells whether the mark is already known to be on disk for this record. For a new record
        // it is false, so the first save writes the mark.
        uncheckedMarked_ = loaded && cloudUnchecked_;
    }
    // Comes last so that the preview follows whichever record was finally chosen.
    SetupTempValues();
}

// Adds to the whole file name: a save named "save.dat" gets the mark "save.dat.cloud-unchecked" in
// the same folder.
std::filesystem::path PlayerData::UncheckedMarkPath() const {
    std::filesystem::path mark = saveDataPath_;
    mark += ".cloud-unchecked";
    return mark;
}

// Adjusts the record it is given and logs the names of what changed. Both callers run it before
// the record becomes the live one.
void PlayerData::FitToTables(DataObject& record, const std::string& source) const {
    const std::vector<std::string> changed = RecordShape::Conform(record, config_);
    if (changed.empty()) return;
    std::string names;
    for (const std::string& name : changed) names += (names.empty() ? "" : ", ") + name;
    engine::LogWarning(source + " fitted to this game's tables: " + names);
}

// Lifts the block on cloud writes and removes the mark. Repeated calls do nothing. If the removal
// fails, this run goes on as checked, but the mark left on disk makes the next start treat the
// record as unchecked again.
void PlayerData::MarkCloudChecked() {
    if (!cloudUnchecked_) return;
    cloudUnchecked_ = false;
    if (!uncheckedMarked_) return;
    std::error_code error;
    std::filesystem::remove(UncheckedMarkPath(), error);
    if (error) engine::LogError("Cannot remove " + UncheckedMarkPath().string() + ": " + error.message());
    uncheckedMarked_ = false;
}

// Write errors are logged here and not passed on, so a failed save does not interrupt the game or
// the cloud save that may follow.
void PlayerData::SaveLocalData() {
    if (!hasData_) return;
    saveDataPath_ = LocalSavePath();
    if (localSaveBlocked_) {
        engine::LogError("Not saving over the unreadable save file " + saveDataPath_.string());
        return;
    }
    try {
        // The mark goes first: a save file of a record the cloud has not seen never exists without it.
        if (cloudUnchecked_ && !uncheckedMarked_) {
            // The file's presence is the whole message, so it is written empty. If this throws,
            // the save below is skipped too, which keeps the order of mark before record.
            SaveFile::WriteAtomically(UncheckedMarkPath(), {});
            uncheckedMarked_ = true;
        }
        SaveFile::WriteAtomically(saveDataPath_, DataObjectToBytes(data_));
    } catch (const std::exception& e) {
        engine::LogError(e.what());
    }
}

// An instance set on this object takes precedence over the shared current one. The result may be
// null, so callers test it.
PlayerDataCloud* PlayerData::Cloud() const { return cloud_ ? cloud_ : PlayerDataCloud::current; }

PlayerDataAnalytics* PlayerData::Analytics() const { return analytics_ ? analytics_ : PlayerDataAnalytics::current; }

bool PlayerData::IsSignedIn() const {
    PlayerDataCloud* cloud = Cloud();
    return cloud && cloud->IsSignedIn();
}

// The local file goes first, so progress is on disk before any cloud request is made.
void PlayerData::SaveAllData() {
    if (config_.debugMode) return;
    engine::Log("Saving Local Data...");
    SaveLocalData();
    if (IsSignedIn()) {
        engine::Log("Saving Google Data...");
        SaveGoogleData();
    }
}

void PlayerData::SaveGoogleData() {
    PlayerDataCloud* cloud = Cloud();
    if (config_.debugMode || !cloud || !hasData_) return;
    // The write is dropped, not queued. The record goes up with a later save, once a read has
    // cleared the flag.
    if (cloudUnchecked_) {
        engine::LogWarning("Cloud save not written: it has not been read since this record was started");
        return;
    }
    // Any number of requests made meanwhile become one flag, and so one write, which carries the
    // record as it stands when the copy has been kept.
    if (keepingCloudCopy_) {
        // The undecodable copy in the cloud is being kept first; this write follows once it is safe.
        cloudWriteWaiting_ = true;
        return;
    }
    // One answer for every write: it only logs, so it may outlive this manager.
    static const PlayerDataCloud::WriteCallback logWriteResult = [](sdk::SavedGameRequestStatus status,
                                                                    const sdk::SavedGameMetadata&) {
        engine::Log("Saved Game Write Result: " + std::string(sdk::SavedGameRequestStatusName(status)));
    };
    cloud->WriteSavedGame(config_.googleSaveFileName, DataObjectToBytes(data_), logWriteResult);
}

// Each way out reports to the loading screen: at once in debug mode or without a sign-in,
// otherwise from the read's answer or the timeout, whichever comes first.
void PlayerData::LoadGoogleData() {
    if (config_.debugMode) {
        ReportToLoadingScreen();
        return;
    }
    PlayerDataCloud* cloud = Cloud();
    if (!cloud || !cloud->IsSignedIn()) {
        engine::Log("Google Load Data Failed\n\n\n\n");
        ReportToLoadingScreen();
        return;
    }
    engine::Log("Trying to Load Google Data\n\n\n\n");
    // Set before the read is requested, so an answer finds it set however soon it comes.
    loadingGoogleData = true;
    StartRoutine(WaitForGoogleLoad());
    // The callback may come after this object is gone; it holds a weak token and tests it before
    // using this.
    std::weak_ptr<int> token = alive_;
    cloud->ReadSavedGame(config_.googleSaveFileName,
                         [this, token](sdk::SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes) {
                             if (!token.expired()) OnGoogleDataRead(status, bytes);
                         });
}

// The higher age wins. With local 3 and cloud 5 the cloud record replaces the live one; with local
// 6 and cloud 5 the local one goes up as 7; equal ages change nothing. A failed read leaves the
// record and its unchecked flag alone.
void PlayerData::OnGoogleDataRead(sdk::SavedGameRequestStatus status, std::span<const std::uint8_t> bytes) {
    if (status == sdk::SavedGameRequestStatus::Success && hasData_) {
        // The cloud copy has been seen: from here on the age rule decides what is written where.
        MarkCloudChecked();
        // Cloud bytes are checked like the local file; a copy that does not decode never replaces the live one,
        // whatever age the live record carries, and is kept before anything is written over it.
        std::optional<DataObject> cloud = DecodeRecord(bytes);
        // Empty bytes hold nothing to keep; DecodeRecord has already answered them with a save.
        if (!cloud && !bytes.empty()) KeepCloudCopy(bytes);
        // A cloud copy that is empty or does not decode counts as age 0, so a local record of age
        // 1 or more goes up in its place.
        const std::int32_t cloudAge = cloud ? cloud->saveAge : 0;
        engine::Log("Local age: " + std::to_string(data_.saveAge) + ", Google age: " + std::to_string(cloudAge));
        // The test for a decoded copy is needed besides the ages: a stored local age below 0 would
        // otherwise lead to reading an absent record.
        if (cloud && data_.saveAge < cloudAge) {
            engine::Log("Using Google Data...");
            FitToTables(*cloud, "Cloud save");
            // Must come before SaveLocalData, which overwrites the file being copied here.
            KeepLocalFile();
            data_ = std::move(*cloud);
            SetupTempValues();
            SaveLocalData();
        } else if (cloudAge < data_.saveAge) {
            engine::Log("Updatinggoog Google Data...");
            Add(data_.saveAge, 1);
            // While an undecodable copy is being kept, this call just leaves a waiting flag, and
            // KeepCloudCopy's callback does the write.
            SaveGoogleData();
        }
    }
    // Already cleared if the timeout has reported. A late answer still updates the record above
    // but does not report a second time.
    if (loadingGoogleData) {
        ReportToLoadingScreen();
        loadingGoogleData = false;
    }
}

void PlayerData::KeepLocalFile() {
    std::error_code error;
    // Without a file on disk, as when the record was started in this run and never saved, there is
    // nothing to copy.
    if (!std::filesystem::is_regular_file(saveDataPath_, error)) return;
    try {
        const std::filesystem::path kept = SaveFile::KeepCopy(saveDataPath_, "replaced");
        engine::LogWarning("Local save replaced by the cloud save; the local one is kept as " + kept.string());
    } catch (const std::exception& e) {
        engine::LogError(e.what());
    }
}

// Writes the undecodable bytes to a second saved game under a time-stamped name. From the call
// until that write succeeds, SaveGoogleData holds back writes to the main one.
void PlayerData::KeepCloudCopy(std::span<const std::uint8_t> bytes) {
    PlayerDataCloud* cloud = Cloud();
    if (!cloud || keepingCloudCopy_) return;
    keepingCloudCopy_ = true;
    const std::string name = config_.googleSaveFileName + ".corrupt-" + SaveFile::UtcStamp();
    std::weak_ptr<int> token = alive_;
    // The bytes are copied into a vector, since the span only refers to memory owned by the
    // caller.
    cloud->WriteSavedGame(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                          [this, token, name](sdk::SavedGameRequestStatus status, const sdk::SavedGameMetadata&) {
                              if (token.expired()) return;
                              if (status != sdk::SavedGameRequestStatus::Success) {
                                  // Nothing goes over the undecodable copy this run; the next start tries again.
                                  engine::LogError("Undecodable cloud save could not be kept as \"" + name +
                                                   "\": " + std::string(sdk::SavedGameRequestStatusName(status)));
                                  return;
                              }
                              engine::LogWarning("Undecodable cloud save kept as \"" + name + "\"");
                              // Cleared before the waiting write is started; otherwise
                              // SaveGoogleData would just set the waiting flag again.
                              keepingCloudCopy_ = false;
                              if (cloudWriteWaiting_) {
                                  cloudWriteWaiting_ = false;
                                  SaveGoogleData();
                              }
                          });
}

// Limits how long the loading screen waits for the cloud. It adds up frame times until the timeout
// and then reports only if no answer has done so; the read itself is not cancelled.
engine::Routine PlayerData::WaitForGoogleLoad() {
    float currTime = 0.0f;
    while (currTime < GOOGLE_LOAD_TIMEOUT) {
        currTime += engine::Time::deltaTime();
        co_await engine::WaitFrames{1};
    }
    if (loadingGoogleData) {
        engine::Log("Google data load not complete, continuing anyway...");
        ReportToLoadingScreen();
        loadingGoogleData = false;
    }
}

// Both the local file and the cloud write get their bytes here, so the two copies share one
// format.
std::vector<std::uint8_t> PlayerData::DataObjectToBytes(const DataObject& record) const {
    return SaveRecordCodec::Encode(record, config_.libraryName);
}

// Gives a default record when the bytes cannot be used. Empty bytes also have the effects of
// DecodeRecord: the cloud counts as checked and the live record is saved.
DataObject PlayerData::BytesToDataObject(std::span<const std::uint8_t> bytes) {
    return DecodeRecord(bytes).value_or(DataObject{});
}

// Returns nothing both for empty bytes and for bytes that do not decode, so a caller that must
// tell them apart looks at the bytes. An exception from the decoder is logged and goes no further.
std::optional<DataObject> PlayerData::DecodeRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        // Only a read of an empty cloud saved game gives empty bytes: there is nothing there to lose.
        MarkCloudChecked();
        engine::Log("Data is empty");
        engine::Log("Attempting Save...");
        // Has to follow MarkCloudChecked, because SaveGoogleData writes nothing while the record
        // is still unchecked.
        SaveAllData();
        return std::nullopt;
    }
    try {
        return SaveRecordCodec::Decode(bytes);
    } catch (const std::exception& e) {
        engine::LogError(std::string("BytesToData exception: ") + e.what());
        return std::nullopt;
    }
}
