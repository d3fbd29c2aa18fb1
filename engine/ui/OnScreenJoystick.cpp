/*
 * Turns one pointer's position into a stick value. A press claims the stick by storing the
 * pointer's id, drags from that pointer go through SetFromScreen, and release or disabling clears
 * the id and writes zero. Each new value passes through Write, which keeps value_, the handle and
 * the two virtual axes in step.
 */
#include "engine/ui/OnScreenJoystick.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OnScreenJoystick::SetAxisNames(std::string horizontal, std::string vertical) {
    horizontalAxis_ = std::move(horizontal);
    verticalAxis_ = std::move(vertical);
}

void OnScreenJoystick::SetFromScreen(const Vec2& screenPoint) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Offset from the rectangle's centre in the stick's own units, so scaling the controls scales the throw.
    const Vec2 offset = rt->ScreenToLocal(screenPoint) - rt->rect().center();
    Vec2 v = offset / movementRange_;
    const float length = glm::length(v);
    // With a range of 100, an offset of (150, 200) gives (1.5, 2), length 2.5, and becomes (0.6,
    // 0.8); shorter throws stay proportional.
    if (length > 1.0f) v /= length;
    Write(v);
}

void OnScreenJoystick::Write(const Vec2& v) {
    value_ = v;
    if (handle_) handle_->SetAnchoredPosition(v * movementRange_);
    if (InputModule* input = engine().GetModule<InputModule>()) {
        input->SetVirtualAxis(horizontalAxis_, v.x);
        input->SetVirtualAxis(verticalAxis_, v.y);
    }
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
    if (isHeld()) return; // a second finger on the same stick is ignored
    pointerId_ = e.pointerId;
    SetFromScreen(e.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) SetFromScreen(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = NO_POINTER;
    Write(Vec2(0.0f));
}

void OnScreenJoystick::OnDisable() {
    // An idle stick returns early, so disabling it leaves the virtual axes untouched.
    if (!isHeld() && value_ == Vec2(0.0f)) return;
    pointerId_ = NO_POINTER;
    Write(Vec2(0.0f));
}

} // namespace engine
