#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
} // namespace engine

namespace content {

/// The player's badge on the menus: "LVL n" for the XP level (counted from 1 for the player), and optionally
/// the XP bar and the unspent upgrade points; follows PlayerData::onDataChanged.
class XpLevelText : public engine::Component {
  public:
    /// "LVL 3" (not owned).
    engine::Text* levelText = nullptr;
    /// The XP bar, by fill amount (not owned; may be null).
    engine::Image* xpBar = nullptr;
    /// The unspent upgrade points (not owned; may be null).
    engine::Text* pointsText = nullptr;

    /// Writes the current values.
    void Redraw();

    void OnFirstFrame() override;
    void OnDestroy() override;
};

} // namespace content
