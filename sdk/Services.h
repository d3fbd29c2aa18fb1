#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineModule.h"
#include "sdk/Adverts.h"
#include "sdk/Analytics.h"
#include "sdk/GameServices.h"
#include "sdk/HttpClient.h"
#include "sdk/LocalAdverts.h"
#include "sdk/LocalAnalytics.h"
#include "sdk/LocalDatabase.h"
#include "sdk/LocalGameServices.h"
#include "sdk/LocalSocialNetwork.h"
#include "sdk/ServiceFaults.h"
#include "sdk/SocialNetwork.h"

namespace engine {
class Engine;
}

namespace sdk {

class NetworkAnalytics;
class NetworkGameServices;
class ServerConnection;

/// The online services of one world: game services, analytics, social network and adverts, each the local
/// backend unless replaced (tests may put in doubles). Given the address of a game-services server, the game
/// services and the analytics are the networked backends instead, sharing one connection to that server.
///
/// It plugs itself into the world's frame loop, where it releases delayed answers and counts the house advert
/// down at the start of each frame, so that every answer reaches the game through the main-thread task queue
/// in that same frame. Make it after the world and destroy it before. Managers find it with Find or Get.
class Services final : public engine::EngineModule {
  public:
    /// Files, tuning and faults of the local backends.
    struct Config {
        /// The local service store, in the data folder.
        std::string databaseName = "services.sqlite";
        /// The analytics events file, in the data folder.
        std::string analyticsFileName = "analytics.jsonl";
        /// Fault items (see ServiceFaults) applied after the settings key and the launch option.
        std::string faults;
        LocalGameServices::Options gameServices;
        LocalSocialNetwork::Options social;
        LocalAdverts::Options adverts;
        /// The game-services server's address (see HttpClient::ValidBaseUrl). Empty: the launch option
        /// "services-url", else the settings key "Services URL"; empty everywhere: the local backends.
        std::string servicesUrl;
        /// The device account and the queue of writes waiting for the server, in the data folder.
        std::string accountFileName = "services-account.json";
        std::string queueFileName = "services-queue.json";
        /// Time-outs of each request to the server.
        HttpClient::Timeouts timeouts;
        /// Pauses between attempts at queued writes while the server is away. [seconds > 0]
        double retryMinSeconds = 1.0;
        double retryMaxSeconds = 15.0;
    };

    /// Settings-store key holding the game-services server's address.
    static constexpr std::string_view SERVICES_URL_KEY = "Services URL";
    /// Launch option (engine::RunInfo) holding the game-services server's address.
    static constexpr std::string_view SERVICES_URL_OPTION = "services-url";

    /// Makes the backends for world and adds itself to its frame loop. Faults come from the settings key
    /// "Service Faults", then the launch option "services", then config.faults (they shape the local backends
    /// only); the launch option "link" is received as a dynamic link. An address that cannot be used is logged
    /// as an error and the local backends are used.
    Services(engine::Engine& world, Config config);
    /// Local backends with the default configuration.
    explicit Services(engine::Engine& world);
    /// Leaves the frame loop; answers not yet delivered are dropped.
    ~Services() override;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The services of world, or null when it has none.
    static Services* Find(engine::Engine& world);
    /// The services of world; throws std::runtime_error when it has none.
    static Services& Get(engine::Engine& world);

    GameServices& gameServices() { return *gameServices_; }
    Analytics& analytics() { return *analytics_; }
    SocialNetwork& social() { return *social_; }
    Adverts& adverts() { return *adverts_; }

    /// The local backends (null once replaced).
    LocalGameServices* localGameServices() { return localGameServices_; }
    LocalAnalytics* localAnalytics() { return localAnalytics_; }
    LocalSocialNetwork* localSocial() { return localSocial_; }
    LocalAdverts* localAdverts() { return localAdverts_; }
    /// The networked backends (null when local or replaced) and their connection (null when local).
    NetworkGameServices* networkGameServices() { return networkGameServices_; }
    NetworkAnalytics* networkAnalytics() { return networkAnalytics_; }
    ServerConnection* connection() { return connection_.get(); }
    /// The game-services server in use (empty: the local backends).
    const std::string& servicesUrl() const { return servicesUrl_; }
    /// The local service store.
    LocalDatabase& database() { return database_; }

    /// Replaces the game services (the local backend and its pending answers go away).
    void SetGameServices(std::unique_ptr<GameServices> services);
    /// Replaces the analytics.
    void SetAnalytics(std::unique_ptr<Analytics> analytics);
    /// Replaces the social network.
    void SetSocial(std::unique_ptr<SocialNetwork> social);
    /// Replaces the adverts.
    void SetAdverts(std::unique_ptr<Adverts> adverts);

    /// The faults in force.
    const ServiceFaults& faults() const { return faults_; }
    /// Puts faults in force for every local backend.
    void SetFaults(const ServiceFaults& faults);
    /// Applies fault items on top of the ones in force; returns the parse error (empty when none).
    std::string ApplyFaults(std::string_view text);
    /// A dynamic link arriving (the program's --link); goes to the analytics.
    void ReceiveLink(std::string_view url);
    /// How links are opened outside the game (the platform's hook); by default they are logged.
    void SetOpenUrl(LocalSocialNetwork::OpenUrl hook);

    /// Releases delayed answers and counts the house advert down.
    void PollInput(engine::Engine& world) override;

    /// At quit, after the quit handlers: gives what was already handed to the server (the quit's cloud save, a
    /// run's score) up to the connection's close time to be answered, and delivers the answers, so the game hears
    /// back from its last writes before it goes. Main thread; does nothing with the local backends.
    void Settle();

  private:
    // Releases the delayed answers due at real time now.
    void PumpAnswers(double now);

    engine::Engine& world_;
    Config config_;
    ServiceFaults faults_;
    LocalDatabase database_;
    std::string servicesUrl_;
    // Made before the backends that send through it and destroyed after them.
    std::unique_ptr<ServerConnection> connection_;
    std::unique_ptr<GameServices> gameServices_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<SocialNetwork> social_;
    std::unique_ptr<Adverts> adverts_;
    LocalGameServices* localGameServices_ = nullptr;
    LocalAnalytics* localAnalytics_ = nullptr;
    LocalSocialNetwork* localSocial_ = nullptr;
    LocalAdverts* localAdverts_ = nullptr;
    NetworkGameServices* networkGameServices_ = nullptr;
    NetworkAnalytics* networkAnalytics_ = nullptr;
};

} // namespace sdk
