/*
 * Checks that SaveRecordCodec turns a DataObject into the expected bytes and back, and that
 * damaged streams end in a std::runtime_error that names the reason. One stream is written out by
 * hand with ByteBuilder, so a mistake shared by encoder and decoder still shows. Other tests look
 * at computed offsets: 521 bytes of header and class description come first, then the member
 * values, then the tables they refer to, then one end byte. The malformed-input tests damage
 * copies of a valid stream, and the last test holds Decode and DecodeAnyLayout to the same outcome
 * on such copies.
 */
#include "game/progress/SaveRecordCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "game/progress/PlayerDataConfig.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Encode takes this short name, while the stream holds the full one with version, culture and key
// token added. 15 characters plus 55 added ones give the length byte of 70 that is checked at
// offset 22.
constexpr std::string_view LIBRARY = "Assembly-CSharp";

// Assembles expected streams from the format's building blocks.
struct ByteBuilder {
    Bytes bytes;
    // Returns the builder so that a chain of calls reads in the order of the bytes.
    ByteBuilder& u8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    // Writes four bytes, lowest first, on a machine of either byte order. The detour through
    // unsigned gives negative ids their two's complement form: -3 becomes FD FF FF FF.
    ByteBuilder& i32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    ByteBuilder& str(std::string_view text) {
        // The stream stores string lengths seven bits to a byte, so the single prefix byte written
        // here reaches only to 127. The check marks the test as failed but does not stop the call.
        EXPECT_LT(text.size(), 128u);
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
};

// Reverse of ByteBuilder::i32: it starts with the highest byte at offset + 3 and shifts it up as
// the lower ones follow. at() throws when the offset is too close to the end, so a wrong offset
// ends the test instead of reading past the buffer.
std::int32_t ReadInt32(const Bytes& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes.at(offset + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(bits);
}

// The shipped shape: 3 weapons, 4 survival levels, 7 skins, 6 x 9 level tables.
PlayerDataConfig ShippedShape() {
    PlayerDataConfig config;
    config.currSaveVersion = 3;
    // The lengths set from here on lead to the 1496 bytes that a later test expects, so a change
    // here changes that number too.
    config.weaponData.resize(3);
    config.startingUpgrades = 2;
    config.skinsUnlocked = {1, 0, 0, 0, 0, 0, 0};
    config.numClassicLevels = 6;
    config.numLevelVariants = 9;
    config.numSurvivalLevels = 4;
    return config;
}

// A record in which every member has its own value, so swapped or misplaced members show.
DataObject DistinctRecord() {
    DataObject r;
    r.saveVersion = 11;
    r.saveAge = 12;
    r.leftWeaponName = WeaponName::GrenadeLauncher;
    r.rightWeaponName = WeaponName::LitSabre;
    // Three weapons and two survival levels are what the element id test counts on: they give ids
    // -10 to -12 and -13 to -14.
    r.weaponUpgradeData = std::vector<WeaponUpgradeData>{{1, 2}, {3, 4}, {5, 6}};
    r.healthUpgradeIndex = 13;
    r.playerTextureIndex = 14;
    r.playerXP = 15;
    r.currXPLevel = 16;
    r.upgradesAvailable = 17;
    Int32Grid levels(2, 3);
    levels.values() = {1, 0, 1, 1, 1, 0};
    r.levelsUnlocked = levels;
    r.skinsUnlocked = std::vector<std::int32_t>{1, 0, 1, 1};
    Int32Grid wins(2, 3);
    // A negative number and the largest int show that the sign and all four bytes of a grid value
    // survive.
    wins.values() = {0, 1, 2, 3, -7, 2147483647};
    r.levelWinTypes = wins;
    r.survivalLevelData = std::vector<SurvivalLevelData>{{40, 5}, {-1, 99}};
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit an
    // int.
    r.totalScrapCount = -2147483647 - 1;
    return r;
}

// The stream of a small record, transcribed record by record from the format. With swapFirstMembers the root
// class lists saveAge before saveVersion (and stores their values in that order).
Bytes HandWrittenStream(bool swapFirstMembers = false) {
    // The ids follow one scheme: 1 is the root, 2 the library, 5 to 9 are the tables that
    // references point at, and negative ids belong to objects stored in place, -3 and -4 for the
    // weapons and -10 to -12 for the table elements.
    ByteBuilder b;
    // Header of 17 bytes: record type 0, root object id 1, then -1, then format version 1 and 0.
    // Later tests damage the root id at offset 1 and the version at offset 9.
    b.u8(0).i32(1).i32(-1).i32(1).i32(0);
    b.u8(12).i32(2).str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    b.u8(5).i32(1).str("PlayerData+DataObject").i32(15);
    // Only the first two names change places. Both members are Int32, so the type lists below fit
    // either order and only the two values have to be swapped as well.
    for (const char* name : {swapFirstMembers ? "saveAge" : "saveVersion", swapFirstMembers ? "saveVersion" : "saveAge",
                             "leftWeaponName", "rightWeaponName", "weaponUpgradeData", "healthUpgradeIndex",
                             "playerTextureIndex", "playerXP", "currXPLevel", "upgradesAvailable", "levelsUnlocked",
                             "skinsUnlocked", "levelWinTypes", "survivalLevelData", "totalScrapCount"}) {
        b.str(name);
    }
    // One code per member, in the order of the names. The code decides what extra information
    // follows below: a primitive type byte for 0 and 7, a class name for 3, a class name and
    // library id for 4.
    for (std::uint8_t type : {0, 0, 4, 4, 4, 0, 0, 0, 0, 0, 3, 7, 3, 4, 0}) b.u8(type);
    // The extra information has no member names, so its order alone ties it to the codes above.
    // For example, the run of five 8s belongs to healthUpgradeIndex through upgradesAvailable.
    b.u8(8).u8(8);
    b.str("Weapon+WeaponName").i32(2).str("Weapon+WeaponName").i32(2);
    b.str("PlayerData+WeaponUpgradeData[]").i32(2);
    b.u8(8).u8(8).u8(8).u8(8).u8(8);
    b.str("System.Int32[,]").u8(8).str("System.Int32[,]");
    b.str("PlayerData+SurvivalLevelData[]").i32(2);
    b.u8(8);
    // The library id of the root class ends its description. The member values start right behind
    // it, at offset 521.
    b.i32(2);
    // Member values.
    if (swapFirstMembers)
        b.i32(8).i32(7);
    else
        b.i32(7).i32(8);
    // The left weapon is the first object of its class, so it carries the full description: name,
    // one member value__, its type and the library. The last number, 1, is the weapon itself.
    b.u8(5).i32(-3).str("Weapon+WeaponName").i32(1).str("value__").u8(0).u8(8).i32(2).i32(1);
    // The right weapon has the same class, so it only names the object whose description it
    // shares, -3, and adds its value 2.
    b.u8(1).i32(-4).i32(-3).i32(2);
    // Tables are not stored in place. Type 9 gives the id of a table that follows after the last
    // member value.
    b.u8(9).i32(5);
    b.i32(21).i32(22).i32(23).i32(24).i32(25);
    b.u8(9).i32(6).u8(9).i32(7).u8(9).i32(8).u8(9).i32(9);
    b.i32(99);
    // Tables.
    b.u8(7).i32(5).u8(0).i32(1).i32(2).u8(4).str("PlayerData+WeaponUpgradeData").i32(2);
    // As with the weapons, the first element describes the class under its own id, and the next
    // one refers back to -10.
    b.u8(5).i32(-10).str("PlayerData+WeaponUpgradeData").i32(2).str("fireRateIndex").str("damageIndex");
    b.u8(0).u8(0).u8(8).u8(8).i32(2).i32(1).i32(2);
    b.u8(1).i32(-11).i32(-10).i32(3).i32(4);
    // A grid is the same record type with array kind 2 and rank 2, so two lengths follow, 2 rows
    // and 3 columns, and then six plain ints without ids.
    b.u8(7).i32(6).u8(2).i32(2).i32(2).i32(3).u8(0).u8(8);
    for (int v : {1, 0, 1, 1, 1, 0}) b.i32(v);
    // The one-dimensional int table has a shorter record of its own: id, length, primitive type,
    // values.
    b.u8(15).i32(7).i32(2).u8(8).i32(1).i32(0);
    b.u8(7).i32(8).u8(2).i32(2).i32(2).i32(3).u8(0).u8(8);
    for (int v : {0, 1, 3, 3, 2, 3}) b.i32(v);
    b.u8(7).i32(9).u8(0).i32(1).i32(1).u8(4).str("PlayerData+SurvivalLevelData").i32(2);
    b.u8(5).i32(-12).str("PlayerData+SurvivalLevelData").i32(2).str("highestBodyCount").str("highestWaveLevel");
    b.u8(0).u8(0).u8(8).u8(8).i32(2).i32(30).i32(4);
    b.u8(11);
    return b.bytes;
}

// Matches HandWrittenStream value for value, so the two have to be changed together. It is also
// the expected result for the swapped stream.
DataObject HandWrittenRecord() {
    DataObject r;
    r.saveVersion = 7;
    r.saveAge = 8;
    r.leftWeaponName = WeaponName::GrenadeLauncher;
    r.rightWeaponName = WeaponName::LitSabre;
    r.weaponUpgradeData = std::vector<WeaponUpgradeData>{{1, 2}, {3, 4}};
    r.healthUpgradeIndex = 21;
    r.playerTextureIndex = 22;
    r.playerXP = 23;
    r.currXPLevel = 24;
    r.upgradesAvailable = 25;
    Int32Grid levels(2, 3);
    levels.values() = {1, 0, 1, 1, 1, 0};
    r.levelsUnlocked = levels;
    r.skinsUnlocked = std::vector<std::int32_t>{1, 0};
    Int32Grid wins(2, 3);
    wins.values() = {0, 1, 3, 3, 2, 3};
    r.levelWinTypes = wins;
    r.survivalLevelData = std::vector<SurvivalLevelData>{{30, 4}};
    r.totalScrapCount = 99;
    return r;
}

Bytes Encode(const DataObject& record) { return SaveRecordCodec::Encode(record, LIBRARY); }

std::string DecodeError(const Bytes& bytes) {
    // An empty result means the bytes were decoded. Exceptions other than std::runtime_error are
    // let through and fail the calling test.
    try {
        SaveRecordCodec::Decode(bytes);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// Offset of the first occurrence of text in bytes, or npos.
std::size_t Find(const Bytes& bytes, std::string_view text) {
    // Bytes are compared with plain char, which may be signed, so search texts should stay below
    // 0x80. An empty text is found at offset 0.
    const auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return it == bytes.end() ? std::string::npos : static_cast<std::size_t>(it - bytes.begin());
}

} // namespace

TEST(SaveRecordCodec, EncodesASmallRecordByteForByte) {
    const Bytes expected = HandWrittenStream();
    EXPECT_EQ(Encode(HandWrittenRecord()), expected);
    EXPECT_EQ(SaveRecordCodec::Decode(expected), HandWrittenRecord());
}

TEST(SaveRecordCodec, ReaderFindsMembersByName) {
    // A reader that went by position would return saveVersion 8 and saveAge 7 here instead of 7
    // and 8.
    EXPECT_EQ(SaveRecordCodec::Decode(HandWrittenStream(true)), HandWrittenRecord());
}

TEST(SaveRecordCodec, NewRecordOfTheShippedShapeHasTheFixedHeaderAndSize) {
    const DataObject record = ShippedShape().NewDataObject();
    const Bytes bytes = Encode(record);

    // An ASSERT, because the lines below index the buffer without a range check.
    ASSERT_EQ(bytes.size(), 1496u);
    EXPECT_EQ(SaveRecordCodec::EncodedSize(record, LIBRARY), 1496u);
    const Bytes header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(bytes[17], 12);
    EXPECT_EQ(ReadInt32(bytes, 18), 2);
    // The length byte of the library name. Its 70 characters fill offsets 23 to 92, which puts the
    // root record at 93.
    EXPECT_EQ(bytes[22], 70);
    // Root record: type, id 1, class name, then the member count.
    EXPECT_EQ(bytes[93], 5);
    EXPECT_EQ(ReadInt32(bytes, 94), 1);
    // Offset 98 holds the length byte of the class name, and 22 steps over it and the 21
    // characters.
    EXPECT_EQ(ReadInt32(bytes, 98 + 22), 15);
    EXPECT_EQ(bytes.back(), 11);
}

TEST(SaveRecordCodec, SizeFollowsTheTableLengths) {
    struct Case {
        int weapons, survival, skins, rows, columns;
    };
    // Each case has at least one weapon and one survival level, because the formula below counts a
    // first element that carries the class description. Skins and grids have no such element and
    // may be empty.
    for (const Case c : {Case{1, 1, 0, 0, 0}, Case{3, 4, 7, 6, 9}, Case{5, 2, 3, 1, 9}, Case{2, 7, 1, 4, 2}}) {
        PlayerDataConfig config;
        config.weaponData.resize(static_cast<std::size_t>(c.weapons));
        config.numSurvivalLevels = c.survival;
        config.skinsUnlocked.assign(static_cast<std::size_t>(c.skins), 1);
        config.numClassicLevels = c.rows;
        config.numLevelVariants = c.columns;
        const DataObject record = config.NewDataObject();
        // A further element takes 17 bytes: type, two ids and two ints. The first weapon takes 80
        // and the first survival entry 88, and the 63 and 71 bytes beyond 17 are part of the 917.
        // A grid cell counts 8 because there are two grids. The shipped shape gives 917 + 51 + 68
        // + 432 + 28 = 1496.
        const std::size_t expected = 917 + 17 * c.weapons + 17 * c.survival + 8 * c.rows * c.columns + 4 * c.skins;
        EXPECT_EQ(Encode(record).size(), expected) << c.weapons << " " << c.survival << " " << c.skins;
        EXPECT_EQ(SaveRecordCodec::EncodedSize(record, LIBRARY), expected);
    }
}

TEST(SaveRecordCodec, LeadingRecordsAreTheSameForEveryRecord) {
    const Bytes a = Encode(ShippedShape().NewDataObject());
    const Bytes b = Encode(DistinctRecord());
    // Keeps the comparison and the access to b[521] within the buffer.
    ASSERT_GE(b.size(), 521u);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 521, b.begin()));
    EXPECT_NE(a[521], b[521]); // the first member value follows directly
}

TEST(SaveRecordCodec, WeaponValuesAreANestedRecordThenAReference) {
    const Bytes bytes = Encode(DistinctRecord());
    // Left weapon: a 41-byte class record (id -3) and its value.
    const std::size_t left = 521 + 8;
    // The 8 bytes skipped after 521 are saveVersion and saveAge.
    EXPECT_EQ(bytes[left], 5);
    EXPECT_EQ(ReadInt32(bytes, left + 1), -3);
    // The 41 bytes are type 1, id 4, class name 18, member count 4, member name 8, two type bytes
    // and library id 4.
    EXPECT_EQ(ReadInt32(bytes, left + 41), static_cast<int>(WeaponName::GrenadeLauncher));
    // Right weapon: ClassWithId (id -4, description -3) and its value.
    const std::size_t right = left + 45;
    EXPECT_EQ(bytes[right], 1);
    EXPECT_EQ(ReadInt32(bytes, right + 1), -4);
    EXPECT_EQ(ReadInt32(bytes, right + 5), -3);
    EXPECT_EQ(ReadInt32(bytes, right + 9), static_cast<int>(WeaponName::LitSabre));
    // Then the reference to the weapon table.
    EXPECT_EQ(bytes[right + 13], 9);
    EXPECT_EQ(ReadInt32(bytes, right + 14), 5);
}

TEST(SaveRecordCodec, ElementIdsCountOnFromTheTables) {
    const Bytes bytes = Encode(DistinctRecord()); // 3 weapons, 2 survival levels
    const std::size_t weapons = Find(bytes, "fireRateIndex");
    ASSERT_NE(weapons, std::string::npos);
    // First weapon element id sits before its class name and member count.
    const std::size_t firstWeapon = weapons - 1 - 4 - (1 + 28) - 4 - 1;
    // The offset is found by stepping back from the first member name over its length byte, the
    // member count, the 28-character class name with its length byte, the id and the type byte.
    EXPECT_EQ(bytes[firstWeapon], 5);
    EXPECT_EQ(ReadInt32(bytes, firstWeapon + 1), -10);
    // The first weapon takes 80 bytes: 38 up to the member count, 26 for the two names, 4 type
    // bytes, 4 for the library id and 8 for the values.
    const std::size_t secondWeapon = firstWeapon + 80;
    EXPECT_EQ(bytes[secondWeapon], 1);
    EXPECT_EQ(ReadInt32(bytes, secondWeapon + 1), -11);
    EXPECT_EQ(ReadInt32(bytes, secondWeapon + 5), -10);
    // 17 bytes on is the third weapon, and its id shows that the count goes on across elements.
    EXPECT_EQ(ReadInt32(bytes, secondWeapon + 17 + 1), -12);
    const std::size_t survival = Find(bytes, "highestBodyCount");
    ASSERT_NE(survival, std::string::npos);
    const std::size_t firstSurvival = survival - 1 - 4 - (1 + 28) - 4 - 1;
    EXPECT_EQ(ReadInt32(bytes, firstSurvival + 1), -13);
    // The survival class has longer member names, 34 bytes instead of 26, so its first element
    // takes 88 bytes.
    EXPECT_EQ(ReadInt32(bytes, firstSurvival + 88 + 1), -14);
    EXPECT_EQ(ReadInt32(bytes, firstSurvival + 88 + 5), -13);
}

TEST(SaveRecordCodec, RoundTripKeepsEveryMember) {
    // The default DataObject has no tables at all, so it covers the null records that the other
    // three do not contain.
    const DataObject records[] = {DistinctRecord(), ShippedShape().NewDataObject(), DataObject{}, HandWrittenRecord()};
    for (const DataObject& record : records) {
        EXPECT_EQ(SaveRecordCodec::Decode(Encode(record)), record);
    }
}

TEST(SaveRecordCodec, LevelTablesAreStoredRowByRow) {
    DataObject record;
    Int32Grid grid(2, 3);
    // In a 2 x 3 grid, row by row, cell (0, 2) is value 2 and cell (1, 0) is value 3. Stored by
    // columns, they would be values 4 and 1.
    grid.at(0, 2) = 5;
    grid.at(1, 0) = 6;
    record.levelsUnlocked = grid;
    const Bytes bytes = Encode(record);
    // Only table present, so it is id 5 and its values follow its 20-byte header.
    const std::size_t table = bytes.size() - 1 - 24 - 20; // six values, header
    EXPECT_EQ(bytes[table], 7);
    EXPECT_EQ(ReadInt32(bytes, table + 1), 5);
    // Value 2 stands at 20 + 2 * 4 = 28 behind the start of the table, and value 3 at 32.
    EXPECT_EQ(ReadInt32(bytes, table + 28), 5);
    EXPECT_EQ(ReadInt32(bytes, table + 32), 6);
    const DataObject decoded = SaveRecordCodec::Decode(bytes);
    EXPECT_EQ(decoded.levelsUnlocked->at(0, 2), 5);
    EXPECT_EQ(decoded.levelsUnlocked->at(1, 0), 6);
}

TEST(SaveRecordCodec, AbsentTablesAreNullsAndTheNextTablesTakeTheFreeIds) {
    // Each table absent in turn; the others keep their order with ids counted without it.
    for (int absent = 0; absent < 5; ++absent) {
        DataObject record = DistinctRecord();
        if (absent == 0) record.weaponUpgradeData.reset();
        if (absent == 1) record.levelsUnlocked.reset();
        if (absent == 2) record.skinsUnlocked.reset();
        if (absent == 3) record.levelWinTypes.reset();
        if (absent == 4) record.survivalLevelData.reset();
        const Bytes bytes = Encode(record);
        EXPECT_EQ(bytes.size(), SaveRecordCodec::EncodedSize(record, LIBRARY));
        EXPECT_EQ(SaveRecordCodec::Decode(bytes), record) << "absent table " << absent;

        // Walk the five references in the member values.
        std::size_t at = 521 + 8 + 45 + 13;
        // The walk starts at 587, behind saveVersion, saveAge, the 45 bytes of the left weapon and
        // the 13 of the right one.
        std::vector<int> ids;
        for (int table = 0; table < 5; ++table) {
            if (table == 1) at += 20; // the five int members after the weapon table
            // A null takes one byte and a reference five, so the step depends on what is found. 0
            // stands for a null in the list.
            if (bytes[at] == 10) {
                ids.push_back(0);
                at += 1;
            } else {
                EXPECT_EQ(bytes[at], 9);
                ids.push_back(ReadInt32(bytes, at + 1));
                at += 5;
            }
        }
        std::vector<int> expected;
        expected.reserve(5);
        int next = 5;
        // With skinsUnlocked absent, for example, the expected list is 5, 6, 0, 7, 8.
        for (int table = 0; table < 5; ++table) expected.push_back(table == absent ? 0 : next++);
        EXPECT_EQ(ids, expected) << "absent table " << absent;
    }
}

TEST(SaveRecordCodec, EmptyRecordHasOnlyNullTables) {
    const DataObject empty;
    const Bytes bytes = Encode(empty);
    // After the weapons come one null, the five ints, four more nulls, totalScrapCount and the end
    // byte, 617 bytes in all.
    EXPECT_EQ(bytes.size(), 521u + 8 + 45 + 13 + 1 + 20 + 4 + 4 + 1);
    const DataObject decoded = SaveRecordCodec::Decode(bytes);
    EXPECT_EQ(decoded, empty);
    EXPECT_FALSE(decoded.weaponUpgradeData.has_value());
    EXPECT_FALSE(decoded.levelsUnlocked.has_value());
    EXPECT_FALSE(decoded.skinsUnlocked.has_value());
    EXPECT_FALSE(decoded.levelWinTypes.has_value());
    EXPECT_FALSE(decoded.survivalLevelData.has_value());
}

TEST(SaveRecordCodec, ZeroLengthTablesStayPresentAndEmpty) {
    DataObject record = DistinctRecord();
    record.weaponUpgradeData = std::vector<WeaponUpgradeData>{};
    record.skinsUnlocked = std::vector<std::int32_t>{};
    // Neither grid holds a value, but the lengths 0 x 9 and 6 x 0 are still stored and have to
    // come back unchanged.
    record.levelsUnlocked = Int32Grid(0, 9);
    record.levelWinTypes = Int32Grid(6, 0);
    record.survivalLevelData = std::vector<SurvivalLevelData>{};
    const Bytes bytes = Encode(record);
    EXPECT_EQ(bytes.size(), SaveRecordCodec::EncodedSize(record, LIBRARY));

    const DataObject decoded = SaveRecordCodec::Decode(bytes);
    EXPECT_EQ(decoded, record);
    ASSERT_TRUE(decoded.skinsUnlocked.has_value());
    EXPECT_TRUE(decoded.skinsUnlocked->empty());
    EXPECT_EQ(decoded.levelWinTypes->rows(), 6);
    EXPECT_EQ(decoded.levelWinTypes->columns(), 0);

    // The skin table is an ArraySinglePrimitive of length 0 followed directly by the next table.
    ByteBuilder skins;
    skins.u8(15).i32(7).i32(0).u8(8).u8(7).i32(8);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), skins.bytes.begin(), skins.bytes.end()), bytes.end());
}

TEST(SaveRecordCodec, OneEntryWeaponTableHasNoClassWithId) {
    DataObject record = DistinctRecord();
    record.weaponUpgradeData = std::vector<WeaponUpgradeData>{{8, 9}};
    const Bytes bytes = Encode(record);
    const std::size_t names = Find(bytes, "fireRateIndex");
    ASSERT_NE(names, std::string::npos);
    // After the element's description (names, types, library) come its two values, then the next table.
    const std::size_t values = names + 13 + 12 + 2 + 2 + 4;
    // The sum above steps over fireRateIndex, then damageIndex with its length byte, two type
    // codes, two primitive types and the library id.
    EXPECT_EQ(ReadInt32(bytes, values), 8);
    EXPECT_EQ(ReadInt32(bytes, values + 4), 9);
    // The levelsUnlocked grid, type 7 and id 6, starts right behind the only weapon, so no second
    // element was written.
    EXPECT_EQ(bytes[values + 8], 7);
    EXPECT_EQ(ReadInt32(bytes, values + 9), 6);
    EXPECT_EQ(SaveRecordCodec::Decode(bytes), record);
}

TEST(SaveRecordCodec, ReaderAcceptsAnyLibraryName) {
    const DataObject record = DistinctRecord();
    for (std::string_view name : {"", "x",
                                  "Some.Much.Longer.Library.Name.Used.Elsewhere.With.More.Than.128.Bytes."
                                  "Some.Much.Longer.Library.Name.Used.Elsewhere.With.More.Than"}) {
        // The last name is longer than 127 characters and needs two length bytes, which both
        // Encode and EncodedSize have to count.
        const Bytes bytes = SaveRecordCodec::Encode(record, name);
        EXPECT_EQ(bytes.size(), SaveRecordCodec::EncodedSize(record, name));
        EXPECT_EQ(SaveRecordCodec::Decode(bytes), record) << name;
    }
}

TEST(SaveRecordCodec, MalformedStreamsAreRejectedWithAReason) {
    const Bytes valid = HandWrittenStream();
    const std::size_t rootName = Find(valid, "PlayerData+DataObject");
    // The class name has 21 characters, and the member count follows directly.
    const std::size_t memberCount = rootName + 21;
    // The explicit length is needed because the pattern contains zero bytes, which would end the
    // text early. It matches type 15 and id 7, so the array length is at +5.
    const std::size_t skinsArray = Find(valid, std::string_view("\x0f\x07\x00\x00\x00", 5));
    // Matches type 7, id 5 and array kind 0. That puts the kind at +5, the rank at +6 and the
    // length at +10.
    const std::size_t weaponArray = Find(valid, std::string_view("\x07\x05\x00\x00\x00\x00", 6));
    ASSERT_NE(skinsArray, std::string::npos);
    ASSERT_NE(weaponArray, std::string::npos);

    struct Case {
        const char* name;
        std::function<void(Bytes&)> change;
        const char* reason; // a part of the expected text
    };
    // Returns a change that overwrites four bytes, lowest first. Offset and value are captured by
    // copy, so the change can run later on another buffer.
    const auto setInt = [](std::size_t offset, std::int32_t value) {
        return [offset, value](Bytes& b) {
            for (int i = 0; i < 4; ++i)
                b[offset + static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        };
    };
    // Offsets are measured in valid and applied to a fresh copy, so no case sees the damage of
    // another. The reason has to match as well, so that a case cannot pass on an unrelated error.
    // With the skin table renumbered to 6, the id clashes with levelsUnlocked; with 70, the
    // reference to 7 has no target.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "empty"},
        {"no header", [](Bytes& b) { b[0] = 12; }, "header"},
        {"other version", [](Bytes& b) { b[9] = 2; }, "version"},
        {"unknown record type", [](Bytes& b) { b[17] = 0x33; }, "Unsupported record type 51"},
        {"no message end", [](Bytes& b) { b.pop_back(); }, "Unexpected end of data"},
        {"huge string length",
         [&](Bytes& b) {
             // Replaces the length 21 by five bytes of seven bits each, which read as 2147483647.
             b[rootName - 1] = 0xFF;
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(rootName), {0xFF, 0xFF, 0xFF, 0x07});
         },
         "too long"},
        {"overlong string length",
         [&](Bytes& b) {
             // Six length bytes, while a 32-bit length takes at most five.
             b[rootName - 1] = 0x80;
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(rootName), {0x80, 0x80, 0x80, 0x80, 0x01});
         },
         "Invalid length"},
        {"huge member count", setInt(memberCount, 0x7FFFFFFF), "member count"},
        {"negative member count", setInt(memberCount, -1), "member count"},
        {"huge skin table", setInt(skinsArray + 5, 0x40000000), "Invalid array length"},
        {"skin table longer than the data", setInt(skinsArray + 5, 100000), "longer than the data left"},
        {"negative skin table", setInt(skinsArray + 5, -5), "Invalid array length"},
        {"huge weapon table", setInt(weaponArray + 10, 0x7FFFFFFF), "elements"},
        {"negative weapon table", setInt(weaponArray + 10, -1), "Negative array length"},
        {"unsupported array type", [&](Bytes& b) { b[weaponArray + 5] = 1; }, "Unsupported array type"},
        {"weapon table of rank 2", setInt(weaponArray + 6, 2), "rank"},
        {"unknown library", setInt(Find(valid, "value__") + 7 + 2, 77), "Unknown library id 77"},
        {"duplicate object id", setInt(skinsArray + 1, 6), "used twice"},
        {"unresolved reference", setInt(skinsArray + 1, 70), "Unresolved reference to object 7"},
        {"unknown class description", setInt(Find(valid, "value__") + 7 + 2 + 4 + 4 + 5, -99),
         "Unknown class description id -99"},
        {"root is another class", [&](Bytes& b) { b[rootName] = 'Q'; }, "Root object is a QlayerData+DataObject"},
        {"root id names an array", setInt(1, 6), "Root object is an array"},
        {"missing member", [&](Bytes& b) { b[Find(valid, "saveAge")] = 'z'; }, "Member 'saveAge' missing"},
        {"member of another primitive type",
         [&](Bytes& b) {
             // saveVersion's type info byte becomes Single: still 4 bytes, but not an Int32.
             b[Find(valid, "totalScrapCount") + 15 + 15] = 11;
         },
         "Member 'saveVersion' is not an Int32"},
        {"unsupported primitive type", [&](Bytes& b) { b[Find(valid, "totalScrapCount") + 15 + 15] = 18; },
         "Unsupported primitive type 18"},
        {"unknown binary type", [&](Bytes& b) { b[Find(valid, "totalScrapCount") + 15] = 9; }, "Unknown binary type 9"},
        {"weapon value is a null",
         [&](Bytes& b) {
             // Right weapon: replace its 13 bytes by a null record.
             const std::size_t right = Find(valid, "value__") + 7 + 2 + 4 + 4;
             // Removes the whole record, so the stream after the inserted null still lines up and
             // the error is about the member itself.
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(right),
                     b.begin() + static_cast<std::ptrdiff_t>(right + 13));
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(right), 10);
         },
         "'rightWeaponName' is not an object"},
        {"table member is not an array",
         [&](Bytes& b) {
             // Steps from the name value__ over two type bytes, the library id, the left value and
             // the 13 bytes of the right weapon.
             const std::size_t reference = Find(valid, "value__") + 7 + 2 + 4 + 4 + 13;
             setInt(reference + 1, 1)(b); // points at the root record
         },
         "'weaponUpgradeData' is not an array"},
        {"grid is one-dimensional",
         [&](Bytes& b) {
             // Goes on over the weapon table reference and the five ints to the reference of
             // levelsUnlocked.
             const std::size_t reference = Find(valid, "value__") + 7 + 2 + 4 + 4 + 13 + 5 + 20;
             setInt(reference + 1, 7)(b); // levelsUnlocked points at the skin table
             // The skin member gets the grid's id in exchange, so both tables are still referred
             // to.
             setInt(reference + 5 + 1, 6)(b);
         },
         "'levelsUnlocked' is not a two-dimensional Int32 array"},
    };
    for (const Case& c : cases) {
        Bytes bytes = valid;
        c.change(bytes);
        const std::string error = DecodeError(bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": got \"" << error << "\"";
    }
}

TEST(SaveRecordCodec, EveryTruncationIsRejected) {
    const Bytes valid = Encode(ShippedShape().NewDataObject());
    // Stops one byte short of the full length, so the last cut lacks only the end byte, and that
    // too has to be an error.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        const Bytes cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DecodeError(cut).empty()) << "length " << length;
    }
}

TEST(SaveRecordCodec, CorruptedBytesNeverCrashTheReader) {
    const Bytes valid = Encode(DistinctRecord());
    for (std::size_t offset = 0; offset < valid.size(); ++offset) {
        // The values include small record types, a null and bytes with the top bit set, which make
        // a string length run on into the next byte.
        for (std::uint8_t value : {0x00, 0x01, 0x07, 0x0A, 0x7F, 0x80, 0xFF}) {
            Bytes bytes = valid;
            bytes[offset] = value;
            try {
                // Either a record or a std::runtime_error will do. Another exception, such as
                // std::bad_alloc after a damaged length, would fail the test.
                SaveRecordCodec::Decode(bytes);
            } catch (const std::runtime_error&) {
            }
        }
    }
}

TEST(SaveRecordCodec, DeeplyNestedRecordsAreRejected) {
    // A chain of classes each holding one class-typed member, inline, deeper than the reader follows.
    ByteBuilder b;
    b.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str("L");
    for (int depth = 0; depth < 40; ++depth) {
        // Each class ends with its library id, and its single value is the record written by the
        // next round, so every round goes one level deeper.
        b.u8(5).i32(depth + 1).str("Node").i32(1).str("next").u8(4).str("Node").i32(2).i32(2);
    }
    // A null closes the innermost member and the end byte completes the stream, which leaves the
    // depth as the reason for the error.
    b.u8(10).u8(11);
    const std::string error = DecodeError(b.bytes);
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

namespace {

// What a reader makes of bytes: the record, or the text of its error.
struct Outcome {
    // Empty when reading failed. Both fields take part in the comparison, so two readers that fail
    // with different texts do not agree.
    std::optional<DataObject> record;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

template <typename Read> Outcome ReadWith(Read read, const Bytes& bytes) {
    try {
        return Outcome{read(bytes), {}};
    } catch (const std::runtime_error& e) {
        return Outcome{std::nullopt, e.what()};
    }
}

} // namespace

// Decode reads the writer's own layout by a shortcut; whatever the bytes, it must end exactly as the general
// reader does: the same record, or the same error.
TEST(SaveRecordCodec, ShortcutForTheWritersLayoutAgreesWithTheGeneralReader) {
    const auto decode = [](const Bytes& b) { return SaveRecordCodec::Decode(b); };
    const auto general = [](const Bytes& b) { return SaveRecordCodec::DecodeAnyLayout(b); };
    DataObject emptyTables;
    // Mixes three empty lists and a 0 x 4 grid with levelWinTypes, which stays absent, so zero
    // lengths and a null occur in one stream.
    emptyTables.weaponUpgradeData.emplace();
    emptyTables.levelsUnlocked.emplace(0, 4);
    emptyTables.skinsUnlocked.emplace();
    emptyTables.survivalLevelData.emplace();
    const DataObject records[] = {ShippedShape().NewDataObject(), DistinctRecord(), DataObject{}, emptyTables};
    for (const DataObject& record : records) {
        const Bytes valid = Encode(record);
        EXPECT_EQ(ReadWith(decode, valid), (Outcome{record, {}}));
        EXPECT_EQ(ReadWith(general, valid), (Outcome{record, {}}));
        for (std::size_t offset = 0; offset < valid.size(); ++offset) {
            // The last value flips the lowest bit, so at least one of the eight differs from the
            // byte already there.
            for (int value : {0x00, 0x01, 0x09, 0x0A, 0x7F, 0x80, 0xFF, valid[offset] ^ 0x01}) {
                Bytes bytes = valid;
                bytes[offset] = static_cast<std::uint8_t>(value);
                // Stops at the first difference, since one faulty branch could otherwise print
                // thousands of failures.
                ASSERT_EQ(ReadWith(decode, bytes), ReadWith(general, bytes))
                    << "offset " << offset << " value " << value;
            }
        }
        Bytes longer = valid;
        // Only agreement is asked for here: whether a byte after the end is accepted is left to
        // the general reader.
        longer.push_back(0);
        EXPECT_EQ(ReadWith(decode, longer), ReadWith(general, longer));
    }
    // Another writer's layout goes through the general reader.
    const Bytes swapped = HandWrittenStream(true);
    EXPECT_EQ(ReadWith(decode, swapped), ReadWith(general, swapped));
    EXPECT_EQ(ReadWith(decode, swapped).record, HandWrittenRecord());
}
