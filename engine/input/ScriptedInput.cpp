/*
 * Turns commands given by name into the input state of a frame. The setters look the name up, log
 * and drop it when the answer is Count, and otherwise use the enum value as an array index.
 * Readers go straight to the arrays by enum, so names cost a lookup only when something is set.
 * Button and back-key changes pass through DigitalInput, whose edges Latch publishes.
 */
#include "engine/input/ScriptedInput.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Infinities go to the end on their side, so 2.5 and +infinity both give 1.
float ClampAxis(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? 0.0f : (v > 0.0f ? 1.0f : -1.0f);
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace

void ScriptedInput::SetAxis(std::string_view name, float value) {
    const NamedAxis a = InputNames::FindAxis(name);
    if (a == NamedAxis::Count) {
        LogError("Input axis " + std::string(name) + " is not set up");
        return;
    }
    axes_[static_cast<int>(a)] = ClampAxis(value);
}

void ScriptedInput::SetButton(std::string_view name, bool down) {
    const NamedButton b = InputNames::FindButton(name);
    if (b == NamedButton::Count) {
        LogError("Input button " + std::string(name) + " is not set up");
        return;
    }
    buttons_[static_cast<int>(b)].Set(down);
}

void ScriptedInput::TapButton(std::string_view name) {
    const NamedButton b = InputNames::FindButton(name);
    if (b == NamedButton::Count) {
        LogError("Input button " + std::string(name) + " is not set up");
        return;
    }
    buttons_[static_cast<int>(b)].Tap();
}

void ScriptedInput::TapBack() { back_.Tap(); }

void ScriptedInput::Clear() {
    for (float& a : axes_) a = 0.0f;
    for (DigitalInput& b : buttons_) b.Release();
    back_.Release();
}

float ScriptedInput::axis(NamedAxis a) const {
    const int i = static_cast<int>(a);
    return i >= 0 && i < NAMED_AXIS_COUNT ? axes_[i] : 0.0f;
}

// An index out of range, Count included, gets a shared button that is never pressed; being static,
// it outlives the returned reference.
const DigitalInput& ScriptedInput::button(NamedButton b) const {
    static const DigitalInput none;
    const int i = static_cast<int>(b);
    return i >= 0 && i < NAMED_BUTTON_COUNT ? buttons_[i] : none;
}

void ScriptedInput::Latch() {
    for (DigitalInput& b : buttons_) b.Latch();
    back_.Latch();
}

} // namespace engine
