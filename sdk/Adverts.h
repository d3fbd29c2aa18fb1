#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sdk {

/// How a shown advert ended.
enum class ShowResult { Failed, Skipped, Finished };

/// The result's name ("Failed", "Skipped", "Finished").
std::string_view ShowResultName(ShowResult result);

/// Told of the advertising service's events, on the main thread, in this order of the operations.
class AdvertListener {
  public:
    virtual ~AdvertListener() = default;
    /// An advert of the placement is loaded and can be shown.
    virtual void OnAdvertReady(const std::string& placementId) = 0;
    /// The service met an error (it stays usable unless it says otherwise).
    virtual void OnAdvertError(const std::string& message) = 0;
    /// An advert of the placement started showing.
    virtual void OnAdvertStart(const std::string& placementId) = 0;
    /// An advert of the placement ended with result.
    virtual void OnAdvertFinish(const std::string& placementId, ShowResult result) = 0;
};

/// Rewarded adverts: initialise with the game's id, learn when a placement is ready, show it, hear how it ended.
class Adverts {
  public:
    using ShowCallback = std::function<void(ShowResult)>;

    virtual ~Adverts() = default;

    /// Registers a listener (not owned; remove it before it is destroyed).
    virtual void AddListener(AdvertListener* listener) = 0;
    /// Removes a listener; events not yet delivered to it are dropped.
    virtual void RemoveListener(AdvertListener* listener) = 0;
    /// Starts the service for gameId; in test mode only test adverts are served.
    virtual void Initialize(std::string_view gameId, bool testMode = false) = 0;
    /// True once initialised.
    virtual bool IsInitialized() const = 0;
    /// True when an advert of the placement can be shown now.
    virtual bool IsReady(std::string_view placementId) const = 0;
    /// Shows an advert of the placement. Listeners hear start and finish; callback (may be null) also gets the
    /// result. Showing what is not ready ends at once as Failed.
    virtual void Show(std::string_view placementId, ShowCallback callback = nullptr) = 0;
};

} // namespace sdk
