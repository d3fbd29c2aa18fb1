/*
 * Gives game code static access to the input module of the current world. Each query looks the
 * module up again through module() and passes the call on, so no input state lives here. Without a
 * world or an input module, queries return a neutral value (false, zero, null or a default Touch)
 * and the virtual setters do nothing, so callers need no check of their own, except on the pointer
 * from scripted().
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"

namespace engine {

// Looked up per call rather than cached, so a pointer into a destroyed world is not kept here.
InputModule* Input::module() {
    Engine* world = Engine::CurrentOrNull();
    return world ? world->GetModule<InputModule>() : nullptr;
}

ScriptedInput* Input::scripted() {
    InputModule* m = module();
    return m ? &m->scripted() : nullptr;
}

float Input::GetAxis(std::string_view name) {
    InputModule* m = module();
    return m ? m->GetAxis(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputModule* m = module();
    return m && m->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputModule* m = module();
    return m && m->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputModule* m = module();
    return m && m->GetButtonUp(name);
}

bool Input::GetBackKeyDown() {
    InputModule* m = module();
    return m && m->GetBackKeyDown();
}

bool Input::GetKey(KeyCode key) {
    InputModule* m = module();
    return m && m->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputModule* m = module();
    return m && m->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputModule* m = module();
    return m && m->GetKeyUp(key);
}

bool Input::GetMouseButton(int button) {
    InputModule* m = module();
    return m && m->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    InputModule* m = module();
    return m && m->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputModule* m = module();
    return m && m->GetMouseButtonUp(button);
}

// Without a module this is (0, 0), which a caller cannot tell from a real pointer at that
// position.
Vec2 Input::mousePosition() {
    InputModule* m = module();
    return m ? m->mousePosition() : Vec2(0.0f);
}

bool Input::GetGamepadButton(GamepadButton button) {
    InputModule* m = module();
    return m && m->GetGamepadButton(button);
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    InputModule* m = module();
    return m && m->GetGamepadButtonDown(button);
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    InputModule* m = module();
    return m ? m->GetGamepadAxis(axis) : 0.0f;
}

// Zero without a module, so a loop over the touches simply does not run.
int Input::touchCount() {
    InputModule* m = module();
    return m ? m->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    InputModule* m = module();
    return m ? m->GetTouch(index) : Touch{};
}

// A value set while there is no module is dropped, not held for a later world, so set it again
// once one exists.
void Input::SetVirtualAxis(std::string_view name, float value) {
    if (InputModule* m = module()) m->SetVirtualAxis(name, value);
}

void Input::SetVirtualButton(std::string_view name, bool down) {
    if (InputModule* m = module()) m->SetVirtualButton(name, down);
}

} // namespace engine
