#pragma once
#include <string>

/// The game-services console identifiers of the survival leaderboards and the achievements.
///
/// They belong to the game's services account, so they are configuration (data/services.json) rather than
/// code; GooglePlayManager maps its report names to them.
struct GPGSIds {
    /// Leaderboard of survival level index 0.
    std::string leaderboard_survival_level_1;
    /// Leaderboard of survival level index 1.
    std::string leaderboard_survival_level_2;
    /// Leaderboard of survival level index 2.
    std::string leaderboard_survival_level_3;
    /// Leaderboard of survival level index 3.
    std::string leaderboard_survival_level_4;
    /// Achievement for winning the last variant of classic level index 0.
    std::string achievement_novice_scrapper;
    /// Achievement for classic level index 1.
    std::string achievement_competent_scrapper;
    /// Achievement for classic level index 2.
    std::string achievement_proficient_scrapper;
    /// Achievement for classic level index 3.
    std::string achievement_master_scrapper;
    /// Achievement for classic level index 4.
    std::string achievement_legendary_scrapper;
    /// Achievement for classic level index 5.
    std::string achievement_god_level_scrapper;
    /// Achievement for the first successful sign-in.
    std::string achievement_welcome_to_voltrun;
};
