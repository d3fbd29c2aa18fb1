/*
 * Turns each enabling into a single focus attempt, made at the next frame step through the shared
 * pending flag.
 */
#include "game/ui/ScreenFocus.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"

void ScreenFocus::OnEnable() { pending = true; }

void ScreenFocus::OnFrameStep() {
    if (!pending) return;
    // Cleared before the checks below, so a missing interface module or starting element ends the
    // attempt instead of repeating it every frame.
    pending = false;
    engine::UiModule* ui = engine::UiModule::Current();
    if (!ui || !firstSelected) return;
    engine::EventSystem& events = ui->eventSystem();
    events.SetFirstSelected(firstSelected);
    engine::Selectable* current = events.currentSelectable();
    // A selection that can still take input is kept, even if it is not firstSelected.
    if (current && current->IsInteractable()) return;
    if (current && events.selectedByNavigation())
        events.Navigate(0, 1); // a selection that cannot take keys moves to the starting element
    else if (current)
        events.SetSelectedGameObject(nullptr);
}
