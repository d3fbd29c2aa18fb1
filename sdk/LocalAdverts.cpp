/*
 * Serves rewarded adverts from a fixed list of placements, each going from loading to ready and
 * back. Initialize starts the loads, Show uses up a ready placement and begins the house advert,
 * and Update counts it down, reports the result and loads the placement again. Start, finish and
 * error events and the show callback are posted to the scheduler instead of being called directly
 * from these methods.
 */
#include "sdk/LocalAdverts.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "sdk/LogText.h"

namespace sdk {

LocalAdverts::LocalAdverts(engine::Engine& world, Options options) : options_(std::move(options)), scheduler_(world) {
    // Empty and repeated ids are dropped. The list does not change after this, so pointers
    // returned by Find stay valid.
    for (const std::string& id : options_.placements)
        if (!id.empty() && !Find(id)) placements_.push_back(Placement{id});
}

LocalAdverts::~LocalAdverts() = default;

LocalAdverts::Placement* LocalAdverts::Find(std::string_view id) {
    for (Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

const LocalAdverts::Placement* LocalAdverts::Find(std::string_view id) const {
    for (const Placement& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

void LocalAdverts::AddListener(AdvertListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void LocalAdverts::RemoveListener(AdvertListener* listener) { std::erase(listeners_, listener); }

template <class F> void LocalAdverts::Notify(F&& call) {
    // Listeners are looked up when the event runs: one removed in the meantime (or by an earlier listener of
    // the same event) is not called.
    scheduler_.Post([this, call = std::forward<F>(call)] {
        // The loop runs over a copy because a listener may add or remove listeners during its
        // call, which would invalidate iterators into listeners_. One added during the event is
        // first called for the next one.
        const std::vector<AdvertListener*> now = listeners_;
        for (AdvertListener* l : now)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
    });
}

void LocalAdverts::NotifyError(std::string message) {
    Notify([message = std::move(message)](AdvertListener& l) { l.OnAdvertError(message); });
}

void LocalAdverts::Initialize(std::string_view gameId, bool testMode) {
    if (initialized_) return;
    // A failed attempt leaves initialized_ false, so Initialize can be called again later.
    if (faults_.failInit) return NotifyError("Initialization failed (configured to fail)");
    if (gameId.empty() || gameId.size() > 64) return NotifyError("Initialization failed: invalid game id");
    gameId_ = std::string(gameId);
    testMode_ = testMode;
    initialized_ = true;
    for (const Placement& p : placements_) Load(p.id);
}

void LocalAdverts::Load(const std::string& id) {
    Placement* p = Find(id);
    // The loading test keeps a placement from having two loads pending at once.
    if (!p || p->loading || faults_.neverReady) return;
    p->ready = false;
    p->loading = true;
    scheduler_.PostAfter(options_.loadSeconds, [this, id] {
        Placement* q = Find(id);
        if (!q || !q->loading) return;
        q->loading = false;
        q->ready = true;
        // This already runs from the scheduler, so listeners are called directly, with the same
        // copy and recheck as in Notify.
        for (AdvertListener* l : std::vector<AdvertListener*>(listeners_))
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnAdvertReady(id);
    });
}

bool LocalAdverts::IsReady(std::string_view placementId) const {
    const Placement* p = Find(placementId);
    return initialized_ && p && p->ready && !house_.isShowing();
}

void LocalAdverts::Finish(const std::string& placementId, ShowResult result, ShowCallback callback) {
    // The listeners' event is posted before the caller's own callback. Both carry the same result,
    // and failed requests come through here too.
    Notify([placementId, result](AdvertListener& l) { l.OnAdvertFinish(placementId, result); });
    if (callback) scheduler_.Post([callback = std::move(callback), result] { callback(result); });
}

void LocalAdverts::Show(std::string_view placementId, ShowCallback callback) {
    const std::string id(placementId);
    if (!initialized_) {
        NotifyError("Show failed: the service is not initialised");
        return Finish(id, ShowResult::Failed, std::move(callback));
    }
    if (house_.isShowing()) {
        NotifyError("Show failed: an advert is already showing");
        return Finish(id, ShowResult::Failed, std::move(callback));
    }
    Placement* p = Find(id);
    if (!p || !p->ready) {
        NotifyError("Show failed: placement " + LogText(id, 64) + " is not ready");
        return Finish(id, ShowResult::Failed, std::move(callback));
    }
    // Readiness is used up before the fault is tested, so a failed showing needs a new load just
    // as a completed one does.
    p->ready = false;
    if (faults_.failShow) {
        NotifyError("Show failed: the advert could not be played (configured to fail)");
        Finish(id, ShowResult::Failed, std::move(callback));
        return Load(id);
    }
    showCallback_ = std::move(callback);
    house_.Begin(id, options_.advertSeconds, testMode_);
    engine::Log("House advert: " + LogText(id, 64) + ", " + engine::Format::Float(options_.advertSeconds) + " s" +
                (testMode_ ? " (test)" : ""));
    Notify([id](AdvertListener& l) { l.OnAdvertStart(id); });
}

void LocalAdverts::Update(float seconds) {
    if (house_.isShowing()) {
        // With the default 5 s advert and 1 s auto-skip this gives 1 s; a 1 s advert would be
        // skipped at 0.5 s.
        const float skipAt = std::min(options_.autoSkipSeconds, house_.duration() * 0.5f);
        // The test includes the current frame's time, so one long frame that passes both the skip
        // point and the end counts as skipped, not finished.
        if (faults_.skipShow && house_.elapsed() + seconds >= skipAt)
            house_.Skip();
        else
            house_.Update(seconds);
    }
    // The skip button may have ended it since the last frame.
    if (std::optional<ShowResult> result = house_.TakeResult()) {
        const std::string id = house_.placementId();
        Finish(id, *result, std::move(showCallback_));
        // A moved-from callback is not guaranteed to be empty, so it is cleared explicitly before
        // the next showing.
        showCallback_ = nullptr;
        Load(id);
    }
}

} // namespace sdk
