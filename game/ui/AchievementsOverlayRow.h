#pragma once

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class AchievementsOverlayIcon;

/// One achievement in the achievements overlay: its badge, name, description, progress and state. The
/// pieces belong to the scene; the overlay fills them.
struct AchievementsOverlayRow {
    /// The line's object, hidden while unused.
    engine::GameObject* root = nullptr;
    /// The strip behind the line, brighter once unlocked.
    engine::Image* background = nullptr;
    /// Medal, padlock or hidden padlock.
    AchievementsOverlayIcon* icon = nullptr;
    /// The achievement's name ("Hidden achievement" while hidden).
    engine::Text* name = nullptr;
    /// What it asks of the player.
    engine::Text* description = nullptr;
    /// Progress bar fill (fill amount = share done).
    engine::Image* progressFill = nullptr;
    /// Progress in words: "40%", or steps "4 / 10" for an incremental achievement.
    engine::Text* progress = nullptr;
    /// "Unlocked 2026-12-22 21:40", "Locked" or "Hidden".
    engine::Text* state = nullptr;
};
