/*
 * Scales and places the on-screen controls from a reference size and the control settings, keeping
 * no state between calls.
 */
#include "game/ui/ControlLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ControlLayout::Apply(const Controls& controls, const engine::Vec2& reference, float scale, float jHeight,
                          float jWidth, float bDistance, bool cLabels) {
    for (engine::RectTransform* rt : {controls.leftJoystick, controls.rightJoystick, controls.ball, controls.jump})
        if (rt) rt->transform().SetLocalScale(engine::Vec3(scale));

    // Both depths are read before any position is written; the buttons take the right joystick's,
    // or 0 when there is none.
    const float leftZ = controls.leftJoystick ? controls.leftJoystick->localPosition().z : 0.0f;
    const float rightZ = controls.rightJoystick ? controls.rightJoystick->localPosition().z : 0.0f;
    const float w = reference.x;
    const float h = reference.y;
    const float y = h * jHeight;
    // For a reference of 1000 × 500 with jWidth 0.4, jHeight 0.2 and bDistance 0.3, the joysticks
    // land at x -399 and 401 with y 100, the ball button at x 251 and the jump button at y 250.
    if (controls.leftJoystick) controls.leftJoystick->SetLocalPosition({1.0f - w * jWidth, y, leftZ});
    if (controls.rightJoystick) controls.rightJoystick->SetLocalPosition({1.0f + w * jWidth, y, rightZ});
    if (controls.ball) controls.ball->SetLocalPosition({1.0f + w * jWidth - h * bDistance, y, rightZ});
    if (controls.jump) controls.jump->SetLocalPosition({1.0f + w * jWidth, y + h * bDistance, rightZ});

    if (controls.labels)
        for (engine::GameObject* label : *controls.labels)
            if (label) label->SetActive(cLabels);
}
