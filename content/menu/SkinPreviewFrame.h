#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace content {

/// Marks the skin tile the menu robot wears (PlayerData's previewed skin) with a frame; follows
/// PlayerData::onDataChanged.
class SkinPreviewFrame : public engine::Component {
  public:
    /// One frame per texture id (not owned).
    std::vector<engine::GameObject*> frames;

    /// Shows the previewed skin's frame only.
    void Redraw();

    void OnFirstFrame() override;
    void OnDestroy() override;
};

} // namespace content
