#include "content/overlays/ServiceOverlaysBuilder.h"

#include "content/overlays/AchievementsScreen.h"
#include "content/overlays/AdvertScreen.h"
#include "content/overlays/LeaderboardScreen.h"
#include "content/overlays/OverlayWidgets.h"
#include "content/overlays/ServicesConsole.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/services/ServicesConfig.h"
#include "game/ui/ServiceOverlays.h"
#include "sdk/Services.h"

namespace content {

ServiceOverlays& ServiceOverlaysBuilder::Build(engine::Engine& world, const ServicesConfig& services) {
    // One set per run: the services have a single listener, and the canvas outlives every later scene.
    if (ServiceOverlays* existing = world.FindComponent<ServiceOverlays>()) return *existing;
    if (sdk::Services* sdk = sdk::Services::Find(world)) ServicesConsole::Define(*sdk, services);

    engine::Canvas& canvas = OverlayWidgets::Canvas(world, "Service Overlays", SORTING_ORDER);
    engine::GameObject& root = canvas.gameObject();
    world.DontDestroyOnLoad(root);
    ServiceOverlays& host = root.AddComponent<ServiceOverlays>();
    engine::Transform& t = root.transform();
    host.leaderboardOverlay = &LeaderboardScreen::Build(t, services.leaderBoardIds);
    host.achievementsOverlay = &AchievementsScreen::Build(t);
    // Last, so that an advert is drawn over a leaderboard left open.
    host.advertOverlay = &AdvertScreen::Build(t);
    return host;
}

} // namespace content
