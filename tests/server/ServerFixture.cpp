/*
 * Starts one database cluster and one server for a whole suite and builds the save records the
 * tests send. A record depends on its age alone and goes through the game's own codec, so a test
 * can compare what the server returns with Record of the same age.
 */
#include "tests/server/ServerFixture.h"

#include <cstring>

#include "game/progress/SaveRecordCodec.h"

std::unique_ptr<testkit::PgCluster> ServerFixture::cluster_;
std::unique_ptr<testkit::ServerProcess> ServerFixture::server_;

void ServerFixture::SetUpTestSuite() {
    cluster_ = testkit::PgCluster::Start({});
    server_ = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "4"});
}

void ServerFixture::TearDownTestSuite() {
    // The server stops first because it runs on the cluster's URL.
    server_.reset();
    cluster_.reset();
}

DataObject ServerFixture::Record(int saveAge) {
    DataObject r;
    r.saveVersion = 3;
    r.saveAge = saveAge;
    r.rightWeaponName = WeaponName::LitSabre;
    r.weaponUpgradeData = std::vector<WeaponUpgradeData>(3);
    r.levelsUnlocked = Int32Grid(6, 9, 0);
    r.levelsUnlocked->at(0, 0) = 1;
    r.skinsUnlocked = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0};
    r.levelWinTypes = Int32Grid(6, 9, 3);
    r.survivalLevelData = std::vector<SurvivalLevelData>(4);
    r.totalScrapCount = 17 + saveAge;
    return r;
}

std::string ServerFixture::SaveRecordBase64(int saveAge) {
    return ToBase64(SaveRecordCodec::Encode(Record(saveAge), "Assembly-CSharp"));
}

std::string ServerFixture::BrokenSaveRecordBase64() {
    std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(Record(1), "Assembly-CSharp");
    // The encoded record must be longer than 40 bytes, or the unsigned subtraction would wrap to a
    // huge size.
    bytes.resize(bytes.size() - 40);
    return ToBase64(bytes);
}

const std::string& ServerFixture::Board() {
    static const std::string id = "voltrun.leaderboard.survival_level_1";
    return id;
}

