#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "game/ui/AchievementsOverlayRow.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Selectable;
class Text;
} // namespace engine
namespace sdk {
struct Achievement;
}

/// The game's own achievements screen, drawn over everything when the game services are asked for it: every
/// achievement with its badge, name, description, progress and whether and when it was unlocked, under a count
/// of those unlocked. Hidden ones show neither name nor description until revealed.
///
/// The list comes from the game services' LoadAchievements; the panel shows "Loading..." until it answers.
/// More achievements than lines scroll in a vertical scroll view. The component sits on the panel's object,
/// which is shown and hidden with it.
class AchievementsOverlay : public engine::Component {
  public:
    /// Lines, one per achievement in the services' order (scene data).
    std::vector<AchievementsOverlayRow> rows;
    /// The scroll view holding the lines, and the moving content under it (scene data).
    engine::ScrollRect* scroll = nullptr;
    /// Height of one line plus the gap to the next, in canvas units. [> 0]
    float rowPitch = 100.0f;
    /// "3 of 7 unlocked".
    engine::Text* summaryText = nullptr;
    /// Loading, failed or empty.
    engine::Text* statusText = nullptr;
    /// Closes the panel.
    engine::Button* closeButton = nullptr;
    /// Strip colours of locked and unlocked lines.
    engine::Vec4 lockedColour{0.09f, 0.13f, 0.24f, 0.94f};
    engine::Vec4 unlockedColour{0.15f, 0.21f, 0.36f, 0.96f};

    /// Shows the panel and asks for the achievements.
    void Show();
    /// Hides the panel.
    void Close();
    /// True while shown.
    bool isOpen() const { return open; }
    /// True while the list asked for has not answered.
    bool isLoading() const { return loading; }
    /// The element keys and the gamepad start from while the panel is up.
    engine::Selectable* DefaultSelection() const;

  private:
    void OnAchievements(const std::vector<sdk::Achievement>& list);
    void Fill(AchievementsOverlayRow& row, const sdk::Achievement& a);
    void ShowStatus(const char* text);

    bool bound = false;
    bool open = false;
    bool loading = false;
    int request = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};
