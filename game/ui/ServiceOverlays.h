#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"

namespace engine {
class GameObject;
class Selectable;
} // namespace engine
namespace sdk {
class GameServices;
struct OverlayRequest;
} // namespace sdk
class AchievementsOverlay;
class AdvertOverlay;
class LeaderboardOverlay;

/// The screens the local online services draw over the game: the leaderboards and the achievements when the
/// game services are asked to show them (it is their overlay listener), and the house advert while the
/// advertising service shows one. It sits on a top canvas that survives scene loads.
///
/// While one of them is up it owns the input: keys and the gamepad move only among its elements, the named
/// game axes and buttons read nothing, the back key goes to it alone (the advert skips, a board opened from
/// the list goes back to the list, anything else closes) and the full-screen panel takes every pointer. It
/// does this in the frame loop right after the devices were read, before any component's frame step, so one
/// press of the back key closes only the overlay. A player who signs out sees the leaderboards and
/// achievements close.
class ServiceOverlays : public engine::Component, public engine::EngineModule {
  public:
    /// The overlays (scene data; each on its own panel under this object, the advert's drawn last).
    LeaderboardOverlay* leaderboardOverlay = nullptr;
    AchievementsOverlay* achievementsOverlay = nullptr;
    AdvertOverlay* advertOverlay = nullptr;

    /// Shows the screen the game services were asked for (over the other one, which closes).
    void Show(const sdk::OverlayRequest& request);
    /// Closes the leaderboards and the achievements (an advert runs on to its end).
    void CloseScreens();
    /// The panel on top, or null when none is up.
    engine::GameObject* top() const;
    /// True while an overlay is up.
    bool isOpen() const { return top() != nullptr; }

    /// Becomes the game services' overlay listener.
    void OnCreate() override;
    /// Joins the frame loop (outside the loop's own iteration, so never while it runs).
    void OnFirstFrame() override;
    /// Follows sign-outs.
    void OnEnable() override;
    /// Gives the input back.
    void OnDisable() override;
    /// Leaves the frame loop and the game services.
    void OnDestroy() override;
    /// Listens to replaced game services, follows the advert, takes the back key and keeps the input.
    void PollInput(engine::Engine& world) override;

  private:
    void Listen();
    void Sync();
    void Focus(engine::GameObject* panel);
    void Back();
    void OnSigningOut();
    engine::Selectable* DefaultSelection(const engine::GameObject* panel) const;

    sdk::GameServices* listening = nullptr;
    bool inLoop = false;
    engine::GameObject* focused = nullptr;
    long long focusedFrame = -1;
    // The selection before the first overlay came up, by object id (it may be gone when the overlay closes).
    std::uint64_t savedSelection = 0;
    std::uint64_t savedFirst = 0;
    bool savedByNavigation = false;
    // Requests from the services check it, so that none reaches a destroyed host.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
