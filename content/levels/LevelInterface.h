#pragma once
#include <string_view>

#include "engine/core/MathUtil.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

class LevelManagerBase;

namespace content {

/// The in-level interface every mode shares, built on its own canvas and handed to the level manager: the
/// count-down panel, the in-play bar of living enemies with the pause button and pause panel, the victory and
/// game-over panels with restart and main-menu buttons, and the XP bar with the triple-XP offer.
struct LevelInterface {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* startGamePanel = nullptr;
    engine::Text* countdownText = nullptr;
    engine::GameObject* mainOptionsUI = nullptr;
    engine::GameObject* pausePanel = nullptr;
    engine::GameObject* victoryOptionsUI = nullptr;
    engine::GameObject* gameOverOptionsUI = nullptr;
    /// The XP bar and its texts, shown on the end panel given to Build.
    engine::GameObject* xpPanel = nullptr;
    engine::Text* xpText = nullptr;
    engine::Text* upgradesAvailableText = nullptr;
    engine::Image* xpBar = nullptr;
    engine::Button* tripleXpButton = nullptr;
    engine::Image* zombieHealthBarImage = nullptr;
    engine::Text* zombieHealthText = nullptr;

    /// Builds the pieces under root for manager and wires its buttons; the XP bar goes on the victory panel
    /// (xpOnVictory) or the game-over panel.
    static LevelInterface Build(engine::GameObject& root, LevelManagerBase& manager, bool xpOnVictory);
    /// Hands the pieces to the level manager.
    void ApplyTo(LevelManagerBase& manager) const;

    /// Helpers for the modes' own pieces, in canvas units of the 1920 × 1080 reference.
    static engine::GameObject& Panel(engine::Transform& parent, std::string_view name, const engine::Vec4& colour,
                                     const engine::Vec2& size, const engine::Vec2& position, bool active);
    static engine::Text& Label(engine::Transform& parent, std::string_view name, std::string_view text, float size,
                               const engine::Vec2& box, const engine::Vec2& position,
                               const engine::Vec4& colour = engine::Vec4(0.92f, 0.95f, 1.0f, 1.0f));
    static engine::Button& MakeButton(engine::Transform& parent, std::string_view name, std::string_view label,
                                      const engine::Vec2& position, const engine::Vec4& colour);
};

} // namespace content
