#pragma once
#include <utility>

#include "engine/core/Engine.h"
#include "game/progress/PlayerData.h"
#include "game/services/FacebookManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/ServicesConfig.h"

namespace voltrun {

/// The game-wide managers of the start-up scene, made on a headless world in the scene's order. Raising
/// onInitialize is left to the test, which may add its own managers first.
struct StartUpManagers {
    GooglePlayManager* google = nullptr;
    PlayerData* playerData = nullptr;
    FirebaseManager* firebase = nullptr;
    FacebookManager* facebook = nullptr;

    /// Makes the game services, progress, analytics and social managers, each on its own object, with the
    /// services table applied where the scene applies it.
    static StartUpManagers Add(engine::Engine& world, const ServicesConfig& config, PlayerDataConfig progress) {
        StartUpManagers made;
        made.google = &world.CreateObject("Google Play Manager").AddComponent<GooglePlayManager>();
        config.ApplyTo(*made.google);
        made.playerData = &world.CreateObject("Player Data").AddComponent<PlayerData>(std::move(progress));
        made.firebase = &world.CreateObject("Firebase Manager").AddComponent<FirebaseManager>();
        made.facebook = &world.CreateObject("Facebook Manager").AddComponent<FacebookManager>();
        config.ApplyTo(*made.facebook);
        return made;
    }
};

} // namespace voltrun
