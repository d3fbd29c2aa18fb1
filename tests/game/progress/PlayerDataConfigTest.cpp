/*
 * Checks how the progress configuration is read and how it becomes a new player's record. Tests on
 * the record start from a small hand-made configuration and compare the tables that NewDataObject
 * derives from it, with and without debug mode. The others go through Load for the shipped file or
 * FromJson for short texts, covering expected table shapes, defaults for absent keys and the
 * messages given for rejected values.
 */
#include "game/progress/PlayerDataConfig.h"

#include <gtest/gtest.h>

#include "engine/core/Paths.h"

namespace {

// The sizes are chosen so that tables are easy to tell apart: the level grid is 3 by 9 and there
// are two survival levels. The weapon entries stay default-constructed, since the record tests
// depend on their number and not on their contents.
PlayerDataConfig SmallConfig() {
    PlayerDataConfig config;
    config.currSaveVersion = 4;
    config.weaponData.resize(3);
    config.startingUpgrades = 2;
    config.skinsUnlocked = {1, 0, 1};
    config.numClassicLevels = 3;
    config.numLevelVariants = 9;
    config.numSurvivalLevels = 2;
    config.debugLevelsUnlocked = 2;
    return config;
}

} // namespace

TEST(PlayerDataConfig, NewRecordOpensTheFirstLevelAndHoldsZeroedTables) {
    const DataObject record = SmallConfig().NewDataObject();
    EXPECT_EQ(record.saveVersion, 4);
    EXPECT_EQ(record.saveAge, 0);
    EXPECT_EQ(record.leftWeaponName, WeaponName::Blaster);
    EXPECT_EQ(record.rightWeaponName, WeaponName::Blaster);
    EXPECT_EQ(record.weaponUpgradeData, std::vector<WeaponUpgradeData>(3));
    EXPECT_EQ(record.upgradesAvailable, 2);
    EXPECT_EQ(record.skinsUnlocked, (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(record.survivalLevelData, std::vector<SurvivalLevelData>(2));
    EXPECT_EQ(record.playerTextureIndex, 0);
    EXPECT_EQ(record.totalScrapCount, 0);

    // Of the 27 cells only variants 0 and 2 of level 0 start open.
    Int32Grid levels(3, 9, 0);
    levels.at(0, 0) = 1;
    levels.at(0, 2) = 1;
    EXPECT_EQ(record.levelsUnlocked, levels);
    // The win grid is filled with 3, and the first cell alone holds 0. Through PlayerData a new
    // record reads as Gold at (0, 0) and NoWin at (0, 2), so these numbers must stay in step with
    // the win type enum.
    Int32Grid wins(3, 9, 3);
    wins.at(0, 0) = 0;
    EXPECT_EQ(record.levelWinTypes, wins);
}

// In debug mode debugLevelsUnlocked counts whole levels from the front. With 2, levels 0 and 1
// open in all nine variants and level 2 stays closed.
TEST(PlayerDataConfig, DebugRecordOpensEveryVariantOfTheLeadingLevels) {
    PlayerDataConfig config = SmallConfig();
    config.debugMode = true;
    const DataObject record = config.NewDataObject();
    for (int level = 0; level < 3; ++level) {
        for (int variant = 0; variant < 9; ++variant) {
            const int expected = level < 2 || (level == 0 && (variant == 0 || variant == 2)) ? 1 : 0;
            EXPECT_EQ(record.levelsUnlocked->at(level, variant), expected) << level << "," << variant;
        }
    }
    config.debugLevelsUnlocked = 50; // more than there are levels
    // A count above the number of levels is limited to the grid, which gives 3 x 9 = 27 open cells
    // and no write past the end.
    EXPECT_EQ(config.NewDataObject().levelsUnlocked->values(), std::vector<std::int32_t>(27, 1));
}

// Checks shape and order, not balance values, so prices and damage can be tuned in the data file
// without touching this test.
TEST(PlayerDataConfig, ShippedTablesLoadWithTheExpectedShape) {
    const PlayerDataConfig config = PlayerDataConfig::Load(engine::Paths::GameDataDir() / "progress.json");
    ASSERT_EQ(config.weaponData.size(), 3u);
    // The position of an entry must match its weapon's enum value, because upgrades are addressed
    // by index and values by name.
    EXPECT_EQ(config.weaponData[0].weaponName, WeaponName::Blaster);
    EXPECT_EQ(config.weaponData[1].weaponName, WeaponName::GrenadeLauncher);
    EXPECT_EQ(config.weaponData[2].weaponName, WeaponName::LitSabre);
    for (const WeaponData& weapon : config.weaponData) {
        EXPECT_FALSE(weapon.fireRateValues.empty());
        EXPECT_FALSE(weapon.damageValues.empty());
    }
    EXPECT_EQ(config.skinsUnlocked.size(), 7u);
    EXPECT_EQ(config.skinUnlockPrices.size(), 7u);
    // There must be one demo entry for each classic level.
    EXPECT_EQ(config.demoLevels.size(), static_cast<std::size_t>(config.numClassicLevels));
    EXPECT_EQ(config.numLevelVariants, 9);
    EXPECT_EQ(config.libraryName.size(), 15u);
    EXPECT_FALSE(config.debugMode);
    EXPECT_FALSE(config.localSaveFileName.empty());
    EXPECT_FALSE(config.healthUpgradeValues.empty());
}

// One key is given and the rest must keep the defaults of the struct, so an older or shorter file
// still loads.
TEST(PlayerDataConfig, MissingKeysKeepTheDefaults) {
    const PlayerDataConfig config = PlayerDataConfig::FromJson(R"({"startingUpgrades": 5})");
    EXPECT_EQ(config.startingUpgrades, 5);
    EXPECT_EQ(config.baseXP, 100);
    EXPECT_FLOAT_EQ(config.xpIncreaseFactor, 0.1f);
    EXPECT_EQ(config.libraryName, "Assembly-CSharp");
}

// Each case pairs a bad text with a fragment that its error message must contain. Matching a
// fragment keeps the test independent of the full wording, yet still proves that the message names
// the key at fault.
TEST(PlayerDataConfig, BadConfigurationIsRejectedWithItsKey) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "progress configuration"},
        {"[]", "top level"},
        {R"({"baseXP": "many"})", "\"baseXP\""},
        {R"({"weaponData": {}})", "\"weaponData\" must be an array"},
        {R"({"weaponData": [{"weaponName": "Laser"}]})", "unknown weapon name \"Laser\""},
        {R"({"weaponData": [{"damageValues": [1, "x"]}]})", "\"damageValues\""},
        // Sizes that would make the record's tables huge, and names that would leave the data folder.
        {R"({"numClassicLevels": 1000000000})", "\"numClassicLevels\" is 1000000000, outside [0, 1000]"},
        {R"({"numLevelVariants": -3})", "\"numLevelVariants\" is -3, outside [0, 100]"},
        {R"({"numSurvivalLevels": 2000000})", "\"numSurvivalLevels\""},
        {R"({"baseXP": 0})", "\"baseXP\" is 0"},
        {R"({"localSaveFileName": "../escaped"})", "\"localSaveFileName\" must be a plain file name"},
        {R"({"localSaveFileName": "/tmp/elsewhere"})", "\"localSaveFileName\" must be a plain file name"},
        {R"({"localSaveFileName": ".."})", "\"localSaveFileName\" must be a plain file name"},
        {R"({"localSaveFileName": ""})", "\"localSaveFileName\" must be a plain file name"},
        {R"({"googleSaveFileName": "a/b"})", "\"googleSaveFileName\" must be a plain file name"},
    };
    for (const Case& c : cases) {
        // Written as try and catch because EXPECT_THROW would not give access to the message. If
        // nothing is thrown, the next line but one records the failure and the loop goes on to the
        // other cases.
        try {
            PlayerDataConfig::FromJson(c.json);
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.json << ": " << e.what();
        }
    }
}
