#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace content {

/// Keeps a screen's back-key handler quiet while a modal panel (the rating prompt) is up over the screen, so
/// that one press closes only the panel. Decided each late step, for the next frame.
class ModalGuard : public engine::Component {
  public:
    /// The handler switched off while a modal shows (not owned).
    engine::Component* guarded = nullptr;
    /// The modal panels (not owned).
    std::vector<engine::GameObject*> modals;

    void OnFirstFrame() override;
    void OnLateStep() override;
};

} // namespace content
