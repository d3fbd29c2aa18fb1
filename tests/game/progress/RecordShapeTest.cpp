/*
 * Checks how RecordShape::Conform fits a stored record to the tables of the current configuration.
 * Each case damages a copy of a well-played record, runs Conform on it in place, and compares both
 * the repaired values and the list of changed fields; a second run must find nothing to do. The XP
 * level bound has a test of its own. The last two tests go through PlayerData and the save file,
 * to show that a fitting record is written back unchanged and that one with empty tables becomes
 * playable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/progress/RecordShape.h"
#include "tests/game/progress/PlayerDataFixture.h"

using namespace progress_test;

namespace {

// A player well into the game: every table of the configured shape, values inside their ranges.
DataObject Veteran() {
    // Starting from the configured new record gives each table its full size: 3 weapons, 7 skins,
    // 2 survival levels and grids of 3 levels by 9 variants. The values set below differ from a
    // new player's, so a case can tell kept entries from refilled ones. They must stay in range,
    // or Conform would report fields that the case did not damage.
    DataObject record = TestConfig().NewDataObject();
    record.saveAge = 31;
    record.leftWeaponName = WeaponName::LitSabre;
    record.rightWeaponName = WeaponName::GrenadeLauncher;
    (*record.weaponUpgradeData)[0] = {2, 3};
    (*record.weaponUpgradeData)[2] = {1, 0};
    record.healthUpgradeIndex = 2;
    record.playerTextureIndex = 3;
    record.playerXP = 109;
    record.currXPLevel = 22;
    record.upgradesAvailable = 4;
    record.levelsUnlocked->at(1, 0) = 1;
    (*record.skinsUnlocked)[3] = 1;
    record.levelWinTypes->at(0, 2) = 1;
    (*record.survivalLevelData)[1] = {40, 7};
    record.totalScrapCount = 900;
    return record;
}

// One way of damaging the veteran record. The changed list is compared as a vector, so the names
// must stand in the order in which Conform reports them. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct ShapeCase {
    const char* name;
    std::function<void(DataObject&)> damage;
    std::function<void(const DataObject&)> check;
    std::vector<std::string> changed;
};

class RecordShapeCases : public ::testing::TestWithParam<ShapeCase> {};

// Must stay above the INSTANTIATE line, which copies it during static initialisation. The lambdas
// call TestConfig only when a test runs, so building this list needs nothing from other source
// files.
const std::vector<ShapeCase> CASES = {
    {"AbsentTablesTakeANewPlayersTables",
     [](DataObject& r) {
         // After reset the optional holds no table at all, unlike the next case, where a table is
         // present but has no entries. Both must end with a new player's tables.
         r.weaponUpgradeData.reset();
         r.levelsUnlocked.reset();
         r.skinsUnlocked.reset();
         r.levelWinTypes.reset();
         r.survivalLevelData.reset();
     },
     [](const DataObject& r) {
         const DataObject fresh = TestConfig().NewDataObject();
         EXPECT_EQ(r.weaponUpgradeData, fresh.weaponUpgradeData);
         EXPECT_EQ(r.levelsUnlocked, fresh.levelsUnlocked);
         EXPECT_EQ(r.skinsUnlocked, fresh.skinsUnlocked);
         EXPECT_EQ(r.levelWinTypes, fresh.levelWinTypes);
         EXPECT_EQ(r.survivalLevelData, fresh.survivalLevelData);
         EXPECT_EQ(r.playerXP, 109); // the rest is the player's
     },
     {"weaponUpgradeData", "levelsUnlocked", "skinsUnlocked", "levelWinTypes", "survivalLevelData"}},
    {"EmptyTablesTakeANewPlayersTables",
     [](DataObject& r) {
         r.weaponUpgradeData->clear();
         r.levelsUnlocked = Int32Grid();
         r.skinsUnlocked->clear();
         r.levelWinTypes = Int32Grid();
         r.survivalLevelData->clear();
     },
     [](const DataObject& r) {
         const DataObject fresh = TestConfig().NewDataObject();
         EXPECT_EQ(r.weaponUpgradeData, fresh.weaponUpgradeData);
         EXPECT_EQ(r.levelsUnlocked, fresh.levelsUnlocked);
         EXPECT_EQ(r.levelWinTypes, fresh.levelWinTypes);
     },
     {"weaponUpgradeData", "levelsUnlocked", "skinsUnlocked", "levelWinTypes", "survivalLevelData"}},
    {"ShortTablesKeepTheirEntriesAndGainDefaults",
     [](DataObject& r) {
         // Drops the entries of weapons 1 and 2. Weapon 2 had {1, 0} and comes back as {0, 0},
         // which shows that lost entries take the default.
         r.weaponUpgradeData->resize(1);
         r.skinsUnlocked->resize(4);
         r.survivalLevelData->resize(1);
         Int32Grid levels(2, 8, 1); // an older build: fewer levels and variants
         r.levelsUnlocked = levels;
         Int32Grid medals(2, 8, 2);
         r.levelWinTypes = medals;
     },
     [](const DataObject& r) {
         ASSERT_EQ(r.weaponUpgradeData->size(), 3u);
         EXPECT_EQ((*r.weaponUpgradeData)[0], (WeaponUpgradeData{2, 3}));
         EXPECT_EQ((*r.weaponUpgradeData)[2], (WeaponUpgradeData{0, 0}));
         EXPECT_EQ(*r.skinsUnlocked, (std::vector<std::int32_t>{1, 0, 0, 1, 0, 0, 0}));
         ASSERT_EQ(r.survivalLevelData->size(), 2u);
         EXPECT_EQ((*r.survivalLevelData)[1], (SurvivalLevelData{0, 0}));
         ASSERT_EQ(r.levelsUnlocked->rows(), 3);
         ASSERT_EQ(r.levelsUnlocked->columns(), 9);
         // Cells must be copied by level and variant, not as one flat run. Cell (1, 7) is number
         // 15 in a grid 8 wide; copied flat into a grid 9 wide it would land on (1, 6) and leave
         // (1, 7) at 0.
         EXPECT_EQ(r.levelsUnlocked->at(1, 7), 1);
         // Variant 8 is a new column and level 2 a new row, and both start locked.
         EXPECT_EQ(r.levelsUnlocked->at(1, 8), 0);
         EXPECT_EQ(r.levelsUnlocked->at(2, 0), 0);
         EXPECT_EQ(r.levelWinTypes->at(1, 7), 2);
         // A medal cell that was added holds 3, the value of a new record, and not 0, which is a
         // valid medal value as well.
         EXPECT_EQ(r.levelWinTypes->at(0, 8), 3);
     },
     {"weaponUpgradeData", "levelsUnlocked", "skinsUnlocked", "levelWinTypes", "survivalLevelData"}},
    {"LongTablesKeepTheirExtraEntries",
     [](DataObject& r) {
         // A fourth weapon has no upgrade table in this configuration, so its steps are neither
         // bounded nor dropped. Progress from a build with more content survives, and the empty
         // changed list shows that extra size alone is not reported.
         r.weaponUpgradeData->push_back({9, 9});
         r.skinsUnlocked->push_back(1);
         r.survivalLevelData->push_back({5, 5});
         Int32Grid levels(4, 10, 1);
         r.levelsUnlocked = levels;
     },
     [](const DataObject& r) {
         EXPECT_EQ(r.weaponUpgradeData->back(), (WeaponUpgradeData{9, 9}));
         EXPECT_EQ(r.skinsUnlocked->size(), 8u);
         EXPECT_EQ(r.survivalLevelData->size(), 3u);
         EXPECT_EQ(r.levelsUnlocked->rows(), 4);
         EXPECT_EQ(r.levelsUnlocked->columns(), 10);
     },
     {}},
    {"StepsPastTheTablesAreTheLastStep",
     [](DataObject& r) {
         (*r.weaponUpgradeData)[1] = {40, -2};
         // Steps are bounded at both ends. Here 1000 becomes 2, the last health step, texture 9
         // becomes 6, the last of 7 skins, and for weapon 1 the pair {40, -2} becomes {2, 0}.
         r.healthUpgradeIndex = 1000;
         r.playerTextureIndex = 9;
     },
     [](const DataObject& r) {
         EXPECT_EQ((*r.weaponUpgradeData)[1], (WeaponUpgradeData{2, 0}));
         EXPECT_EQ(r.healthUpgradeIndex, 2);
         EXPECT_EQ(r.playerTextureIndex, 6);
     },
     {"weaponUpgradeData", "healthUpgradeIndex", "playerTextureIndex"}},
    {"NumbersOutsideTheirRangeAreBounded",
     [](DataObject& r) {
         r.currXPLevel = std::numeric_limits<std::int32_t>::max();
         r.playerXP = -5;
         r.upgradesAvailable = -1;
         r.totalScrapCount = std::numeric_limits<std::int32_t>::min();
         // Medal values run from 0 to 3, so 77 drops to 3 and -4 rises to 0. The cells are bounded
         // one by one; the rest of the grid stays.
         r.levelWinTypes->at(0, 3) = 77;
         r.levelWinTypes->at(1, 3) = -4;
         (*r.survivalLevelData)[0] = {-1, -9};
     },
     [](const DataObject& r) {
         EXPECT_EQ(r.currXPLevel, RecordShape::MAX_XP_LEVEL);
         EXPECT_EQ(r.playerXP, 0);
         EXPECT_EQ(r.upgradesAvailable, 0);
         EXPECT_EQ(r.totalScrapCount, 0);
         EXPECT_EQ(r.levelWinTypes->at(0, 3), 3);
         EXPECT_EQ(r.levelWinTypes->at(1, 3), 0);
         EXPECT_EQ((*r.survivalLevelData)[0], (SurvivalLevelData{0, 0}));
     },
     {"playerXP", "currXPLevel", "upgradesAvailable", "levelWinTypes", "survivalLevelData", "totalScrapCount"}},
    {"WeaponsThisBuildDoesNotHaveBecomeTheFirstOne",
     [](DataObject& r) {
         // One value above the known weapons and one below them. Neither is moved to the nearest
         // weapon: both become Blaster.
         r.leftWeaponName = static_cast<WeaponName>(12);
         r.rightWeaponName = static_cast<WeaponName>(-1);
     },
     [](const DataObject& r) {
         EXPECT_EQ(r.leftWeaponName, WeaponName::Blaster);
         EXPECT_EQ(r.rightWeaponName, WeaponName::Blaster);
     },
     {"leftWeaponName", "rightWeaponName"}},
};

} // namespace

TEST_P(RecordShapeCases, AStoredRecordIsFittedToTheTables) {
    const ShapeCase& c = GetParam();
    DataObject record = Veteran();
    c.damage(record);
    // Conform repairs the record in place and returns the names of the fields it touched, so this
    // call has to come before the check.
    EXPECT_EQ(RecordShape::Conform(record, TestConfig()), c.changed);
    c.check(record);
    // Fitted once, the record fits: a second pass changes nothing.
    const DataObject fitted = record;
    EXPECT_TRUE(RecordShape::Conform(record, TestConfig()).empty());
    EXPECT_EQ(record, fitted);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordShapeCases, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordShape, TheXpLevelBoundKeepsTheCapInsideAnInt) {
    PlayerDataConfig config = TestConfig();
    EXPECT_EQ(RecordShape::MaxXPLevel(config), RecordShape::MAX_XP_LEVEL);
    // With a factor of 1 each level adds another 1,000,000 to the cap. Half the int range is about
    // 1,073.7 million, so the highest level that passes is 1072: 1 million plus 1072 million is
    // 1,073 million. The sum is done in double so that the check itself cannot overflow.
    config.baseXP = 1000000;
    config.xpIncreaseFactor = 1.0f;
    const std::int32_t level = RecordShape::MaxXPLevel(config);
    EXPECT_LT(level, RecordShape::MAX_XP_LEVEL);
    EXPECT_LE(static_cast<double>(config.baseXP) + static_cast<double>(level) * config.baseXP,
              std::numeric_limits<std::int32_t>::max() / 2.0);
}

// What the player's file holds is written back unchanged when it already fits, byte for byte.
TEST_F(PlayerDataTest, ARecordThatFitsIsSavedBackByteForByte) {
    for (const DataObject& stored : {TestConfig().NewDataObject(), Veteran()}) {
        WriteSaveFile(stored);
        const std::vector<std::uint8_t> before = SaveFile::Read(SaveFilePath());
        // Loads and saves by direct calls instead of Start, so each round handles just its own
        // file. Neither call ages the record, without which the bytes could not match.
        PlayerData& pd = AddPlayerData();
        pd.LoadLocalData();
        pd.SaveLocalData();
        EXPECT_EQ(SaveFile::Read(SaveFilePath()), before);
        EXPECT_EQ(log().CountLevel(engine::LogLevel::Warning), 0);
        // The manager is removed before the next round, so that the second record is loaded by a
        // new one in a world without the old.
        world().Destroy(pd.gameObject());
        tw.Step();
    }
}

// A record of another program, every table empty, plays: the weapons hit, a win is recorded and unlocks the
// next variant, and the file written back has the configured shape.
TEST_F(PlayerDataTest, ARecordWithEmptyTablesLoadsPlaysAndIsSavedInShape) {
    DataObject stored;
    stored.saveAge = 6;
    stored.playerXP = 20;
    // An emplace without arguments makes a table that is present but empty, so any lookup by
    // weapon or level would be out of range unless loading refits the record first.
    stored.weaponUpgradeData.emplace();
    stored.levelsUnlocked.emplace();
    stored.skinsUnlocked.emplace();
    stored.levelWinTypes.emplace();
    stored.survivalLevelData.emplace();
    WriteSaveFile(stored);
    PlayerData& pd = Start();
    EXPECT_EQ(pd.GetDamageValue(WeaponName::Blaster), 10.0f);
    EXPECT_TRUE(pd.CheckLevelVariantUnlocked(0, 2));
    // Variant 2 is open from the start, as for a new player, and variant 3 is the next one to
    // unlock. The win, the unlock and the survival result all write into tables that were empty in
    // the file.
    EXPECT_TRUE(pd.TryUnlockNextLevelVariant(0, 3));
    pd.SetLevelWinType(0, 2, LevelWinType::Silver, 9);
    pd.AddSurvivalLevelData(1, 12, 3);
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0);

    const DataObject saved = SavedRecord();
    DataObject refitted = saved;
    // Conform works on a copy and finds nothing to change, so the record already had the full
    // shape when it was written, not only in memory.
    EXPECT_TRUE(RecordShape::Conform(refitted, TestConfig()).empty());
    EXPECT_EQ(saved.levelWinTypes->at(0, 2), 1);
    EXPECT_EQ(saved.levelsUnlocked->at(0, 3), 1);
    EXPECT_EQ((*saved.survivalLevelData)[1], (SurvivalLevelData{12, 3}));
    // Fitting the tables leaves the player's own numbers alone: XP 20 and save age 6 come through
    // as stored.
    EXPECT_EQ(saved.playerXP, 20);
    EXPECT_EQ(saved.saveAge, 6);
}
