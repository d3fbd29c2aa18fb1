/*
 * Forwards the back key to the button, ignoring the enabling frame so that one press cannot open
 * and close a panel.
 */
#include "game/ui/BackKeyButton.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

void BackKeyButton::OnEnable() { enabledFrame = engine::Time::frameCount(); }

void BackKeyButton::OnFrameStep() {
    if (button && engine::Input::GetBackKeyDown() && enabledFrame != engine::Time::frameCount()) button->Click();
}
