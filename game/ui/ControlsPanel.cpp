/*
 * Rebinds controls through a small state machine in which a negative waitRow_ means idle. A slot's
 * click calls Wait, which puts the input module into capturing; OnFrameStep then polls for the
 * captured key or button and hands changed bindings to GameManager. StopWaiting is the common way
 * out: it ends capturing, redraws the slots and restores the idle hint.
 */
#include "game/ui/ControlsPanel.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/GameManager.h"

using engine::GamepadButton;
using engine::InputBindings;
using engine::KeyCode;

void ControlsPanel::OnFirstFrame() {
    // Guards against adding the listeners twice. They capture row and slot indices, so rows must
    // be filled before this runs and keep their order afterwards.
    if (bound_) return;
    bound_ = true;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int s = 0; s < InputBindings::SLOTS; ++s) {
            const auto i = static_cast<std::size_t>(r);
            const auto slot = static_cast<std::size_t>(s);
            if (engine::Button* b = rows[i].keyButtons[slot])
                b->onClick.AddListener([this, r, s] { Wait(r, false, s); });
            if (engine::Button* b = rows[i].padButtons[slot])
                b->onClick.AddListener([this, r, s] { Wait(r, true, s); });
        }
    if (resetButton)
        resetButton->onClick.AddListener([this] {
            // Must come before the message below, because ending a wait writes the idle hint over
            // the line.
            StopWaiting();
            if (GameManager::instance) GameManager::instance->ResetControlBindings();
            Refresh();
            Hint("Every key and button is back to its default.");
        });
    Refresh();
}

void ControlsPanel::OnEnable() {
    if (bound_) Refresh();
}

// Without this the input module would stay in capturing after the screen is left.
void ControlsPanel::OnDisable() { StopWaiting(); }

void ControlsPanel::Wait(int row, bool pad, int slot) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    engine::InputModule* input = engine::Input::module();
    if (!input) return;
    // Clicking another slot during a wait moves the wait there. This clears waitRow_ and the hint,
    // so it has to precede the assignments and the new hint.
    StopWaiting();
    waitRow_ = row;
    waitPad_ = pad;
    waitSlot_ = slot;
    input->SetCapturing(true);
    Refresh();
    const std::string action(InputBindings::Name(rows[static_cast<std::size_t>(row)].action));
    Hint(pad ? "Press the gamepad button for " + action + " (Escape cancels)."
             : "Press the key for " + action + " (Escape cancels).");
}

void ControlsPanel::StopWaiting() {
    // When idle, neither the input module nor the hint is touched, so a message shown before
    // stays.
    if (waitRow_ < 0) return;
    // Cleared before Refresh, which would otherwise still draw the slot as waiting.
    waitRow_ = -1;
    if (engine::InputModule* input = engine::Input::module()) input->SetCapturing(false);
    Refresh();
    Hint(IDLE_HINT);
}

void ControlsPanel::OnFrameStep() {
    if (waitRow_ < 0) return;
    engine::InputModule* input = engine::Input::module();
    GameManager* game = GameManager::instance;
    if (!input || !game) return StopWaiting();
    const engine::InputAction action = rows[static_cast<std::size_t>(waitRow_)].action;
    const KeyCode key = input->capturedKey();
    const GamepadButton button = input->capturedButton();
    // Escape can be bound only to a key slot of the back action. It is tested before the press,
    // since a gamepad slot looks at no other key.
    if (key == KeyCode::Escape && !(action == engine::InputAction::Back && !waitPad_)) return StopWaiting();
    const bool pressed = waitPad_ ? button != GamepadButton::Count : key != KeyCode::None;
    if (!pressed) return;
    // Works on a copy, so a refused key leaves the game's bindings as they were and the slot goes
    // on waiting.
    InputBindings bindings = game->GetControlBindings();
    if (!waitPad_ && !bindings.BindKey(action, waitSlot_, key)) {
        Hint("F11 and F12 stay with full screen and screenshots: press another key.");
        return;
    }
    if (waitPad_ && !bindings.BindButton(action, waitSlot_, button)) return;
    // Stored before the wait ends, because the Refresh in StopWaiting reads the bindings back from
    // GameManager.
    game->SetControlBindings(bindings);
    StopWaiting();
}

void ControlsPanel::Refresh() {
    const InputBindings bindings =
        GameManager::instance ? GameManager::instance->GetControlBindings() : InputBindings::Defaults();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const InputBindings::Binding& b = bindings.Get(row.action);
        for (int s = 0; s < InputBindings::SLOTS; ++s) {
            const auto slot = static_cast<std::size_t>(s);
            // While idle waitRow_ is -1 and matches no row.
            const bool keyWaits = waitRow_ == r && !waitPad_ && waitSlot_ == s;
            const bool padWaits = waitRow_ == r && waitPad_ && waitSlot_ == s;
            if (engine::Text* t = row.keyTexts[slot]) {
                const std::string_view name = InputBindings::KeyName(b.keys[slot]);
                t->SetText(std::string(keyWaits ? WAITING_SLOT : name.empty() ? EMPTY_SLOT : name));
            }
            if (engine::Text* t = row.padTexts[slot]) {
                const std::string_view name = InputBindings::ButtonName(b.buttons[slot]);
                t->SetText(std::string(padWaits ? WAITING_SLOT : name.empty() ? EMPTY_SLOT : name));
            }
        }
    }
}

void ControlsPanel::Hint(std::string_view text) {
    if (hintText) hintText->SetText(std::string(text));
}
