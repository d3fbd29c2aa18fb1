/*
 * Sends game events to the analytics SDK and starts that SDK up. Initialize claims the manager's
 * place, becomes the progress model's analytics target and starts a dependency check;
 * OnDependencyCheck then sets isReady, starts listening for links and reports to the loading
 * screen. The event methods do not consult isReady: they look the SDK up through Analytics and
 * send nothing when it is missing. Callbacks handed to the SDK hold a weak reference to alive,
 * which OnDestroy drops, so a late answer is ignored.
 */
#include "game/services/FirebaseManager.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progress/PlayerData.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/Analytics.h"
#include "sdk/AnalyticsNames.h"
#include "sdk/Services.h"

bool FirebaseManager::isReady = false;

// The flag is static and outlives any one manager, so a reset has to put it back to false; a
// leftover true would claim a check that has not answered yet.
engine::StaticReset FirebaseManager::staticReset([] {
    isReady = false;
});

namespace {

using Names = sdk::AnalyticsNames;
using Parameter = sdk::AnalyticsParameter;

// Names of the skins by texture id, as the reports show them.
constexpr std::array<std::string_view, 7> TEXTURE_NAMES = {"Yellow", "Blue",   "Green",     "Abstract",
                                                           "Camo",   "Frosty", "MoltenCore"};

// A stored record may hold any number, so a value without a name is sent as the number.
std::string TextureName(int textureId) {
    // Both bounds are tested before the cast to an unsigned index. With seven names, 6 gives
    // "MoltenCore", while 7 and -1 are sent as "7" and "-1".
    if (textureId >= 0 && textureId < static_cast<int>(TEXTURE_NAMES.size()))
        return std::string(TEXTURE_NAMES[static_cast<std::size_t>(textureId)]);
    return std::to_string(textureId);
}

// The switch has no default: a value that matches no case drops out of it and is sent as its
// number. A new weapon needs a case here to be reported by name.
std::string WeaponNameText(WeaponName weaponName) {
    switch (weaponName) {
    case WeaponName::Blaster:
        return "Blaster";
    case WeaponName::GrenadeLauncher:
        return "GrenadeLauncher";
    case WeaponName::LitSabre:
        return "LitSabre";
    }
    return std::to_string(static_cast<int>(weaponName));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown

void FirebaseManager::OnCreate() { SubscribeInitialize(); }

void FirebaseManager::OnDestroy() {
    // A duplicate returns from Initialize before unsubscribing; never leave a dead object in the static list.
    UnsubscribeInitialize();
    // 0 means that no listener was added, which holds until a dependency check succeeds. The id
    // returns to 0 even if the SDK can no longer be found.
    if (linkListener != 0) {
        if (sdk::Analytics* analytics = Analytics()) analytics->RemoveDynamicLinkListener(linkListener);
        linkListener = 0;
    }
    ReleaseInstance();
    // Cleared only while it points here, so that destroying a duplicate does not cut off the
    // manager that holds the place.
    if (PlayerDataAnalytics::current == this) PlayerDataAnalytics::current = nullptr;
    alive.reset();
}

// The SDK is looked up on each call and no pointer is kept, so callers must test for null each
// time, even if an earlier call found it.
sdk::Analytics* FirebaseManager::Analytics() const {
    sdk::Services* services = sdk::Services::Find(engine());
    return services ? &services->analytics() : nullptr;
}

void FirebaseManager::Report() {
    if (LoadingScreen* screen = LoadingScreen::Find()) screen->AddProgress(std::string(LOADING_SOURCE));
}

void FirebaseManager::Initialize() {
    // A manager that cannot claim the place stops here: it starts no check and makes no report.
    if (!ClaimInstance()) return;
    if (instance == this) PlayerDataAnalytics::current = this;

    if (sdk::Analytics* analytics = Analytics()) {
        // The lambda's raw this does not keep the manager alive; the weak token tells whether it
        // may still be used. Capturing alive itself would keep the token valid after OnDestroy.
        std::weak_ptr<int> token = alive;
        analytics->CheckAndFixDependenciesAsync([this, token](sdk::DependencyStatus status) {
            if (!token.expired()) OnDependencyCheck(status);
        });
    } else {
        // Without an SDK nobody would answer, so the failure is delivered directly and the loading
        // screen still gets its report.
        OnDependencyCheck(sdk::DependencyStatus::UnavailableMissing);
    }
    // The check answers later; the manager does not wait for it.
    FinishInitialize();
}

void FirebaseManager::OnDependencyCheck(sdk::DependencyStatus status) {
    sdk::Analytics* analytics = Analytics();
    // The SDK is looked up again because the answer may come much later. If it is gone by then,
    // the log names UnavailableMissing whatever status was passed.
    if (status != sdk::DependencyStatus::Available || !analytics) {
        engine::LogError(
            "Could not resolve all Firebase dependencies: " +
            std::string(sdk::DependencyStatusName(analytics ? status : sdk::DependencyStatus::UnavailableMissing)));
    } else {
        isReady = true;
        std::weak_ptr<int> token = alive;
        linkListener = analytics->AddDynamicLinkListener([this, token](const std::string& url) {
            if (!token.expired()) OnDynamicLink(url);
        });
        // On a device the SDK records the app opening by itself; here the manager does it for the SDK.
        analytics->LogEvent(Names::EVENT_APP_OPEN);
    }
    Report();
}

void FirebaseManager::OnDynamicLink(const std::string& url) { engine::Log("Received dynamic link " + url); }

// ---------------------------------------------------------------------------------------------------------
// Events

void FirebaseManager::SelectContent(std::string_view parameterName, std::string_view value) {
    // Common path of the skin, weapon and health events: one select-content event with a single
    // parameter, whose name tells which kind of choice was made.
    if (sdk::Analytics* analytics = Analytics()) analytics->LogEvent(Names::EVENT_SELECT_CONTENT, parameterName, value);
}

void FirebaseManager::SkinEquipped(int textureId) { SelectContent("Skin_Equip", TextureName(textureId)); }

void FirebaseManager::WeaponEquipped(WeaponName weaponName) {
    SelectContent("Weapon_Equip", WeaponNameText(weaponName));
}

void FirebaseManager::WeaponUpgraded(WeaponName weaponName) {
    SelectContent("Weapon_Upgrade", WeaponNameText(weaponName));
}

void FirebaseManager::HealthUpgraded() {
    // The value is read from the player data, not passed in, so call this after the upgrade has
    // been applied; earlier, the old maximum would be sent.
    if (!PlayerData::instance) {
        engine::LogError("Health_Upgrade not sent: no player data");
        return;
    }
    SelectContent("Health_Upgrade", std::to_string(PlayerData::instance->GetHealthValue()));
}

void FirebaseManager::ClassicLevelCompleted(int levelIndex, int levelVariantIndex, int zombiesScrapped, int time) {
    sdk::Analytics* analytics = Analytics();
    if (!analytics) return;
    // The weapon names come from the player data, so without it the whole event is dropped, not
    // sent incomplete.
    if (!PlayerData::instance) {
        engine::LogError("Classic_Completed_3 not sent: no player data");
        return;
    }
    const PlayerData& player = *PlayerData::instance;
    // Indices go out as text, the scrapped count and the time as integers: level 2, variant 0, 35
    // zombies and 90 seconds give "2", "0", 35 and 90. The weapons are those equipped at the
    // moment of the call.
    analytics->LogEvent("Classic_Completed_3", {
                                                   Parameter("Level_Index", std::to_string(levelIndex)),
                                                   Parameter("Level_Variant_Index", std::to_string(levelVariantIndex)),
                                                   Parameter("Zombies_Scrapped", zombiesScrapped),
                                                   Parameter("Weapon_1", WeaponNameText(player.GetLeftWeaponName())),
                                                   Parameter("Weapon_2", WeaponNameText(player.GetRightWeaponName())),
                                                   Parameter("Time", time),
                                               });
}

void FirebaseManager::SurvivalLevelCompleted(int levelIndex, int time, int zombiesScrapped, int waveLevel) {
    sdk::Analytics* analytics = Analytics();
    if (!analytics) return;
    if (!PlayerData::instance) {
        engine::LogError("Survival_Completed_3 not sent: no player data");
        return;
    }
    const PlayerData& player = *PlayerData::instance;
    // The wave level is sent as text, like the level index; the scrapped count and the time stay
    // integers.
    analytics->LogEvent("Survival_Completed_3", {
                                                    Parameter("Level_Index", std::to_string(levelIndex)),
                                                    Parameter("Zombies_Scrapped", zombiesScrapped),
                                                    Parameter("Wave_Level", std::to_string(waveLevel)),
                                                    Parameter("Weapon_1", WeaponNameText(player.GetLeftWeaponName())),
                                                    Parameter("Weapon_2", WeaponNameText(player.GetRightWeaponName())),
                                                    Parameter("Time", time),
                                                });
}

void FirebaseManager::EarnedVirtualCurrency(int value) {
    if (sdk::Analytics* analytics = Analytics())
        analytics->LogEvent(Names::EVENT_EARN_VIRTUAL_CURRENCY,
                            {Parameter(Names::PARAMETER_VALUE, value),
                             Parameter(Names::PARAMETER_VIRTUAL_CURRENCY_NAME, VIRTUAL_CURRENCY_NAME)});
}

void FirebaseManager::SpentVirtualCurrency(const std::string& itemName, int value) {
    // The value is passed on with its sign unchanged; the event name alone tells spending from
    // earning, and both use the same currency name.
    if (sdk::Analytics* analytics = Analytics())
        analytics->LogEvent(Names::EVENT_SPEND_VIRTUAL_CURRENCY,
                            {Parameter(Names::PARAMETER_ITEM_NAME, itemName), Parameter(Names::PARAMETER_VALUE, value),
                             Parameter(Names::PARAMETER_VIRTUAL_CURRENCY_NAME, VIRTUAL_CURRENCY_NAME)});
}

void FirebaseManager::LevelUp(int level) {
    if (sdk::Analytics* analytics = Analytics())
        analytics->LogEvent(Names::EVENT_LEVEL_UP,
                            {Parameter(Names::PARAMETER_CHARACTER, "Ball"), Parameter(Names::PARAMETER_LEVEL, level)});
}
