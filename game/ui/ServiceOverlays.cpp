/*
 * Gives the interface scope and the input to one overlay panel at a time. Service requests,
 * sign-outs and the per-frame poll all lead to Sync, which matches the advert panel to the
 * advertising service and passes the topmost open panel to Focus. Focus compares that panel with
 * the one it held before, and saves, moves or restores the selection when they differ. The
 * component joins the frame loop on its first frame and must leave it before it is destroyed.
 */
#include "game/ui/ServiceOverlays.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "game/services/GooglePlayManager.h"
#include "game/ui/AchievementsOverlay.h"
#include "game/ui/AdvertOverlay.h"
#include "game/ui/LeaderboardOverlay.h"
#include "sdk/GameServices.h"
#include "sdk/HouseAdvert.h"
#include "sdk/Services.h"

void ServiceOverlays::OnCreate() { Listen(); }

void ServiceOverlays::OnFirstFrame() {
    // The flag keeps the module from being added twice and lets OnDestroy remove it only if it was
    // added.
    if (inLoop) return;
    engine().AddModule(this);
    inLoop = true;
}

void ServiceOverlays::OnEnable() { GooglePlayManager::onSigningOut.Subscribe<&ServiceOverlays::OnSigningOut>(this); }

void ServiceOverlays::OnDisable() {
    GooglePlayManager::onSigningOut.Unsubscribe<&ServiceOverlays::OnSigningOut>(this);
    // Null is passed directly, without asking top(), so the input is released even if a panel is
    // still open. Once enabled again, the next poll finds that panel and takes the input back.
    Focus(nullptr);
}

void ServiceOverlays::OnDestroy() {
    if (inLoop) engine().RemoveModule(this);
    inLoop = false;
    // Only the services still known to be ours are told; replaced ones are gone.
    if (sdk::Services* services = sdk::Services::Find(engine()); services && &services->gameServices() == listening)
        listening->SetOverlayListener(nullptr);
    listening = nullptr;
}

void ServiceOverlays::Listen() {
    sdk::Services* services = sdk::Services::Find(engine());
    sdk::GameServices* current = services ? &services->gameServices() : nullptr;
    // The poll calls this every frame; the comparison makes it a no-op until the services object
    // is a different one.
    if (current == listening) return;
    // Stored before the null check, so services that disappear are forgotten and get a listener
    // again when they return.
    listening = current;
    if (!current) return;
    // The callback holds only a weak pointer: a captured shared_ptr would keep the counter alive
    // itself, and the expiry test that guards the use of this could never fail.
    current->SetOverlayListener([this, weak = std::weak_ptr<int>(alive)](const sdk::OverlayRequest& request) {
        if (!weak.expired()) Show(request);
    });
}

// The other screen is closed first because top() ranks achievements above leaderboards: left open,
// the achievements would keep the focus when a board is requested.
void ServiceOverlays::Show(const sdk::OverlayRequest& request) {
    switch (request.kind) {
    case sdk::OverlayRequest::Kind::Leaderboard:
        if (achievementsOverlay) achievementsOverlay->Close();
        if (leaderboardOverlay) leaderboardOverlay->ShowBoard(request.leaderboardId);
        break;
    case sdk::OverlayRequest::Kind::AllLeaderboards:
        if (achievementsOverlay) achievementsOverlay->Close();
        if (leaderboardOverlay) leaderboardOverlay->ShowAllBoards();
        break;
    case sdk::OverlayRequest::Kind::Achievements:
        if (leaderboardOverlay) leaderboardOverlay->Close();
        if (achievementsOverlay) achievementsOverlay->Show();
        break;
    }
    Sync();
}

void ServiceOverlays::CloseScreens() {
    if (leaderboardOverlay) leaderboardOverlay->Close();
    if (achievementsOverlay) achievementsOverlay->Close();
    Sync();
}

void ServiceOverlays::OnSigningOut() { CloseScreens(); }

engine::GameObject* ServiceOverlays::top() const {
    if (!isActiveAndEnabled()) return nullptr;
    // Back() tests the overlays in this same order. The two must agree, or the back key would act
    // on a panel other than the focused one.
    if (advertOverlay && advertOverlay->isOpen()) return &advertOverlay->gameObject();
    if (achievementsOverlay && achievementsOverlay->isOpen()) return &achievementsOverlay->gameObject();
    if (leaderboardOverlay && leaderboardOverlay->view() != LeaderboardOverlay::View::Closed)
        return &leaderboardOverlay->gameObject();
    return nullptr;
}

engine::Selectable* ServiceOverlays::DefaultSelection(const engine::GameObject* panel) const {
    if (advertOverlay && panel == &advertOverlay->gameObject()) return advertOverlay->DefaultSelection();
    if (achievementsOverlay && panel == &achievementsOverlay->gameObject())
        return achievementsOverlay->DefaultSelection();
    if (leaderboardOverlay && panel == &leaderboardOverlay->gameObject()) return leaderboardOverlay->DefaultSelection();
    return nullptr;
}

void ServiceOverlays::PollInput(engine::Engine& world) {
    if (!isActiveAndEnabled()) return;
    Listen();
    // Brings focused up to date before the key is read; the second call below moves the focus in
    // the same step when Back() has closed something.
    Sync();
    if (!focused) return;
    engine::InputModule* input = world.GetModule<engine::InputModule>();
    if (!input || !input->GetBackKeyDown()) return;
    // The press belongs to the overlay even in the frame it came up (when it does nothing with it).
    input->ConsumeBackKey();
    if (world.frameCount() != focusedFrame) Back();
    Sync();
}

void ServiceOverlays::Back() {
    if (advertOverlay && advertOverlay->isOpen())
        advertOverlay->Skip();
    else if (achievementsOverlay && achievementsOverlay->isOpen())
        achievementsOverlay->Close();
    else if (leaderboardOverlay && leaderboardOverlay->view() != LeaderboardOverlay::View::Closed)
        leaderboardOverlay->Back();
}

void ServiceOverlays::Sync() {
    if (advertOverlay) {
        const sdk::HouseAdvert* advert = AdvertOverlay::HouseAdvertOf(engine());
        // A missing house advert counts as not showing, so an advert panel left open is closed as
        // well.
        const bool showing = advert && advert->isShowing();
        if (showing && !advertOverlay->isOpen())
            advertOverlay->Show();
        else if (!showing && advertOverlay->isOpen())
            advertOverlay->Close();
    }
    Focus(top());
}

void ServiceOverlays::Focus(engine::GameObject* panel) {
    engine::Engine& world = engine();
    // Compares with the panel of the previous call, which is why focused is not overwritten until
    // the end.
    const bool changed = panel != focused;
    engine::UiModule* ui = world.GetModule<engine::UiModule>();
    if (changed && ui) {
        engine::EventSystem& events = ui->eventSystem();
        // Saved only on the step from no overlay to one. If an advert comes up over a leaderboard,
        // the game's own selection stays saved and is not replaced by a leaderboard element.
        if (!focused && panel) {
            engine::GameObject* selected = events.currentSelectedGameObject();
            engine::Selectable* first = events.firstSelected();
            // An id of 0 stands for no selection, and the restore below then sets null.
            savedSelection = selected ? selected->instanceId() : 0;
            savedFirst = first ? first->gameObject().instanceId() : 0;
            savedByNavigation = events.selectedByNavigation();
        }
        if (panel) {
            events.SetScope(panel);
            events.SetFirstSelected(DefaultSelection(panel));
            // Read before the selection is cleared, so that it describes the selection being left.
            const bool keyed = events.selectedByNavigation();
            events.SetSelectedGameObject(nullptr);
            // A player on keys or the gamepad finds the overlay's first element selected.
            if (keyed || savedByNavigation) events.SelectNext();
        } else {
            // The scope is lifted first, because the elements being restored lie outside the
            // overlay's panel.
            events.SetScope(nullptr);
            engine::GameObject* first = savedFirst ? world.FindById(savedFirst) : nullptr;
            events.SetFirstSelected(first ? first->GetComponent<engine::Selectable>() : nullptr);
            events.SetSelectedGameObject(savedSelection ? world.FindById(savedSelection) : nullptr);
            savedSelection = savedFirst = 0;
        }
    }
    if (panel && ui) {
        // The overlay's own pages change (the list of boards, one board): keys follow to the new page.
        engine::EventSystem& events = ui->eventSystem();
        engine::Selectable* first = DefaultSelection(panel);
        if (events.firstSelected() != first) events.SetFirstSelected(first);
        const engine::Selectable* current = events.currentSelectable();
        // Only a selection made by keys is moved, and only when it is disabled or out of scope;
        // one made by pointer is left alone.
        if (current && events.selectedByNavigation() && (!current->IsInteractable() || !events.InScope(*current)))
            events.SelectNext();
    }
    engine::InputModule* input = world.GetModule<engine::InputModule>();
    // Like the saved selection, the frame number is taken only when the first overlay comes up. A
    // change from one overlay to another keeps the old number, so the back key acts on the new one
    // at once.
    if (changed && panel && !focused) {
        focusedFrame = world.frameCount();
        // Requests arrive after the frame loop's own input step; a press of this frame is the overlay's too.
        if (input) input->ConsumeBackKey();
    }
    focused = panel;
    // Held every frame an overlay is up, in case something else lifted it meanwhile.
    if (input && (changed || panel)) input->SetGameInputBlocked(panel != nullptr);
}
