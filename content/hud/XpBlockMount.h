#pragma once
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace content {

/// Sits on each end panel of a level (victory, game over): whichever panel comes on takes the one XP block
/// (bar, texts and the triple-XP offer) that the level manager fills, so both panels show it.
class XpBlockMount : public engine::Component {
  public:
    /// The shared XP block (not owned).
    engine::Transform* block = nullptr;

    /// Hangs the block under this panel, keeping its layout.
    void OnEnable() override;
};

} // namespace content
