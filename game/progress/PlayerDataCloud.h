#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/StaticReset.h"
#include "sdk/GameServicesTypes.h"

class PlayerData;

/// The game services as the progress model uses them for the cloud copy of the save record: the sign-in
/// state, the saved-game read and write, and the sign-in and sign-out notifications. The game-services
/// manager implements it and registers itself as `current`; tests may hand PlayerData::SetCloud a double.
/// Without one the game keeps only the local copy.
class PlayerDataCloud {
  public:
    /// Answer of a read: the request's status and the saved game's bytes (empty unless Success).
    using ReadCallback = std::function<void(sdk::SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    /// Answer of a write: the commit's (or the failed open's) status and the saved game's metadata.
    using WriteCallback = std::function<void(sdk::SavedGameRequestStatus, const sdk::SavedGameMetadata&)>;

    virtual ~PlayerDataCloud() = default;

    /// True when a sign-in was started at this start-up and will end with a sign-in notification; PlayerData
    /// then leaves its "Player Data" report to the cloud load that follows.
    virtual bool UseGoogle() const = 0;
    /// True while the player is signed in to the game services.
    virtual bool IsSignedIn() const = 0;
    /// Reads the cloud saved game called filename. While signed out callback is never called.
    virtual void ReadSavedGame(const std::string& filename, ReadCallback callback) = 0;
    /// Replaces the contents of the cloud saved game called filename. While signed out callback is never called.
    virtual void WriteSavedGame(const std::string& filename, std::vector<std::uint8_t> savedData,
                                WriteCallback callback) = 0;
    /// Subscribes playerData's LoadGoogleData to the end of every sign-in attempt and its SaveGoogleData to the
    /// start of every sign-out. Called once, during PlayerData's initialisation.
    virtual void Attach(PlayerData& playerData) = 0;
    /// Removes those subscriptions (PlayerData is being destroyed).
    virtual void Detach(PlayerData& playerData) = 0;

    /// The game services of the run (null until the game-services manager has initialised). Reset with the statics.
    static PlayerDataCloud* current;

  private:
    static engine::StaticReset staticReset;
};
