/*
 * Gathers the three service panels' bindings into one list and builds the panels under a canvas
 * that survives scene loads. Build returns the host it finds in the world, if there is one.
 * Otherwise it passes the services table to the console, then makes the canvas, its host component
 * and the panels, whose addresses the host keeps.
 */
#include "content/overlays/ServiceOverlaysBuilder.h"

#include "content/overlays/AchievementsScreen.h"
#include "content/overlays/AdvertScreen.h"
#include "content/overlays/LeaderboardScreen.h"
#include "content/overlays/ServicesConsole.h"
#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/services/ServicesConfig.h"
#include "game/ui/ServiceOverlays.h"
#include "sdk/Services.h"

namespace content {

std::vector<UiBinding> ServiceOverlaysBuilder::Bindings() {
    std::vector<UiBinding> all;
    // The list holds spans only; the elements they view are copied into the vector, which then
    // belongs to the caller.
    for (std::span<const UiBinding> part :
         {LeaderboardScreen::Bindings(), AchievementsScreen::Bindings(), AdvertScreen::Bindings()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

ServiceOverlays& ServiceOverlaysBuilder::Build(engine::Engine& world, const ServicesConfig& services,
                                               const UiContent& ui) {
    // One set per run: the services have a single listener, and the canvas outlives every later scene.
    if (ServiceOverlays* existing = world.FindComponent<ServiceOverlays>()) return *existing;
    // Reached only when no host was found: a repeated call ignores its services and ui arguments.
    // Without sdk services the naming is skipped, but the panels are still built.
    if (sdk::Services* sdk = sdk::Services::Find(world)) ServicesConsole::Define(*sdk, services);

    const UiKit kit(ui.theme, ui.layouts, UiArt::Of(world));
    engine::Canvas& canvas = UiKit::MakeCanvas(world, "Service Overlays", SORTING_ORDER);
    engine::GameObject& root = canvas.gameObject();
    world.DontDestroyOnLoad(root);
    ServiceOverlays& host = root.AddComponent<ServiceOverlays>();
    engine::Transform& t = root.transform();
    host.leaderboardOverlay = &LeaderboardScreen::Build(kit, t, services.leaderBoardIds);
    host.achievementsOverlay = &AchievementsScreen::Build(kit, t);
    // Last, so that an advert is drawn over a leaderboard left open.
    host.advertOverlay = &AdvertScreen::Build(kit, t);
    return host;
}

} // namespace content
