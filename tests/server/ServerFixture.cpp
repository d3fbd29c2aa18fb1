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
    bytes.resize(bytes.size() - 40);
    return ToBase64(bytes);
}

const std::string& ServerFixture::Board() {
    static const std::string id = "voltrun.leaderboard.survival_level_1";
    return id;
}

namespace {
const char* ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int k = 18; k >= 0; k -= 6) out.push_back(ALPHABET[(v >> k) & 63]);
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = bytes[i] << 16;
        out += {ALPHABET[(v >> 18) & 63], ALPHABET[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8;
        out += {ALPHABET[(v >> 18) & 63], ALPHABET[(v >> 12) & 63], ALPHABET[(v >> 6) & 63], '='};
    }
    return out;
}

std::vector<std::uint8_t> FromBase64(const std::string& text) {
    std::vector<std::uint8_t> out;
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = std::strchr(ALPHABET, c);
        if (!at || !c) continue;
        v = v << 6 | static_cast<unsigned>(at - ALPHABET);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(v >> bits));
        }
    }
    return out;
}
