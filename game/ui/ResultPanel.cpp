/*
 * Runs a notice as a frame-by-frame routine and sets its text separately, with null panels and
 * texts tolerated.
 */
#include "game/ui/ResultPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

engine::Routine ResultPanel::Show(engine::GameObject* panel) {
    float elapsed = 0.0f;
    while (elapsed < SHOW_TIME) {
        // Time is added before the wait: at a steady 0.5 s per frame the panel is activated on
        // three frames and hidden on the fourth.
        elapsed += engine::Time::deltaTime();
        if (panel) panel->SetActive(true);
        co_await engine::WaitFrames{1};
    }
    if (panel) panel->SetActive(false);
}

void ResultPanel::SetMessage(engine::Text* panelText, std::string_view message) {
    if (panelText) panelText->SetText(message);
}
