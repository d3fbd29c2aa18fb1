/*
 * Expands brace tokens in a format into the names of the player's keys or buttons and shows the
 * result in a text line. Each frame Refresh takes the device and bindings from the input module
 * and the format from the tutorial or the component's own field. It compares them with what was
 * shown last and calls Expand only when something differs.
 */
#include "game/ui/ControlHint.h"

#include <cctype>

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Text.h"
#include "game/levels/Tutorial.h"
#include "game/shell/ControlBindings.h"

using engine::InputAction;
using engine::InputBindings;
using engine::InputDevice;
using engine::KeyCode;

namespace {

std::string Upper(std::string s) {
    // std::toupper is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The first key of each of four directions, "W A S D" order (up, left, down, right).
std::string Directions(const InputBindings& b, InputAction up, InputAction left, InputAction down, InputAction right) {
    std::string out;
    for (InputAction a : {up, left, down, right}) {
        const std::string_view name = InputBindings::KeyName(b.Get(a).keys[0]);
        // A direction without a named first key is left out, so the result can be shorter or
        // empty.
        if (name.empty()) continue;
        if (!out.empty()) out += ' ';
        out += name;
    }
    return Upper(out);
}

std::string Token(std::string_view token, const InputBindings& b, InputDevice device) {
    const bool pad = device == InputDevice::Gamepad;
    if (token == "Move")
        return pad ? "LEFT STICK"
                   : Directions(b, InputAction::MoveUp, InputAction::MoveLeft, InputAction::MoveDown,
                                InputAction::MoveRight);
    if (token == "Aim") {
        if (pad) return "RIGHT STICK";
        const InputBindings d = InputBindings::Defaults();
        // The short wording holds only while all four first keys match the defaults; one rebound
        // key makes the line list them singly.
        bool arrows = true;
        for (InputAction a : {InputAction::AimUp, InputAction::AimDown, InputAction::AimLeft, InputAction::AimRight})
            arrows = arrows && b.Get(a).keys[0] == d.Get(a).keys[0];
        const std::string keys = arrows ? "ARROW KEYS"
                                        : Directions(b, InputAction::AimUp, InputAction::AimLeft, InputAction::AimDown,
                                                     InputAction::AimRight);
        return keys.empty() ? "MOUSE" : keys + " OR MOUSE";
    }
    InputAction action = InputAction::Count;
    if (token == "Form") action = InputAction::ToggleBallMode;
    if (token == "Jump") action = InputAction::Jump;
    if (token == "Back") action = InputAction::Back;
    // An unknown token is put back with its braces, so a misspelt one shows up on screen.
    if (action == InputAction::Count) return "{" + std::string(token) + "}";
    const std::string text =
        pad ? ControlBindings::ButtonsText(b.Get(action)) : ControlBindings::KeysText(b.Get(action));
    return text.empty() ? "-" : Upper(text);
}

} // namespace

std::string ControlHint::Expand(std::string_view format, const InputBindings& bindings, InputDevice device) {
    if (device == InputDevice::Touch) return {};
    std::string out;
    while (!format.empty()) {
        const std::size_t open = format.find('{');
        // A brace that is never closed leaves close at npos, and the rest is copied as it stands.
        // For "JUMP: {Jump}" open is 6 and close 11, so the token is the 4 characters from 7, and
        // 12 characters are then removed.
        const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
        if (close == std::string_view::npos) {
            out += format;
            break;
        }
        out += format.substr(0, open);
        out += Token(format.substr(open + 1, close - open - 1), bindings, device);
        format.remove_prefix(close + 1);
    }
    return out;
}

std::string_view ControlHint::TutorialFormat(const Tutorial& tutorial) {
    if (tutorial.tutorialData.empty() || tutorial.IsDone()) return {};
    switch (tutorial.currTutorialData.tutorialType) {
    case Tutorial::TutorialType::PlayerTrigger:
        return "MOVE: {Move}";
    case Tutorial::TutorialType::ShootableTrigger:
        return "AIM: {Aim}";
    case Tutorial::TutorialType::InputAction:
        // Every input type other than Jump gets the ball hint.
        return tutorial.currTutorialData.inputType == Tutorial::InputType::Jump ? "JUMP: {Jump}" : "BALL: {Form}";
    }
    return {};
}

void ControlHint::OnFirstFrame() { Refresh(true); }

void ControlHint::OnFrameStep() { Refresh(false); }

void ControlHint::Refresh(bool force) {
    if (!text) return;
    const engine::InputModule* input = engine::Input::module();
    const InputDevice device = input ? input->lastDevice() : InputDevice::KeyboardMouse;
    // Without an input module this refers to the member itself, so the comparison below finds no
    // change in the bindings.
    const InputBindings& bindings = input ? input->bindings() : bindings_;
    const std::string_view wanted = tutorial ? TutorialFormat(*tutorial) : std::string_view(format);
    if (!force && filled_ && device == device_ && bindings == bindings_ && wanted.data() == shownFormat_.data() &&
        wanted.size() == shownFormat_.size())
        return;
    // All compared values are stored together with the new text, so the next frame compares
    // against exactly what is shown.
    device_ = device;
    bindings_ = bindings;
    shownFormat_ = wanted;
    filled_ = true;
    // An empty format expands to an empty string, which clears the line once the tutorial is done.
    text->SetText(Expand(wanted, bindings, device));
}
