#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "game/shell/LoadingScreen.h"

/// The game-wide manager pattern, shared by GameManager, AudioManager, PlayerData and the four service managers.
///
/// T derives from GameWideManager<T> and has a private `void Initialize()` (with `friend class
/// GameWideManager<T>`). On creation the manager subscribes Initialize to LoadingScreen::onInitialize; when the
/// loading screen raises it, Initialize runs, in subscription order:
///
///     if (!ClaimInstance()) return;   // already initialised: nothing; else claim `instance` (a duplicate
///                                     // destroys its own object) and survive scene loads
///     ... the manager's own set-up, then its AddProgress report ...
///     FinishInitialize();             // set isInitialized, unsubscribe from onInitialize
///
/// From then on other code reaches the manager only through the static `instance`.
template <class T>
class GameWideManager : public engine::Component {
public:
    /// The one manager of this kind; null until start-up has claimed it.
    static inline T* instance = nullptr;

    /// Subscribes Initialize to the start-up event.
    void OnCreate() override { SubscribeInitialize(); }
    /// Leaves the start-up event (a duplicate returns from Initialize before unsubscribing, and a dead object
    /// must never stay in the static list) and gives up `instance`.
    void OnDestroy() override {
        UnsubscribeInitialize();
        ReleaseInstance();
    }

protected:
    /// True once a manager of this kind finished its initialisation.
    static inline bool isInitialized = false;

    void SubscribeInitialize() {
        (void)&reset_; // makes sure the reset of this kind's statics exists
        LoadingScreen::onInitialize.Subscribe<&GameWideManager::RunInitialize>(this);
    }
    void UnsubscribeInitialize() { LoadingScreen::onInitialize.Unsubscribe<&GameWideManager::RunInitialize>(this); }

    /// Steps 1 to 3 of the pattern. False when this kind is already initialised (do nothing else); otherwise
    /// claims `instance` when it is empty, destroys this object when another holds it (at the end of the frame;
    /// the remaining steps still run), and marks the object to survive scene loads.
    bool ClaimInstance() {
        if (isInitialized) return false;
        T* self = static_cast<T*>(this);
        if (!instance)
            instance = self;
        else if (instance != self)
            engine().Destroy(gameObject());
        engine().DontDestroyOnLoad(gameObject());
        return true;
    }
    /// Steps 6 and 7: this kind is initialised; Initialize leaves the start-up event.
    void FinishInitialize() {
        isInitialized = true;
        UnsubscribeInitialize();
    }
    /// Empties `instance` when it is this manager.
    void ReleaseInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }

private:
    void RunInitialize() { static_cast<T*>(this)->Initialize(); }

    static inline engine::StaticReset reset_{[] {
        instance = nullptr;
        isInitialized = false;
    }};
};
