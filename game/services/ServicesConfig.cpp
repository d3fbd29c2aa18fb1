/*
 * Turns the JSON text of the online services' settings into a ServicesConfig and copies its parts
 * into the managers that use them. FromFile reads the file under a size limit and passes the bytes
 * to FromJson, which checks the values as it takes them; a refusal throws with the entry's dotted
 * path. The first bad entry ends the whole read, so a caller gets either a complete table or an
 * exception. The ApplyTo overloads come after that and check nothing themselves.
 */
#include "game/services/ServicesConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/WholeFile.h"

#include "game/services/AdsManager.h"
#include "game/services/FacebookManager.h"
#include "game/services/GooglePlayManager.h"

namespace {

// The table is a few kilobytes; a file past this is not one. [bytes]
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

// Identifiers come from our own account set-up; anything this long is a pasting mistake.
constexpr std::size_t MAX_ID_BYTES = 256;
// A console title or description is a line of a screen.
constexpr std::size_t MAX_TEXT_BYTES = 200;

// The achievements the game reports, by their key in gpgsIds.
constexpr const char* ACHIEVEMENT_KEYS[] = {
    "achievement_novice_scrapper",    "achievement_competent_scrapper", "achievement_proficient_scrapper",
    "achievement_master_scrapper",    "achievement_legendary_scrapper", "achievement_god_level_scrapper",
    "achievement_welcome_to_voltrun",
};

// A missing key or a value that is not a string throws a JSON exception here, which FromJson turns
// into a runtime_error. The path in the message is built from where and key: an empty gameId under
// "ads" gives "ads.gameId must have 1 to 256 characters".
std::string Id(const nlohmann::json& object, const char* key, const std::string& where) {
    std::string value = object.at(key).get<std::string>();
    if (value.empty() || value.size() > MAX_ID_BYTES)
        throw std::runtime_error(where + "." + key + " must have 1 to 256 characters");
    return value;
}

// Works as Id does, with the shorter limit. size() counts bytes, so a letter that takes two bytes
// in UTF-8 counts twice towards the 200.
std::string Text(const nlohmann::json& object, const char* key, const std::string& where) {
    std::string value = object.at(key).get<std::string>();
    if (value.empty() || value.size() > MAX_TEXT_BYTES)
        throw std::runtime_error(where + "." + key + " must have 1 to 200 characters");
    return value;
}

// Keeps the order of the file, which matters for leaderBoardIds because a position there is a
// survival level index. An empty array is accepted and gives an empty list; one bad entry refuses
// the whole list.
std::vector<std::string> Ids(const nlohmann::json& object, const char* key, const std::string& where) {
    std::vector<std::string> values;
    for (const nlohmann::json& item : object.at(key)) {
        const std::string value = item.get<std::string>();
        if (value.empty() || value.size() > MAX_ID_BYTES)
            throw std::runtime_error(where + "." + key + " entries must have 1 to 256 characters");
        values.push_back(value);
    }
    return values;
}

// Compares with plain ASCII ranges, so the answer does not depend on the locale. Empty text is
// refused first because the loop alone would let it pass.
bool PackageId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The scheme must be in lower case. '?' and '#' are refused because the link is kept without a
// query: one ending in "?id=1" fails.
bool WebLink(std::string_view link) {
    const bool scheme = link.starts_with("https://") || link.starts_with("http://");
    if (!scheme || link.find_first_of("?# \t\r\n") != std::string_view::npos) return false;
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there, below 0x20,
    // and would be refused as a control character.
    for (char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace

// Copies the values, so the same table can be applied again. The length of leaderBoardIds decides
// which indices ShowLeaderboard accepts besides ALL_LEADERBOARDS.
void ServicesConfig::ApplyTo(GooglePlayManager& manager) const {
    manager.gpgsIds = gpgsIds;
    manager.leaderBoardIds = leaderBoardIds;
}

void ServicesConfig::ApplyTo(FacebookManager& manager) const {
    manager.logInPermissions = logInPermissions;
    manager.storePageLink = storePageLink;
    manager.appPackageId = appPackageId;
}

void ServicesConfig::ApplyTo(AdsManager& manager) const {
    manager.gameId = adsGameId;
    manager.doubleXpId = doubleXpId;
}

// Checks run in the order of the code below, so with several bad entries the message names the
// first one reached here, not the first in the file.
ServicesConfig ServicesConfig::FromJson(std::string_view text) {
    ServicesConfig c;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);

        const nlohmann::json& google = j.at("googlePlay");
        const nlohmann::json& ids = google.at("gpgsIds");
        const std::string where = "googlePlay.gpgsIds";
        // A reference into c, so the assignments below fill the table that is returned.
        GPGSIds& g = c.gpgsIds;
        g.leaderboard_survival_level_1 = Id(ids, "leaderboard_survival_level_1", where);
        g.leaderboard_survival_level_2 = Id(ids, "leaderboard_survival_level_2", where);
        g.leaderboard_survival_level_3 = Id(ids, "leaderboard_survival_level_3", where);
        g.leaderboard_survival_level_4 = Id(ids, "leaderboard_survival_level_4", where);
        g.achievement_novice_scrapper = Id(ids, "achievement_novice_scrapper", where);
        g.achievement_competent_scrapper = Id(ids, "achievement_competent_scrapper", where);
        g.achievement_proficient_scrapper = Id(ids, "achievement_proficient_scrapper", where);
        g.achievement_master_scrapper = Id(ids, "achievement_master_scrapper", where);
        g.achievement_legendary_scrapper = Id(ids, "achievement_legendary_scrapper", where);
        g.achievement_god_level_scrapper = Id(ids, "achievement_god_level_scrapper", where);
        g.achievement_welcome_to_voltrun = Id(ids, "achievement_welcome_to_voltrun", where);
        c.leaderBoardIds = Ids(google, "leaderBoardIds", "googlePlay");
        const nlohmann::json& console = google.at("console");
        c.leaderboardTitle = Text(console, "leaderboardTitle", "googlePlay.console");
        const nlohmann::json& texts = console.at("achievements");
        // Walks the fixed key list rather than the file's own entries, so an achievement left out
        // is noticed and an unknown one is ignored.
        for (const char* key : ACHIEVEMENT_KEYS) {
            const std::string at = std::string("googlePlay.console.achievements.") + key;
            // Asked before at(key) so that the message carries the full path of the absent entry.
            if (!texts.contains(key)) throw std::runtime_error(at + " is missing");
            c.achievementTexts[key] = {Text(texts.at(key), "name", at), Text(texts.at(key), "description", at)};
        }

        const nlohmann::json& facebook = j.at("facebook");
        c.logInPermissions = Ids(facebook, "logInPermissions", "facebook");
        c.storePageLink = facebook.at("storePageLink").get<std::string>();
        if (!WebLink(c.storePageLink))
            throw std::runtime_error("facebook.storePageLink must be an http or https address without a query");
        c.appPackageId = facebook.at("appPackageId").get<std::string>();
        if (!PackageId(c.appPackageId))
            throw std::runtime_error("facebook.appPackageId may hold only letters, digits, '.' and '_'");

        const nlohmann::json& ads = j.at("ads");
        c.adsGameId = Id(ads, "gameId", "ads");
        c.doubleXpId = Id(ads, "doubleXpId", "ads");
    } catch (const nlohmann::json::exception& e) {
        // The errors thrown by the checks above are not JSON exceptions, so they pass this handler
        // by and keep their text unchanged.
        throw std::runtime_error(std::string("services settings: ") + e.what());
    }
    return c;
}

ServicesConfig ServicesConfig::FromFile(const std::filesystem::path& file) {
    const engine::WholeFile::Result read = engine::WholeFile::Read(file, MAX_FILE_BYTES);
    // Tested before the general failure so that the message can give the limit, 1u << 20 = 1048576
    // bytes.
    if (read.status == engine::WholeFile::Status::TooLarge)
        throw std::runtime_error(file.filename().string() + ": is larger than " + std::to_string(MAX_FILE_BYTES) +
                                 " bytes");
    if (!read.ok()) throw std::runtime_error(file.filename().string() + ": cannot be read");
    try {
        // FromJson does not know the file, so the handler below puts its name in front, as in
        // "services.json: ads.gameId must have 1 to 256 characters".
        return FromJson(read.bytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}
