#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputBindings.h"

namespace engine {
class Button;
class Text;
} // namespace engine

/// The control screen: one row per action with two key slots and two gamepad-button slots. Pressing a slot
/// waits for the new key (or button) and binds it; a key or button that another action holds moves to that
/// action's freed slot, so nothing is ever bound twice. Escape cancels the wait (except for the back action,
/// which takes it); F11 and F12 stay with full screen and screenshots. The reset button restores the defaults.
/// Every change is kept in the settings at once and drives the game at once.
class ControlsPanel : public engine::Component {
  public:
    /// One action's slots (not owned); each button shows its key or button name in the text beside it.
    struct Row {
        engine::InputAction action = engine::InputAction::Count;
        std::array<engine::Button*, engine::InputBindings::SLOTS> keyButtons{};
        std::array<engine::Text*, engine::InputBindings::SLOTS> keyTexts{};
        std::array<engine::Button*, engine::InputBindings::SLOTS> padButtons{};
        std::array<engine::Text*, engine::InputBindings::SLOTS> padTexts{};
    };

    /// Shown in an empty slot.
    static constexpr std::string_view EMPTY_SLOT = "-";
    /// Shown in the slot that waits.
    static constexpr std::string_view WAITING_SLOT = "...";
    /// The hint line while nothing waits.
    static constexpr std::string_view IDLE_HINT = "Select a slot, then press the new key or gamepad button.";

    std::vector<Row> rows;
    /// Restores the default bindings (not owned).
    engine::Button* resetButton = nullptr;
    /// What to do now (not owned).
    engine::Text* hintText = nullptr;

    /// True while a slot waits for its key or button.
    bool isWaiting() const { return waitRow_ >= 0; }

    /// Binds the slots' buttons and the reset button.
    void OnFirstFrame() override;
    /// Shows the bindings as they are.
    void OnEnable() override;
    /// Takes the key or button pressed for the waiting slot.
    void OnFrameStep() override;
    /// Stops waiting (the screen was left).
    void OnDisable() override;

  private:
    void Wait(int row, bool pad, int slot);
    void StopWaiting();
    void Refresh();
    void Hint(std::string_view text);

    int waitRow_ = -1;
    bool waitPad_ = false;
    int waitSlot_ = 0;
    bool bound_ = false;
};
