/*
 * Builds the four local backends of a world, sets their faults and drives them once per PollInput
 * call. Each backend is held twice: by an owning interface pointer that the game uses, and by a
 * raw pointer to the local class for faults, links and schedulers. The setters keep the two in
 * step, and a null raw pointer means that a replacement without those extras is in place.
 */
#include "sdk/Services.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"

namespace sdk {

// database_ is built from config_, which works because config_ is declared before it in the class.
Services::Services(engine::Engine& world, Config config)
    : world_(world), config_(std::move(config)), database_(world.dataDir() / config_.databaseName) {
    auto game = std::make_unique<LocalGameServices>(world, database_, config_.gameServices);
    auto analytics = std::make_unique<LocalAnalytics>(world, world.dataDir() / config_.analyticsFileName);
    auto social = std::make_unique<LocalSocialNetwork>(world, database_, config_.social);
    auto adverts = std::make_unique<LocalAdverts>(world, config_.adverts);
    // The raw pointers are taken before ownership moves on; they stay valid because the objects
    // themselves do not move.
    localGameServices_ = game.get();
    localAnalytics_ = analytics.get();
    localSocial_ = social.get();
    localAdverts_ = adverts.get();
    gameServices_ = std::move(game);
    analytics_ = std::move(analytics);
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
    for (const Source& s : sources) {
        // The sources build on one fault set, so the configuration can override the launch option,
        // and that the settings. A bad item ends its own source; the next source is still applied.
        const std::string error = faults.Apply(s.text);
        if (!error.empty()) engine::LogError(std::string("Service faults (") + s.name + "): " + error);
    }
    SetFaults(faults);

    // Comes after the backends exist and have their faults, since the link is passed to the local
    // analytics.
    if (engine::RunInfo::HasOption("link")) ReceiveLink(engine::RunInfo::Option("link"));
    // Joins the world last, when the object is fully set up.
    world_.AddModule(this);
}

Services::Services(engine::Engine& world) : Services(world, Config()) {}

// Leaves the world while the members are still alive. They are then destroyed in reverse order, so
// the backends go before the database_ that two of them were given.
Services::~Services() { world_.RemoveModule(this); }

Services* Services::Find(engine::Engine& world) { return world.GetModule<Services>(); }

Services& Services::Get(engine::Engine& world) {
    Services* s = Find(world);
    if (!s) throw std::runtime_error("No online services in this world");
    return *s;
}

// Null is ignored, so gameServices() has an object to return. The cast gives null for anything but
// the local class, and it must come before the move empties the argument; the other three setters
// work alike.
void Services::SetGameServices(std::unique_ptr<GameServices> services) {
    if (!services) return;
    localGameServices_ = dynamic_cast<LocalGameServices*>(services.get());
    gameServices_ = std::move(services);
}

void Services::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    if (!analytics) return;
    localAnalytics_ = dynamic_cast<LocalAnalytics*>(analytics.get());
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
    faults_ = faults;
    if (localGameServices_) localGameServices_->SetFaults(faults_.gameServices);
    if (localAnalytics_) localAnalytics_->SetFaults(faults_.analytics);
    if (localSocial_) localSocial_->SetFaults(faults_.social);
    if (localAdverts_) localAdverts_->SetFaults(faults_.adverts);
}

std::string Services::ApplyFaults(std::string_view text) {
    ServiceFaults faults = faults_;
    std::string error = faults.Apply(text);
    // Runs even after a parse error, so the items before the bad one take effect.
    SetFaults(faults);
    return error;
}

// The link is dropped when the analytics are not the local ones.
void Services::ReceiveLink(std::string_view url) {
    if (localAnalytics_) localAnalytics_->ReceiveLink(url);
}

void Services::SetOpenUrl(LocalSocialNetwork::OpenUrl hook) {
    if (localSocial_) localSocial_->SetOpenUrl(std::move(hook));
}

void Services::PollInput(engine::Engine& world) {
    // One clock reading serves all the schedulers, so they release answers against the same
    // moment.
    const double now = world.realtimeSinceStartup();
    if (localGameServices_) localGameServices_->scheduler().Pump(now);
    if (localAnalytics_) localAnalytics_->scheduler().Pump(now);
    if (localSocial_) localSocial_->scheduler().Pump(now);
    if (localAdverts_) {
        // Due answers are released before the advert's time advances by this frame.
        localAdverts_->scheduler().Pump(now);
        localAdverts_->Update(world.unscaledDeltaTime());
    }
}

} // namespace sdk
