/*
 * Tests the rules of PlayerData: experience and levels, upgrades, weapons, skins, level unlocks,
 * medals, survival records and bad indices. The usual pattern is to call Start, set fields
 * straight in data(), attach a DataChangedListener, make one call and then compare the record, the
 * number of raises, the analytics texts and the save file. The listener is attached after Start so
 * that it counts the raises of the call under test alone. Since Start reads an existing save file,
 * tests that need a stored record write it first, and tests that need a new player remove any old
 * one.
 */
#include <gtest/gtest.h>

#include "tests/game/progress/PlayerDataFixture.h"

using namespace progress_test;
using QueryResult = PlayerData::QueryResult;

// The cap is taken once, at the level on which the award arrives, and used for the whole award.
// From level 0 with 350 points the cap is 100, giving three levels and 50 left over. At level 5
// the cap is 150, so 10 + 300 = 310 gives two levels and 10 left over.
TEST_F(PlayerDataTest, XPLevelsUpAtTheCapOfTheLevelTheAwardArrivedOn) {
    struct Case {
        int level, xp, earned;
        int newLevel, newXP, newPoints;
    };
    const Case cases[] = {
        {0, 90, 20, 1, 10, 1}, {0, 0, 350, 3, 50, 3}, // caps of levels 1 and 2 are not charged
        {0, 0, 100, 1, 0, 1},                         // exactly the cap
        {0, 40, 0, 0, 40, 0},  {2, 0, 119, 2, 119, 0},
        {2, 0, 120, 3, 0, 1},  {5, 10, 300, 7, 10, 2}, // cap 150 at level 5
    };
    PlayerData& pd = Start();
    for (const Case& c : cases) {
        pd.data().currXPLevel = c.level;
        pd.data().playerXP = c.xp;
        pd.data().upgradesAvailable = 0;
        analytics.calls.clear();
        // Created anew in each round, so its count starts at zero, and its destructor unsubscribes
        // before the next round.
        DataChangedListener listener(SaveFilePath());

        pd.AddPlayerXP(c.earned);

        EXPECT_EQ(pd.GetXPLevelIndex(), c.newLevel) << c.level << "+" << c.earned;
        EXPECT_EQ(pd.GetCurrXP(), c.newXP) << c.level << "+" << c.earned;
        EXPECT_EQ(pd.GetUpgradesAvailable(), c.newPoints) << c.level << "+" << c.earned;
        EXPECT_EQ(listener.count, 1);
        // Each level gained brings one upgrade point. An award that spans several levels is still
        // reported once, with the total gained and the final level, and an award that gains none
        // reports nothing.
        const int gained = c.newLevel - c.level;
        if (gained > 0) {
            EXPECT_EQ(analytics.calls, (std::vector<std::string>{"EarnedVirtualCurrency " + std::to_string(gained),
                                                                 "LevelUp " + std::to_string(c.newLevel)}));
        } else {
            EXPECT_TRUE(analytics.calls.empty());
        }
    }
    // Earned XP is written at once, whatever else the award brings.
    EXPECT_EQ(SavedRecord(), pd.data());
}

TEST_F(PlayerDataTest, XPCapGrowsByTheFactorPerLevel) {
    PlayerData& pd = Start();
    // The growth is linear and not compound: level 2 gives 100 + 2 x 10 = 120, where compounding
    // would give 121, and level 10 gives 200.
    for (const auto& [level, cap] :
         std::vector<std::pair<int, int>>{{0, 100}, {1, 110}, {2, 120}, {7, 170}, {10, 200}}) {
        pd.data().currXPLevel = level;
        EXPECT_EQ(pd.GetXPCap(), cap) << level;
    }
}

TEST_F(PlayerDataTest, XPCapUsesTheConfiguredFactors) {
    PlayerDataConfig config = TestConfig();
    config.baseXP = 50;
    config.xpIncreaseFactor = 0.5f;
    PlayerData& pd = Start(config);
    pd.data().currXPLevel = 3;
    // Half of the base is added per level: 50 x (1 + 0.5 x 3) = 125.
    EXPECT_EQ(pd.GetXPCap(), 125);
    pd.AddPlayerXP(250); // two levels at 125
    EXPECT_EQ(pd.GetXPLevelIndex(), 5);
    EXPECT_EQ(pd.GetCurrXP(), 0);
}

// Runs all three kinds of upgrade through one table. A success takes the price, advances the step
// by one, raises the event once and saves; any refusal must leave points, step and file as they
// were. The price is checked before the last step, so a maxed upgrade without points reports
// UpgradeNotAvailable and not UpgradeMaxed. Weapon steps cost 1 point and health steps cost 2.
TEST_F(PlayerDataTest, UpgradesChargeAdvanceAndSaveOnlyOnSuccess) {
    struct Case {
        const char* name;
        int kind; // 0 fire rate of weapon 1, 1 damage of weapon 2, 2 health
        int points, step;
        QueryResult result;
        int newPoints, newStep;
        const char* analytics;
    };
    const Case cases[] = {
        {"fire rate", 0, 1, 0, QueryResult::UpgradeSuccessful, 0, 1, "SpentVirtualCurrency Fire_Rate_Upgrade_1 1"},
        {"fire rate to its last step", 0, 3, 1, QueryResult::UpgradeSuccessful, 2, 2,
         "SpentVirtualCurrency Fire_Rate_Upgrade_1 1"},
        {"fire rate maxed", 0, 5, 2, QueryResult::UpgradeMaxed, 5, 2, nullptr},
        {"fire rate maxed and unaffordable", 0, 0, 2, QueryResult::UpgradeNotAvailable, 0, 2, nullptr},
        {"fire rate unaffordable", 0, 0, 0, QueryResult::UpgradeNotAvailable, 0, 0, nullptr},
        {"damage", 1, 2, 2, QueryResult::UpgradeSuccessful, 1, 3, "SpentVirtualCurrency Damage_Upgrade_2 1"},
        {"damage maxed", 1, 2, 3, QueryResult::UpgradeMaxed, 2, 3, nullptr},
        {"health", 2, 2, 0, QueryResult::UpgradeSuccessful, 0, 1, nullptr},
        {"health short of its price", 2, 1, 0, QueryResult::UpgradeNotAvailable, 1, 0, nullptr},
        {"health maxed", 2, 9, 2, QueryResult::UpgradeMaxed, 9, 2, nullptr},
    };
    PlayerData& pd = Start();
    for (const Case& c : cases) {
        // Without this the file saved by an earlier case would still exist, and the check that a
        // refusal saves nothing would fail.
        std::filesystem::remove(SaveFilePath());
        analytics.calls.clear();
        pd.data().upgradesAvailable = c.points;
        auto& upgrades = *pd.data().weaponUpgradeData;
        // A reference into the live record, so the same name sets the step before the call and
        // reads the result after it. It holds as long as the upgrade table is neither resized nor
        // replaced in between.
        std::int32_t& step = c.kind == 0   ? upgrades[1].fireRateIndex
                             : c.kind == 1 ? upgrades[2].damageIndex
                                           : pd.data().healthUpgradeIndex;
        step = c.step;
        DataChangedListener listener(SaveFilePath());

        const QueryResult result = c.kind == 0   ? pd.TryUpgradeFireRate(1)
                                   : c.kind == 1 ? pd.TryUpgradeDamage(2)
                                                 : pd.TryUpgradeHealth();

        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(pd.GetUpgradesAvailable(), c.newPoints) << c.name;
        EXPECT_EQ(step, c.newStep) << c.name;
        const bool success = c.result == QueryResult::UpgradeSuccessful;
        EXPECT_EQ(listener.count, success ? 1 : 0) << c.name;
        EXPECT_EQ(SaveFileExists(), success) << c.name;
        if (success) {
            // The single raise must find no file yet, so listeners run before the save is written.
            EXPECT_EQ(listener.fileExisted, std::vector<bool>{false}) << c.name << ": raised before saving";
            EXPECT_EQ(SavedRecord(), pd.data()) << c.name;
        }
        // A null analytics text means that no call is expected. That includes a successful health
        // upgrade, which reports no spending.
        EXPECT_EQ(analytics.calls, c.analytics ? std::vector<std::string>{c.analytics} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(PlayerDataTest, UpgradedValuesAreLookedUpByWeaponName) {
    PlayerData& pd = Start();
    (*pd.data().weaponUpgradeData)[1] = {2, 1};
    pd.data().healthUpgradeIndex = 1;
    EXPECT_FLOAT_EQ(pd.GetFireRateValue(WeaponName::GrenadeLauncher), 0.9f);
    EXPECT_FLOAT_EQ(pd.GetDamageValue(WeaponName::GrenadeLauncher), 60.0f);
    EXPECT_FLOAT_EQ(pd.GetFireRateValue(WeaponName::Blaster), 0.3f);
    // The form with a second argument reads the given step and ignores the stored one, which is
    // still 0 for this weapon.
    EXPECT_FLOAT_EQ(pd.GetFireRateValue(WeaponName::LitSabre, 2), 0.4f);
    EXPECT_FLOAT_EQ(pd.GetDamageValue(WeaponName::LitSabre, 3), 55.0f);
    // Reads a stored step by weapon index, unlike the value lookups above, which take the weapon's
    // name.
    EXPECT_EQ(pd.GetFireRateIndex(1), 2);
    EXPECT_EQ(pd.GetDamageValueIndex(1), 1);
    EXPECT_EQ(pd.GetHealthValue(), 120);
    EXPECT_EQ(pd.GetHealthValue(2), 140);
}

// Values are found by searching for the weapon's name, so a missing entry gives 0 and an error
// instead of another weapon's numbers. Both forms of each getter are called, hence two messages
// per kind.
TEST_F(PlayerDataTest, WeaponWithoutTablesGivesZeroAndAnError) {
    PlayerDataConfig config = TestConfig();
    config.weaponData.pop_back(); // no LitSabre entry
    PlayerData& pd = Start(config);
    EXPECT_EQ(pd.GetFireRateValue(WeaponName::LitSabre), 0.0f);
    EXPECT_EQ(pd.GetFireRateValue(WeaponName::LitSabre, 0), 0.0f);
    EXPECT_EQ(log().Count("Fire Rate Value Index not found"), 2);
    EXPECT_EQ(pd.GetDamageValue(WeaponName::LitSabre), 0.0f);
    EXPECT_EQ(pd.GetDamageValue(WeaponName::LitSabre, 0), 0.0f);
    EXPECT_EQ(log().Count("Damage Value Index not found"), 2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Damage Value Index not found"));
}

// Choosing a weapon whose level is still locked changes the temporary choice and raises the event,
// so the interface can show it, but leaves the stored weapon and the file alone.
TEST_F(PlayerDataTest, LockedWeaponIsOnlyPreviewed) {
    PlayerData& pd = Start();
    DataChangedListener listener(SaveFilePath());
    EXPECT_FALSE(pd.TrySetLeftWeapon(2, 1)); // level 1 is locked
    EXPECT_EQ(PlayerData::TempLeftWeaponName(), WeaponName::LitSabre);
    EXPECT_EQ(pd.GetLeftWeaponName(), WeaponName::Blaster);
    EXPECT_EQ(listener.count, 1);
    EXPECT_FALSE(SaveFileExists());

    // Resets the temporary choice from the stored record, which drops the preview.
    pd.SetupTempValues();
    EXPECT_EQ(PlayerData::TempLeftWeaponName(), WeaponName::Blaster);
}

// The second argument is the level that guards the weapon. Level 0 is open from the start, so both
// calls equip, raise the event and save.
TEST_F(PlayerDataTest, WeaponOfAnUnlockedLevelIsEquippedAndSaved) {
    PlayerData& pd = Start();
    DataChangedListener listener(SaveFilePath());
    EXPECT_TRUE(pd.TrySetRightWeapon(1, 0));
    EXPECT_TRUE(pd.TrySetLeftWeapon(1, 0)); // both hands may hold the same weapon
    EXPECT_EQ(pd.GetRightWeaponName(), WeaponName::GrenadeLauncher);
    EXPECT_EQ(pd.GetLeftWeaponName(), WeaponName::GrenadeLauncher);
    EXPECT_EQ(PlayerData::TempRightWeaponName(), WeaponName::GrenadeLauncher);
    EXPECT_EQ(listener.count, 2);
    // Looks at the first raise alone, which comes before the first save. By the second call the
    // file already exists.
    EXPECT_EQ(listener.fileExisted.front(), false);
    EXPECT_EQ(SavedRecord().rightWeaponName, WeaponName::GrenadeLauncher);
    EXPECT_EQ(SavedRecord().leftWeaponName, WeaponName::GrenadeLauncher);
}

// A locked skin is bought from the second selection on, if the points cover its price; the first
// selection only previews it. An unlocked skin is equipped at once whatever the count, and costs
// nothing. In these tables skins 3 and 4 cost 3 and 4 points, so the case with 4 points ends at
// exactly zero.
TEST_F(PlayerDataTest, SkinSelectionEquipsUnlocksOrPreviews) {
    struct Case {
        const char* name;
        int skin, selectCount, points;
        bool alreadyUnlocked;
        bool result;
        int newPoints;
        int equipped;
        std::vector<std::string> analytics;
    };
    const Case cases[] = {
        {"locked, first selection, enough points", 3, 1, 10, false, false, 10, 0, {}},
        {"locked, second selection, enough points",
         3,
         2,
         10,
         false,
         true,
         7,
         3,
         {"SkinEquipped 3", "SpentVirtualCurrency Skin_3 3"}},
        {"locked, third selection, exact points",
         4,
         3,
         4,
         false,
         true,
         0,
         4,
         {"SkinEquipped 4", "SpentVirtualCurrency Skin_4 4"}},
        {"locked, second selection, too few points", 3, 2, 2, false, false, 2, 0, {}},
        {"unlocked, first selection", 5, 1, 0, true, true, 0, 5, {"SkinEquipped 5"}},
        {"unlocked, any count", 5, 7, 1, true, true, 1, 5, {"SkinEquipped 5"}},
    };
    for (const Case& c : cases) {
        // Each case needs a new player. The world is restarted and the old save removed before
        // Start, which would otherwise load the skin bought in the case before.
        tw.Restart();
        std::filesystem::remove(SaveFilePath());
        PlayerData& pd = Start();
        analytics.calls.clear();
        pd.data().upgradesAvailable = c.points;
        if (c.alreadyUnlocked) (*pd.data().skinsUnlocked)[static_cast<std::size_t>(c.skin)] = 1;
        DataChangedListener listener(SaveFilePath());

        EXPECT_EQ(pd.TrySelectTexture(c.skin, c.selectCount), c.result) << c.name;

        // The temporary choice follows the selection in every case, including the refused ones,
        // and the event is raised once either way.
        EXPECT_EQ(PlayerData::TempTextureIndex(), c.skin) << c.name;
        EXPECT_EQ(pd.GetPlayerTextureIndex(), c.equipped) << c.name;
        EXPECT_EQ(pd.GetUpgradesAvailable(), c.newPoints) << c.name;
        // The expected result doubles as the expected lock state: a call that returns true leaves
        // the skin unlocked, and a refused one leaves it locked.
        EXPECT_EQ(pd.CheckSkinUnlocked(c.skin), c.result) << c.name;
        EXPECT_EQ(listener.count, 1) << c.name;
        EXPECT_EQ(SaveFileExists(), c.result) << c.name;
        EXPECT_EQ(analytics.calls, c.analytics) << c.name;
    }
}

// Reaching variant 3 of a level also opens variant 0 of the next one, which is what makes that
// level count as unlocked.
TEST_F(PlayerDataTest, WinningTheConfiguredVariantUnlocksTheNextLevel) {
    PlayerData& pd = Start();
    EXPECT_FALSE(pd.CheckLevelUnlocked(1));
    EXPECT_TRUE(pd.TryUnlockNextLevelVariant(0, 3)); // nextClassicLevelUnlockIndex + 1
    EXPECT_TRUE(pd.CheckLevelVariantUnlocked(0, 3));
    EXPECT_TRUE(pd.CheckLevelUnlocked(1));
    EXPECT_TRUE(pd.CheckLevelVariantUnlocked(1, 0));

    EXPECT_TRUE(pd.TryUnlockNextLevelVariant(0, 5));
    EXPECT_TRUE(pd.CheckLevelVariantUnlocked(0, 5));
    // Unlocking variant 5 opens that variant alone; the skipped variant 4 stays closed.
    EXPECT_FALSE(pd.CheckLevelVariantUnlocked(0, 4));

    // Level 2 is not playable in this build: its variant 0 stays locked.
    EXPECT_TRUE(pd.TryUnlockNextLevelVariant(1, 3));
    EXPECT_FALSE(pd.CheckLevelUnlocked(2));
    EXPECT_FALSE(SaveFileExists()); // the medal that follows saves the unlocks
}

// There is no level after level 2, so the step that would open one logs an error. The variant
// itself is still unlocked and the call still returns true.
TEST_F(PlayerDataTest, LastLevelLogsTheEndOfTheGame) {
    PlayerData& pd = Start();
    EXPECT_TRUE(pd.TryUnlockNextLevelVariant(2, 3));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "Index out of range: TryUnlockNextLevel()... Or end of game :)"));
    EXPECT_TRUE(pd.CheckLevelVariantUnlocked(2, 3));
}

// Variants run from 0 to 8, so 9 stands for having finished a level. The call then changes nothing
// and its result answers another question: whether the following level can be played.
TEST_F(PlayerDataTest, VariantPastTheLastUnlocksNothingAndTellsWhetherANextLevelIsPlayable) {
    PlayerData& pd = Start();
    const DataObject before = pd.data();
    EXPECT_TRUE(pd.TryUnlockNextLevelVariant(0, 9));  // level 1 is playable
    EXPECT_FALSE(pd.TryUnlockNextLevelVariant(1, 9)); // level 2 is not
    EXPECT_FALSE(pd.TryUnlockNextLevelVariant(2, 9)); // no level 3
    EXPECT_EQ(pd.data(), before);
}

TEST_F(PlayerDataTest, BetterMedalIsStoredWithItsScrapAndSaved) {
    PlayerData& pd = Start();
    EXPECT_EQ(pd.GetLevelWinType(0, 0), LevelWinType::Gold);
    EXPECT_EQ(pd.GetLevelWinType(0, 2), LevelWinType::NoWin);
    // The scrap earned with the medal is added to the total, here from 0 to 14, and both changes
    // reach the file in the same call.
    pd.SetLevelWinType(0, 2, LevelWinType::Silver, 14);
    EXPECT_EQ(pd.GetLevelWinType(0, 2), LevelWinType::Silver);
    EXPECT_EQ(pd.GetTotalScrapCount(), 14);
    EXPECT_EQ(SavedRecord(), pd.data());
}

TEST_F(PlayerDataTest, OutOfRangeLevelTablesLogAndChangeNothing) {
    PlayerData& pd = Start();
    // A copy of the whole record, so the comparison at the end catches a change in any field and
    // not just in the ones named here.
    const DataObject before = pd.data();
    EXPECT_EQ(pd.GetLevelWinType(3, 0), LevelWinType::NoWin);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Index out of range: GetLevelWinType()"));
    EXPECT_FALSE(pd.CheckLevelVariantUnlocked(0, 9));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Index out of range: CheckLevelVariantUnlocked()"));
    // One column past the end and one negative row: both sides of the range must be refused, and
    // the scrap that comes with the medal must not be counted either.
    pd.SetLevelWinType(0, 9, LevelWinType::Gold, 5);
    pd.SetLevelWinType(-1, 0, LevelWinType::Gold, 5);
    EXPECT_EQ(log().Count("Index out of range: SetLevelWinType()"), 2);
    EXPECT_EQ(pd.data(), before);
    EXPECT_FALSE(SaveFileExists());
}

// Body count and wave are kept as separate maxima. Runs of (30, 4) and (20, 6) leave a record of
// 30 and 6, a pair that no single run reached, while the scrap total adds both runs to 50.
TEST_F(PlayerDataTest, SurvivalRecordsRiseIndependentlyAndScrapAlwaysCounts) {
    PlayerData& pd = Start();
    pd.AddSurvivalLevelData(1, 30, 4);
    pd.AddSurvivalLevelData(1, 20, 6); // fewer scrapped, higher wave
    const SurvivalLevelData record = pd.GetSurvivalLevelData(1);
    EXPECT_EQ(record.highestBodyCount, 30);
    EXPECT_EQ(record.highestWaveLevel, 6);
    EXPECT_EQ(pd.GetSurvivalLevelData(0), SurvivalLevelData{});
    EXPECT_EQ(pd.GetTotalScrapCount(), 50);
    EXPECT_EQ(SavedRecord(), pd.data());
}

// Each case calls one operation with an index just outside its table and checks the neutral result
// inside the lambda. The loop then checks what they have in common: an error that names the
// operation, an unchanged record and no raised event.
TEST_F(PlayerDataTest, IndicesOutsideTheTablesLogAndChangeNothing) {
    struct Case {
        const char* operation;
        std::function<void(PlayerData&)> call;
    };
    const Case cases[] = {
        {"GetHealthValue", [](PlayerData& pd) { EXPECT_EQ(pd.GetHealthValue(3), 0); }},
        {"GetHealthValue", [](PlayerData& pd) { EXPECT_EQ(pd.GetHealthValue(-1), 0); }},
        {"GetFireRateIndex", [](PlayerData& pd) { EXPECT_EQ(pd.GetFireRateIndex(3), 0); }},
        {"GetDamageValueIndex", [](PlayerData& pd) { EXPECT_EQ(pd.GetDamageValueIndex(-2), 0); }},
        {"GetFireRateValue", [](PlayerData& pd) { EXPECT_EQ(pd.GetFireRateValue(WeaponName::Blaster, 3), 0.0f); }},
        {"GetDamageValue", [](PlayerData& pd) { EXPECT_EQ(pd.GetDamageValue(WeaponName::Blaster, -1), 0.0f); }},
        {"CheckSkinUnlocked", [](PlayerData& pd) { EXPECT_FALSE(pd.CheckSkinUnlocked(7)); }},
        {"CheckLevelUnlocked", [](PlayerData& pd) { EXPECT_FALSE(pd.CheckLevelUnlocked(-1)); }},
        {"GetSurvivalLevelData", [](PlayerData& pd) { EXPECT_EQ(pd.GetSurvivalLevelData(2), SurvivalLevelData{}); }},
        {"AddSurvivalLevelData", [](PlayerData& pd) { pd.AddSurvivalLevelData(2, 10, 10); }},
        {"TryUpgradeFireRate",
         [](PlayerData& pd) { EXPECT_EQ(pd.TryUpgradeFireRate(3), QueryResult::UpgradeNotAvailable); }},
        {"TryUpgradeDamage",
         [](PlayerData& pd) { EXPECT_EQ(pd.TryUpgradeDamage(-1), QueryResult::UpgradeNotAvailable); }},
        {"TrySetLeftWeapon", [](PlayerData& pd) { EXPECT_FALSE(pd.TrySetLeftWeapon(3, 0)); }},
        {"TrySetRightWeapon", [](PlayerData& pd) { EXPECT_FALSE(pd.TrySetRightWeapon(0, 3)); }},
        {"TrySelectTexture", [](PlayerData& pd) { EXPECT_FALSE(pd.TrySelectTexture(-1, 2)); }},
        {"TryUnlockNextLevelVariant", [](PlayerData& pd) { EXPECT_FALSE(pd.TryUnlockNextLevelVariant(3, 1)); }},
    };
    PlayerData& pd = Start();
    // With points in hand, UpgradeNotAvailable in the upgrade cases must come from the bad index
    // and not from a lack of points.
    pd.data().upgradesAvailable = 10;
    const DataObject before = pd.data();
    for (const Case& c : cases) {
        // Cleared in every round so that a message left by an earlier case cannot satisfy this
        // one.
        log().Clear();
        DataChangedListener listener(SaveFilePath());
        c.call(pd);
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, std::string("Index out of range: ") + c.operation + "()"))
            << c.operation;
        EXPECT_EQ(pd.data(), before) << c.operation;
        EXPECT_EQ(listener.count, 0) << c.operation;
    }
    EXPECT_FALSE(SaveFileExists());
}

TEST_F(PlayerDataTest, StoredIndicesOutsideTheTablesAreBoundedWhenLoaded) {
    // A stored record is fitted to the tables as it loads: steps past a table's end are its last step, a
    // missing weapon entry and a missing skin table get a new player's values.
    DataObject stored = TestConfig().NewDataObject();
    (*stored.weaponUpgradeData)[0].fireRateIndex = 40;
    // A negative step is raised to the first one, which gives the base health of 100, while the
    // fire rate step of 40 is lowered to the last, which gives 0.1.
    stored.healthUpgradeIndex = -3;
    // Drops the entries of weapons 1 and 2. The sabre then reads 25, its first damage value, from
    // the entry that loading puts back.
    stored.weaponUpgradeData->resize(1);
    stored.skinsUnlocked.reset();
    // Has to come before Start, since the record is read and fitted during initialisation.
    WriteSaveFile(stored);
    PlayerData& pd = Start();
    EXPECT_EQ(pd.GetFireRateValue(WeaponName::Blaster), 0.1f);
    EXPECT_EQ(pd.GetDamageValue(WeaponName::LitSabre), 25.0f);
    EXPECT_EQ(pd.GetHealthValue(), 100);
    EXPECT_TRUE(pd.CheckSkinUnlocked(0));
    // Fitting a record is reported as a warning that names the fields, and none of the lookups
    // after it may log an error.
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "Save file fitted to this game's tables: weaponUpgradeData, healthUpgradeIndex, "
                               "skinsUnlocked"));
}

// Applies the same kind of damage as the test above, but after loading, when nothing fits the
// record to the tables any more. Each getter has to check its own index and fall back to zero or
// false.
TEST_F(PlayerDataTest, LiveIndicesOutsideTheTablesAreCaughtAtUse) {
    PlayerData& pd = Start();
    (*pd.data().weaponUpgradeData)[0].fireRateIndex = 40;
    pd.data().healthUpgradeIndex = -3;
    pd.data().weaponUpgradeData->resize(1);
    pd.data().skinsUnlocked.reset();
    EXPECT_EQ(pd.GetFireRateValue(WeaponName::Blaster), 0.0f);
    EXPECT_EQ(pd.GetDamageValue(WeaponName::LitSabre), 0.0f); // no upgrade entry for weapon 2
    EXPECT_EQ(pd.GetHealthValue(), 0);
    EXPECT_FALSE(pd.CheckSkinUnlocked(0));
    EXPECT_EQ(pd.TryUpgradeFireRate(0), QueryResult::UpgradeNotAvailable); // no points
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Index out of range: GetFireRateValue()"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Index out of range: GetDamageValue()"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Index out of range: GetHealthValue()"));
}

// Starts 47 below the largest 32-bit value, so adding 1000 would wrap to a negative total; the
// counter must stop at 2147483647.
TEST_F(PlayerDataTest, CountersSaturateInsteadOfWrapping) {
    PlayerData& pd = Start();
    pd.data().totalScrapCount = 2147483600;
    pd.AddSurvivalLevelData(0, 1000, 1);
    EXPECT_EQ(pd.GetTotalScrapCount(), 2147483647);
    pd.data().playerXP = 2147483600;
    pd.AddPlayerXP(2147483647);
    // The exact level after such an award is left open. What must hold is that at least one level
    // is gained and the remaining experience lies from 0 up to, but not including, the cap of the
    // new level.
    EXPECT_GE(pd.GetXPLevelIndex(), 1);
    EXPECT_GE(pd.GetCurrXP(), 0);
    EXPECT_LT(pd.GetCurrXP(), pd.GetXPCap());
}
