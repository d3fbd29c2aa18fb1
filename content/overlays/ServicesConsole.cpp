/*
 * Hands leaderboard titles and achievement texts from the services table to whichever of the local
 * and networked game services are present. Two lambdas forward a definition to both, so the code
 * after them need not ask which exist. Boards are numbered by their place in the configured list,
 * while achievements find their texts by key.
 */
#include "content/overlays/ServicesConsole.h"

#include <string>

#include "engine/core/Format.h"
#include "game/services/ServicesConfig.h"
#include "sdk/LocalGameServices.h"
#include "sdk/NetworkGameServices.h"
#include "sdk/Services.h"

namespace content {

void ServicesConsole::Define(sdk::Services& services, const ServicesConfig& config) {
    sdk::LocalGameServices* local = services.localGameServices();
    sdk::NetworkGameServices* network = services.networkGameServices();
    if (!local && !network) return;
    auto defineBoard = [&](const std::string& id, const std::string& title) {
        if (local) local->DefineLeaderboard(id, title);
        if (network) network->DefineLeaderboard(id, title);
    };
    auto defineAchievement = [&](const sdk::AchievementDefinition& d) {
        if (local) local->DefineAchievement(d);
        if (network) network->DefineAchievement(d);
    };
    for (std::size_t i = 0; i < config.leaderBoardIds.size(); ++i) {
        std::string title = config.leaderboardTitle;
        // The number is the list position plus one, so reordering the configured ids renumbers
        // their titles.
        const std::string level = engine::Format::Int(static_cast<int>(i) + 1);
        // The 7 is the length of "{level}". With the title "Survival Level {level}" and i = 0, the
        // match at 15 becomes "1" and the search resumes at 16, past the inserted digit. A title
        // without the marker is used unchanged.
        for (std::size_t at = title.find("{level}"); at != std::string::npos;
             at = title.find("{level}", at + level.size()))
            title.replace(at, 7, level);
        defineBoard(config.leaderBoardIds[i], title);
    }

    const GPGSIds& ids = config.gpgsIds;
    const struct {
        const std::string& id;
        const char* key;
    } achievements[] = {
        {ids.achievement_novice_scrapper, "achievement_novice_scrapper"},
        {ids.achievement_competent_scrapper, "achievement_competent_scrapper"},
        {ids.achievement_proficient_scrapper, "achievement_proficient_scrapper"},
        {ids.achievement_master_scrapper, "achievement_master_scrapper"},
        {ids.achievement_legendary_scrapper, "achievement_legendary_scrapper"},
        {ids.achievement_god_level_scrapper, "achievement_god_level_scrapper"},
        {ids.achievement_welcome_to_voltrun, "achievement_welcome_to_voltrun"},
    };
    for (const auto& a : achievements) {
        const auto text = config.achievementTexts.find(a.key);
        // An achievement needs both an id and an entry under its key; lacking either, it is left
        // undefined and the loop goes on.
        if (a.id.empty() || text == config.achievementTexts.end()) continue;
        defineAchievement(sdk::AchievementDefinition{a.id, text->second.name, text->second.description, 0, false});
    }
}

} // namespace content
