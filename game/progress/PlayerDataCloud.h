#pragma once
#include <cstdint>
#include <string>
#include <vector>

class PlayerData;

/// The cloud copy of the save record as the progress model sees it; the game-services side implements it
/// and hands it to PlayerData::SetCloud. Without one the game keeps only the local copy.
class PlayerDataCloud {
public:
    virtual ~PlayerDataCloud() = default;

    /// True when a sign-in was started at this start-up; PlayerData then leaves its "Player Data" report to
    /// the cloud load that follows the sign-in attempt.
    virtual bool UseGoogle() const = 0;
    /// True while the player is signed in to the game services.
    virtual bool IsSignedIn() const = 0;
    /// Writes bytes (a whole serialised record) to the cloud saved game called name.
    virtual void WriteSavedGame(const std::string& name, std::vector<std::uint8_t> bytes) = 0;
    /// PlayerData has its live record: from now on load the cloud copy after every sign-in attempt and save
    /// it at every sign-out. Called once, during PlayerData's initialisation.
    virtual void Attach(PlayerData& playerData) = 0;
    /// PlayerData is being destroyed: stop following sign-ins and sign-outs.
    virtual void Detach(PlayerData& playerData) = 0;
};
