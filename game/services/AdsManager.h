#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/shell/GameWideManager.h"
#include "engine/core/StaticReset.h"
#include "game/levels/RewardedAdvert.h"
#include "sdk/Adverts.h"

/// The game-wide manager of the rewarded-video adverts: the triple-XP video offered at the end of a level.
///
/// It follows the game-wide manager pattern (see GameManager) but makes no report to the loading screen. At
/// start-up it listens to the advertising service and initialises it with gameId; it then knows when an advert
/// of the doubleXpId placement is ready, shows it on request and answers the requester once, with true when
/// the video was watched to the end and false when it was skipped or failed. It is the levels' advert service
/// (RewardedAdvert::current once it has claimed `instance`).
class AdsManager : public GameWideManager<AdsManager>, public RewardedAdvert, public sdk::AdvertListener {
  public:

    /// The game's identifier at the advertising service (scene data).
    std::string gameId;
    /// The placement of the triple-XP video (scene data).
    std::string doubleXpId;

    /// Shows the triple-XP video when one is ready; callback later gets true (watched) or false (skipped or
    /// failed). When none is ready it logs "ad not ready" and keeps callback without calling it.
    void ShowDoubleXpAd(Callback callback) override;
    /// True while an advert of the doubleXpId placement can be shown.
    bool IsDoubleXpAdReady() const { return doubleXpAdReady; }

    /// The service has an advert of placementId ready.
    void OnAdvertReady(const std::string& placementId) override;
    /// The service met an error; logged only.
    void OnAdvertError(const std::string& message) override;
    /// An advert started; nothing to do.
    void OnAdvertStart(const std::string& placementId) override;
    /// An advert ended: the stored callback gets the outcome.
    void OnAdvertFinish(const std::string& placementId, sdk::ShowResult result) override;

    /// Subscribes Initialize to the loading screen's onInitialize.
    void OnCreate() override;
    /// Leaves onInitialize and the service, and gives up `instance`.
    void OnDestroy() override;

  private:
    friend class GameWideManager<AdsManager>;
    void Initialize();
    sdk::Adverts* AdvertService() const;


    bool doubleXpAdReady = false;
    Callback adCallback;
    bool listening = false;
};
