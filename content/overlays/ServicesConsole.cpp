#include "content/overlays/ServicesConsole.h"

#include <string>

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
    for (std::size_t i = 0; i < config.leaderBoardIds.size(); ++i)
        defineBoard(config.leaderBoardIds[i], "Survival Level " + std::to_string(i + 1));

    const GPGSIds& ids = config.gpgsIds;
    const struct {
        const std::string& id;
        const char* name;
        const char* description;
    } achievements[] = {
        {ids.achievement_novice_scrapper, "Novice Scrapper", "Win every stage of level 1."},
        {ids.achievement_competent_scrapper, "Competent Scrapper", "Win every stage of level 2."},
        {ids.achievement_proficient_scrapper, "Proficient Scrapper", "Win every stage of level 3."},
        {ids.achievement_master_scrapper, "Master Scrapper", "Win every stage of level 4."},
        {ids.achievement_legendary_scrapper, "Legendary Scrapper", "Win every stage of level 5."},
        {ids.achievement_god_level_scrapper, "God Level Scrapper", "Win every stage of level 6."},
        {ids.achievement_welcome_to_voltrun, "Welcome to Voltrun", "Sign in to Google Play Games."},
    };
    for (const auto& a : achievements)
        if (!a.id.empty()) defineAchievement(sdk::AchievementDefinition{a.id, a.name, a.description, 0, false});
}

} // namespace content
