#pragma once
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

/// The short-lived notices of the menus: an upgrade's result, a skin preview, the signed-out notice.
class ResultPanel {
  public:
    /// Seconds of game time a notice stays up.
    static constexpr float SHOW_TIME = 1.5f;

    /// Timed routine: keeps panel shown for SHOW_TIME seconds of game time (re-showing it every frame, so that
    /// overlapping notices of the same panel keep it up until the last one ends), then hides it. Start it with
    /// the owning component's StartRoutine. A null panel is only waited for.
    static engine::Routine Show(engine::GameObject* panel);
    /// Sets the panel's text (when there is one) to message.
    static void SetMessage(engine::Text* panelText, std::string_view message);
};
