#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/GPGSIds.h"

class AdsManager;
class FacebookManager;
class GooglePlayManager;

/// The online services' scene data (data/services.json): the game-services console identifiers and the
/// leaderboards to show, the social network's login permissions and shared store page, and the advertising
/// service's game and placement identifiers.
struct ServicesConfig {
    /// What the game-services console shows of an achievement.
    struct ConsoleText {
        std::string name;
        std::string description;
    };

    /// Console identifiers of the leaderboards and achievements.
    GPGSIds gpgsIds;
    /// Leaderboard identifiers by survival level index (shown one at a time).
    std::vector<std::string> leaderBoardIds;
    /// A leaderboard's title on the services' screens; "{level}" stands for its survival level's number.
    std::string leaderboardTitle;
    /// The achievements' names and descriptions on the services' screens, by their key in gpgsIds
    /// ("achievement_novice_scrapper").
    std::map<std::string, ConsoleText, std::less<>> achievementTexts;
    /// Read permissions asked for at the social login.
    std::vector<std::string> logInPermissions;
    /// The game's store page without its query (http or https).
    std::string storePageLink;
    /// The app's package identifier on the store.
    std::string appPackageId;
    /// The game's identifier at the advertising service.
    std::string adsGameId;
    /// The triple-XP video's placement.
    std::string doubleXpId;

    /// Hands the game-services part to the manager.
    void ApplyTo(GooglePlayManager& manager) const;
    /// Hands the social part to the manager.
    void ApplyTo(FacebookManager& manager) const;
    /// Hands the advert part to the manager.
    void ApplyTo(AdsManager& manager) const;

    /// Reads JSON text; throws std::runtime_error naming the first missing or malformed entry.
    static ServicesConfig FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static ServicesConfig FromFile(const std::filesystem::path& file);
};
