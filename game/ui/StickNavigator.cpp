/*
 * Reduces the left stick to one of four directions and turns a held direction into timed
 * navigation steps. The last direction and a countdown carry over between frames; the selection
 * itself stays with the EventSystem.
 */
#include "game/ui/StickNavigator.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"

void StickNavigator::OnFrameStep() {
    const float x = engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftX);
    // Sticks report +Y down; the interface counts y up.
    const float y = -engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftY);
    const int dx = x > threshold ? 1 : (x < -threshold ? -1 : 0);
    // Horizontal wins on a diagonal: x 0.7 with y 0.9 gives dx 1 and dy 0, so a step never moves
    // both ways.
    const int dy = dx != 0 ? 0 : (y > threshold ? 1 : (y < -threshold ? -1 : 0));
    if (dx == 0 && dy == 0) {
        // Forgetting the direction lets the next push step at once.
        heldX = heldY = 0;
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    if (dx == heldX && dy == heldY) {
        // With the default times, a held push steps at about 0, 0.45, 0.60 and 0.75 seconds.
        nextStep -= dt;
        if (nextStep > 0.0f) return;
        nextStep = repeat;
    } else {
        heldX = dx;
        heldY = dy;
        nextStep = firstRepeat;
    }
    engine::UiModule* ui = engine::UiModule::Current();
    if (!ui) return;
    engine::EventSystem& events = ui->eventSystem();
    const bool keyed = events.currentSelectedGameObject() && events.selectedByNavigation();
    const bool canStart = !events.currentSelectedGameObject() && events.firstSelected();
    if (keyed || canStart) events.Navigate(dx, dy);
}
