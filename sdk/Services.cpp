/*
 * Assembles the online services of a world and drives them. A usable server address selects
 * networked game services and analytics that share one connection; otherwise both run locally, and
 * social network and adverts start out local either way. Next to each owning pointer stand typed
 * pointers to the concrete backend, null when another kind is installed, and faults, links and
 * pumping go through these. Each poll delivers the answers that are due, while Settle does the
 * same in a loop with a deadline, so that outstanding server work can finish.
 */
#include "sdk/Services.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "sdk/LogText.h"
#include "sdk/NetworkAnalytics.h"
#include "sdk/NetworkGameServices.h"
#include "sdk/ServerConnection.h"

namespace sdk {

namespace {

// The first address given: the program's own configuration, then the command line, then the settings.
std::string ChooseServicesUrl(engine::Engine& world, const std::string& configured) {
    // The launch option counts as soon as it is present: whatever value it has is used, and the
    // settings are not consulted.
    if (!configured.empty()) return configured;
    if (engine::RunInfo::HasOption(Services::SERVICES_URL_OPTION))
        return engine::RunInfo::Option(Services::SERVICES_URL_OPTION);
    return world.settings().GetString(Services::SERVICES_URL_KEY);
}

} // namespace

// The parameter is moved from, so database_ must read the name from config_. Members are
// initialized in the order of their declaration, which means that config_ has to be declared
// before database_.
Services::Services(engine::Engine& world, Config config)
    : world_(world), config_(std::move(config)), database_(world.dataDir() / config_.databaseName) {
    servicesUrl_ = ChooseServicesUrl(world, config_.servicesUrl);
    std::string reason;
    if (!servicesUrl_.empty() && !HttpClient::ValidBaseUrl(servicesUrl_, &reason)) {
        engine::LogError("Services URL " + LogText(servicesUrl_) + " cannot be used (" + reason +
                         "); the game services stay on this machine");
        // Clearing the address sends an unusable one down the local branch below; the error is
        // logged and start-up continues.
        servicesUrl_.clear();
    }
    if (servicesUrl_.empty()) {
        auto game = std::make_unique<LocalGameServices>(world, database_, config_.gameServices);
        auto analytics = std::make_unique<LocalAnalytics>(world, world.dataDir() / config_.analyticsFileName);
        // The typed pointers are taken before the move, which leaves the local unique_ptr empty.
        // They own nothing.
        localGameServices_ = game.get();
        localAnalytics_ = analytics.get();
        gameServices_ = std::move(game);
        analytics_ = std::move(analytics);
    } else {
        ServerConnection::Options link;
        link.baseUrl = servicesUrl_;
        link.accountFile = world.dataDir() / config_.accountFileName;
        link.outboxFile = world.dataDir() / config_.queueFileName;
        link.playerName = config_.gameServices.playerName;
        link.timeouts = config_.timeouts;
        link.retryMinSeconds = config_.retryMinSeconds;
        link.retryMaxSeconds = config_.retryMaxSeconds;
        // Created before the two backends, because both are built on a reference to it.
        connection_ = std::make_unique<ServerConnection>(world, std::move(link));
        auto game = std::make_unique<NetworkGameServices>(world, *connection_);
        auto analytics = std::make_unique<NetworkAnalytics>(world, *connection_, world.dataDir());
        networkGameServices_ = game.get();
        networkAnalytics_ = analytics.get();
        gameServices_ = std::move(game);
        analytics_ = std::move(analytics);
        engine::Log("Game services: using the server at " + LogText(servicesUrl_));
    }
    auto social = std::make_unique<LocalSocialNetwork>(world, database_, config_.social);
    auto adverts = std::make_unique<LocalAdverts>(world, config_.adverts);
    localSocial_ = social.get();
    localAdverts_ = adverts.get();
    social_ = std::move(social);
    adverts_ = std::move(adverts);

    ServiceFaults faults;
    struct Source {
        const char* name;
        std::string text;
    };
    const Source sources[] = {
        {"settings", world.settings().GetString(ServiceFaults::SETTINGS_KEY)},
        {"launch option", engine::RunInfo::Option(ServiceFaults::LAUNCH_OPTION)},
        {"configuration", config_.faults},
    };
    // All sources work on the same faults object, so a later one wins: "cloud=late" in the
    // settings is undone by "cloud=ok" as launch option. An error ends its own source only; the
    // next is still applied.
    for (const Source& s : sources) {
        const std::string error = faults.Apply(s.text);
        if (!error.empty()) engine::LogError(std::string("Service faults (") + s.name + "): " + error);
    }
    // Has to follow the creation of the backends, since it hands each local one its share.
    SetFaults(faults);

    // Needs the analytics backend to exist, as that is what receives the link.
    if (engine::RunInfo::HasOption("link")) ReceiveLink(engine::RunInfo::Option("link"));
    // Registration comes last, so an exception earlier in the constructor leaves no pointer to a
    // half-built object in the world.
    world_.AddModule(this);
}

Services::Services(engine::Engine& world) : Services(world, Config()) {}

// Runs before the members are destroyed, so the module is deregistered while it is still whole.
Services::~Services() { world_.RemoveModule(this); }

Services* Services::Find(engine::Engine& world) { return world.GetModule<Services>(); }

// For callers that cannot do without the services; Find is the variant whose result may be null.
Services& Services::Get(engine::Engine& world) {
    Services* s = Find(world);
    if (!s) throw std::runtime_error("No online services in this world");
    return *s;
}

// A null argument keeps the present backend. Both typed pointers are worked out anew before the
// old backend is destroyed, so neither is left pointing at it; for a type that is neither local
// nor networked both become null, and faults and pumping pass it by.
void Services::SetGameServices(std::unique_ptr<GameServices> services) {
    if (!services) return;
    localGameServices_ = dynamic_cast<LocalGameServices*>(services.get());
    networkGameServices_ = dynamic_cast<NetworkGameServices*>(services.get());
    gameServices_ = std::move(services);
}

void Services::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    if (!analytics) return;
    localAnalytics_ = dynamic_cast<LocalAnalytics*>(analytics.get());
    networkAnalytics_ = dynamic_cast<NetworkAnalytics*>(analytics.get());
    analytics_ = std::move(analytics);
}

void Services::SetSocial(std::unique_ptr<SocialNetwork> social) {
    if (!social) return;
    localSocial_ = dynamic_cast<LocalSocialNetwork*>(social.get());
    social_ = std::move(social);
}

void Services::SetAdverts(std::unique_ptr<Adverts> adverts) {
    if (!adverts) return;
    localAdverts_ = dynamic_cast<LocalAdverts*>(adverts.get());
    adverts_ = std::move(adverts);
}

void Services::SetFaults(const ServiceFaults& faults) {
    // Keeps a copy, from which ApplyFaults starts when it adds more items.
    faults_ = faults;
    if (localGameServices_) localGameServices_->SetFaults(faults_.gameServices);
    if (localAnalytics_) localAnalytics_->SetFaults(faults_.analytics);
    if (localSocial_) localSocial_->SetFaults(faults_.social);
    if (localAdverts_) localAdverts_->SetFaults(faults_.adverts);
}

std::string Services::ApplyFaults(std::string_view text) {
    ServiceFaults faults = faults_;
    std::string error = faults.Apply(text);
    // Runs even after an error, so the items before the bad one take effect: "ads=fail,ads=x"
    // returns a message and still makes adverts fail.
    SetFaults(faults);
    return error;
}

// Without a local or networked analytics backend the link is dropped.
void Services::ReceiveLink(std::string_view url) {
    if (localAnalytics_) localAnalytics_->ReceiveLink(url);
    if (networkAnalytics_) networkAnalytics_->ReceiveLink(url);
}

void Services::SetOpenUrl(LocalSocialNetwork::OpenUrl hook) {
    if (localSocial_) localSocial_->SetOpenUrl(std::move(hook));
}

void Services::PollInput(engine::Engine& world) {
    // Answers are delivered before the adverts advance, so an advert sees their effects in the
    // same poll.
    PumpAnswers(world.realtimeSinceStartup());
    if (localAdverts_) localAdverts_->Update(world.unscaledDeltaTime());
}

// Blocks the calling thread until the work is done or the time is up. Without a connection there
// is nothing to wait for and it returns at once.
void Services::Settle() {
    if (!connection_) return;
    using Clock = std::chrono::steady_clock;
    // One fixed end for all passes: with 3 seconds allowed and 1 spent in the first wait, the
    // second gets about 2. The steady clock keeps changes of the system time out of this.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(connection_->options().closeSeconds));
    engine::TaskQueue& tasks = world_.mainThreadTasks();
    for (;;) {
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        // The order matters: finished jobs leave answers, pumping delivers them, and the task
        // queue then runs what they posted. The value in done is older than these last two steps,
        // which is why the exit test asks again with a wait of 0.0.
        const bool done = connection_->WaitForJobs(left);
        PumpAnswers(world_.realtimeSinceStartup());
        tasks.RunAll();
        // An answer may have handed over more work (a save that follows a load): that gets the time left too.
        if ((done && tasks.pending() == 0 && connection_->WaitForJobs(0.0)) || Clock::now() >= end) return;
    }
}

// Gives each scheduler the same time, so answers due at one moment are judged alike. A new backend
// type needs its own line here, or its scheduler is not pumped by this class.
void Services::PumpAnswers(double now) {
    if (localGameServices_) localGameServices_->scheduler().Pump(now);
    if (localAnalytics_) localAnalytics_->scheduler().Pump(now);
    if (networkGameServices_) networkGameServices_->scheduler().Pump(now);
    if (networkAnalytics_) networkAnalytics_->scheduler().Pump(now);
    if (connection_) connection_->scheduler().Pump(now);
    if (localSocial_) localSocial_->scheduler().Pump(now);
    if (localAdverts_) localAdverts_->scheduler().Pump(now);
}

} // namespace sdk
