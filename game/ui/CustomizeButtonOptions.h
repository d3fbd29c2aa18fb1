#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/PlayerData.h"
#include "game/ui/FontMaterial.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

/// The customisation screen itself: the health steps and their upgrade button, the XP bar, the upgrade points
/// and the back button (which returns the menu robot to the equipped choices). Redraws on
/// PlayerData::onDataChanged; binds its buttons on the first frame.
class CustomizeButtonOptions : public engine::Component {
  public:
    /// Buys a health step (not owned).
    engine::Button* healthUpgradeButton = nullptr;
    /// One cell per health step (not owned).
    std::vector<engine::Text*> healthValueTexts;
    /// Owned and current steps.
    FontMaterial mainTextMaterial;
    /// Steps still to buy.
    FontMaterial altTextMaterial;
    /// The XP level text; this screen does not write it (not owned).
    engine::Text* xpLevelText = nullptr;
    /// Current XP and XP cap, "40 | 110" (not owned).
    engine::Text* xpText = nullptr;
    /// "Available: " and the upgrade points (not owned).
    engine::Text* upgradesAvailableText = nullptr;
    /// The XP bar, by fill amount (not owned).
    engine::Image* xpBar = nullptr;
    /// Leaves the screen (not owned).
    engine::Button* backButton = nullptr;
    /// Result panel and its text (not owned).
    engine::GameObject* upgradeResponsePanel = nullptr;
    engine::Text* upgradeResponsePanelText = nullptr;

    /// Buys a health step and shows the result.
    void TryUpgradeHealth();
    /// Returns the preview values (menu robot) to the equipped weapons and skin.
    void ResetPlayerDataTempValues();
    /// Redraws the health row, the XP bar and the upgrade points.
    void UpdateUI();

    /// Binds the buttons, redraws, then follows onDataChanged.
    void OnFirstFrame() override;
    /// Leaving the screen ends the notice's routine; the notice goes with it instead of waiting there.
    void OnDisable() override;
    /// Stops following onDataChanged.
    void OnDestroy() override;
};
