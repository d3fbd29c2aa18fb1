#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/Adverts.h"
#include "sdk/CallbackScheduler.h"
#include "sdk/HouseAdvert.h"
#include "sdk/ServiceFaults.h"

namespace engine {
class Engine;
}

namespace sdk {

/// Rewarded adverts served by the game itself: each configured placement "loads" for a short while after
/// initialisation and after each showing, and showing it puts up the house advert (see HouseAdvert), which the
/// frame loop counts down in real time. Headless, nobody presses skip, so it finishes on its own.
class LocalAdverts final : public Adverts {
  public:
    /// Tuning of the local backend.
    struct Options {
        /// Placements the service serves.
        std::vector<std::string> placements = {"rewardedVideo"};
        /// Time a placement takes to load, in seconds of real time. [>= 0]
        float loadSeconds = 1.5f;
        /// Length of the house advert, in seconds of real time. [> 0]
        float advertSeconds = 5.0f;
        /// With the "skip" fault, the advert skips itself after this long (at most half its length). [s, >= 0]
        float autoSkipSeconds = 1.0f;
    };

    /// Answers through world's main-thread queue; world must outlive it.
    LocalAdverts(engine::Engine& world, Options options);
    ~LocalAdverts() override;

    void AddListener(AdvertListener* listener) override;
    void RemoveListener(AdvertListener* listener) override;
    void Initialize(std::string_view gameId, bool testMode = false) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, ShowCallback callback = nullptr) override;

    // ---- local backend only ----
    /// How requests misbehave from now on.
    void SetFaults(const ServiceFaults::Adverts& faults) { faults_ = faults; }
    /// Counts the house advert down by seconds of real time and reports its end; called each frame.
    void Update(float seconds);
    /// The overlay's state, for the game's interface (Skip() is its skip button).
    HouseAdvert& houseAdvert() { return house_; }
    const HouseAdvert& houseAdvert() const { return house_; }
    /// The id given to Initialize.
    const std::string& gameId() const { return gameId_; }
    /// Releases delayed answers; called each frame.
    CallbackScheduler& scheduler() { return scheduler_; }

  private:
    struct Placement {
        std::string id;
        bool ready = false;
        bool loading = false;
    };
    Placement* Find(std::string_view id);
    const Placement* Find(std::string_view id) const;
    void Load(const std::string& id);
    void NotifyError(std::string message);
    void Finish(const std::string& placementId, ShowResult result, ShowCallback callback);
    template <class F> void Notify(F&& call);

    Options options_;
    CallbackScheduler scheduler_;
    ServiceFaults::Adverts faults_;
    std::vector<AdvertListener*> listeners_;
    std::vector<Placement> placements_;
    std::string gameId_;
    bool initialized_ = false;
    bool testMode_ = false;
    HouseAdvert house_;
    ShowCallback showCallback_;
};

} // namespace sdk
