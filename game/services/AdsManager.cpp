/*
 * Links the advertising service to the level that offers a rewarded video. Initialize registers
 * this object as listener and starts the service; a ready notice for doubleXpId then lets
 * ShowDoubleXpAd show the video, and the finish notice hands the outcome to the stored callback.
 * One ready flag and one callback slot carry the state, so a newer request replaces the older
 * one's callback.
 */
#include "game/services/AdsManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/shell/LoadingScreen.h"
#include "sdk/Services.h"



// ---------------------------------------------------------------------------------------------------------
// Start-up and shutdown

void AdsManager::OnCreate() { SubscribeInitialize(); }

void AdsManager::OnDestroy() {
    // A duplicate returns from Initialize before unsubscribing; never leave a dead object in the static list.
    UnsubscribeInitialize();
    // Set only once AddListener was called, so a duplicate or a build without the service has
    // nothing to remove.
    if (listening) {
        if (sdk::Adverts* adverts = AdvertService()) adverts->RemoveListener(this);
        listening = false;
    }
    ReleaseInstance();
    if (RewardedAdvert::current == this) RewardedAdvert::current = nullptr;
}

sdk::Adverts* AdsManager::AdvertService() const {
    sdk::Services* services = sdk::Services::Find(engine());
    return services ? &services->adverts() : nullptr;
}

void AdsManager::Initialize() {
    if (!ClaimInstance()) return;
    if (instance == this) RewardedAdvert::current = this;

    if (sdk::Adverts* adverts = AdvertService()) {
        // Listening starts before the service does, so a notice sent during its Initialize is not
        // missed.
        adverts->AddListener(this);
        listening = true;
        adverts->Initialize(gameId, false);
    } else {
        engine::LogError("No advertising service in this build");
    }
    FinishInitialize();
}

// ---------------------------------------------------------------------------------------------------------
// The triple-XP video

void AdsManager::ShowDoubleXpAd(Callback callback) {
    adCallback = std::move(callback);
    if (!doubleXpAdReady) {
        engine::Log("ad not ready");
        return;
    }
    engine::Log("ad ready");
    if (sdk::Adverts* adverts = AdvertService()) adverts->Show(doubleXpId);
}

void AdsManager::OnAdvertReady(const std::string& placementId) {
    if (placementId == doubleXpId) doubleXpAdReady = true;
}

void AdsManager::OnAdvertError(const std::string& message) { engine::LogError("OnAdvertError: " + message + "\n\n"); }

void AdsManager::OnAdvertStart(const std::string& placementId) { (void)placementId; }

void AdsManager::OnAdvertFinish(const std::string& placementId, sdk::ShowResult result) {
    (void)placementId;
    // The advert is spent, and the requester is answered once: a stray second finish grants nothing.
    doubleXpAdReady = false;
    // The slot is emptied before the call, so the callback may itself call ShowDoubleXpAd without
    // its new callback being wiped afterwards.
    Callback callback = std::move(adCallback);
    adCallback = nullptr;
    engine::Log("CAlling back");
    if (callback) callback(result == sdk::ShowResult::Finished);
    if (result == sdk::ShowResult::Failed) engine::LogWarning("OnAdvertFinish: The ad did not finish due to an error");
}
