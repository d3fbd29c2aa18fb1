#pragma once
#include <vector>

#include "content/ui/UiBinding.h"

namespace engine {
class Engine;
}
struct ServicesConfig;
class ServiceOverlays;

namespace content {

struct UiContent;

/// The overlays of the online services: one top canvas, kept across scene loads, holding the leaderboard,
/// achievements and house-advert panels under a ServiceOverlays host. The start-up scene builds it once.
class ServiceOverlaysBuilder {
  public:
    /// Canvas sorting order: above every scene's interface and the loading screen.
    static constexpr int SORTING_ORDER = 100;

    /// The elements of the three panels' layouts that their code binds to.
    static std::vector<UiBinding> Bindings();
    /// Builds the canvas and its overlays from the interface's layouts, and names the leaderboards and
    /// achievements for the local game services (when the world has them). A world that has them already keeps
    /// the ones it has.
    static ServiceOverlays& Build(engine::Engine& world, const ServicesConfig& services, const UiContent& ui);
};

} // namespace content
