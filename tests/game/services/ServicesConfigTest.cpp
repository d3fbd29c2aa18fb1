/*
 * Checks the game's `services.json` from two sides: the real table must load with complete and
 * distinct ids, and copies of it with one thing broken must be refused with a message that names
 * the entry. The refusal cases start from the real file, so each differs from a valid table only
 * by its own change.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "tests/game/services/ServicesFixture.h"

using namespace services_test;

namespace {

// Gives the raw text, so that cases can edit it before it is loaded. A file that cannot be opened
// gives an empty text, which the JSON parser then rejects.
std::string GameTable() {
    std::ifstream in(engine::Paths::GameDataDir() / "services.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An empty result means the table was accepted. Only `std::runtime_error` is caught, and the JSON
// library's own exceptions do not derive from it, so `FromJson` has to turn them into one.
std::string ErrorOf(const nlohmann::json& table) {
    try {
        ServicesConfig::FromJson(table.dump());
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(ServicesConfig, TheGameTableNamesEveryLeaderboardAndAchievement) {
    const ServicesConfig c = GameServicesConfig();
    const GPGSIds& g = c.gpgsIds;
    // A set drops duplicates: four leaderboards and seven achievements give 11 only if no two ids
    // are equal.
    const std::set<std::string> ids = {
        g.leaderboard_survival_level_1,    g.leaderboard_survival_level_2,  g.leaderboard_survival_level_3,
        g.leaderboard_survival_level_4,    g.achievement_novice_scrapper,   g.achievement_competent_scrapper,
        g.achievement_proficient_scrapper, g.achievement_master_scrapper,   g.achievement_legendary_scrapper,
        g.achievement_god_level_scrapper,  g.achievement_welcome_to_voltrun};
    EXPECT_EQ(ids.size(), 11u); // all different
    // The order counts as well, because the manager picks a board by its index in this list.
    EXPECT_EQ(c.leaderBoardIds,
              (std::vector<std::string>{g.leaderboard_survival_level_1, g.leaderboard_survival_level_2,
                                        g.leaderboard_survival_level_3, g.leaderboard_survival_level_4}));
    EXPECT_FALSE(c.logInPermissions.empty());
    EXPECT_EQ(c.doubleXpId, "rewardedVideo"); // the local advert service's placement
}

TEST(ServicesConfig, MalformedEntriesAreRefusedByName) {
    const nlohmann::json good = nlohmann::json::parse(GameTable());
    // `change` edits a copy of the table, `message` is a part the error must contain, and `name`
    // only labels a failure.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* message;
    };
    // The length case sits right at its limit: 201 letters are one more than the 200 allowed.
    const std::vector<Case> cases = {
        {"missing id", [](nlohmann::json& j) { j["googlePlay"]["gpgsIds"].erase("achievement_master_scrapper"); },
         "achievement_master_scrapper"},
        {"empty id", [](nlohmann::json& j) { j["googlePlay"]["gpgsIds"]["leaderboard_survival_level_2"] = ""; },
         "googlePlay.gpgsIds.leaderboard_survival_level_2 must have 1 to 256 characters"},
        {"empty leaderboard", [](nlohmann::json& j) { j["googlePlay"]["leaderBoardIds"][1] = ""; },
         "googlePlay.leaderBoardIds entries must have 1 to 256 characters"},
        {"store page with a query",
         [](nlohmann::json& j) { j["facebook"]["storePageLink"] = "https://x.example/?id=1"; },
         "facebook.storePageLink must be an http or https address without a query"},
        {"store page not on the web", [](nlohmann::json& j) { j["facebook"]["storePageLink"] = "file:///etc/passwd"; },
         "facebook.storePageLink must be an http or https address without a query"},
        {"package id with a query", [](nlohmann::json& j) { j["facebook"]["appPackageId"] = "com.x&evil=1"; },
         "facebook.appPackageId may hold only letters, digits, '.' and '_'"},
        {"no placement", [](nlohmann::json& j) { j["ads"].erase("doubleXpId"); }, "doubleXpId"},
        {"an achievement without its console text",
         [](nlohmann::json& j) { j["googlePlay"]["console"]["achievements"].erase("achievement_master_scrapper"); },
         "googlePlay.console.achievements.achievement_master_scrapper is missing"},
        {"an empty achievement name",
         [](nlohmann::json& j) {
             j["googlePlay"]["console"]["achievements"]["achievement_novice_scrapper"]["name"] = "";
         },
         "googlePlay.console.achievements.achievement_novice_scrapper.name must have 1 to 200 characters"},
        {"a board title past a line",
         [](nlohmann::json& j) { j["googlePlay"]["console"]["leaderboardTitle"] = std::string(201, 'x'); },
         "googlePlay.console.leaderboardTitle must have 1 to 200 characters"},
        {"not json", [](nlohmann::json& j) { j = "{"; }, "services settings: "},
    };
    // The unchanged table has to pass first, or the errors below could come from something other
    // than the change.
    EXPECT_EQ(ErrorOf(good), "");
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from reaching the next.
        nlohmann::json table = good;
        c.change(table);
        // The "not json" case turns the table into a JSON string holding `{`. Dumping that would
        // add quotes and give valid JSON, so the bare text is passed to `FromJson` instead.
        const std::string error = table.is_string() ? [&] {
            try {
                ServicesConfig::FromJson(table.get<std::string>());
            } catch (const std::runtime_error& e) {
                return std::string(e.what());
            }
            return std::string();
        }()
                                                    : ErrorOf(table);
        // A table that is wrongly accepted gives an empty error, in which no message is found, so
        // that fails here too.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}
