#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerReceiver.h"

namespace engine {

class RectTransform;

/// A touch stick: a press or drag inside its rectangle becomes two axes in [−1, 1], written to the input
/// layer's virtual axes under the configured names, and released to zero when the pointer lifts (or the
/// stick is disabled).
///
/// The stick's centre is its rectangle's centre; the offset of the pointer from it, divided by
/// movementRange and limited to length 1, gives (horizontal, vertical) with y up. The handle rectangle, when
/// set, follows the offset to show the knob.
class OnScreenJoystick : public Component, public PointerReceiver {
  public:
    /// Virtual axis names written (for example "Horizontal" and "Vertical").
    const std::string& horizontalAxisName() const { return horizontalAxis_; }
    const std::string& verticalAxisName() const { return verticalAxis_; }
    void SetAxisNames(std::string horizontal, std::string vertical);
    /// Distance from the centre that reads as full deflection, in canvas units. [> 0]
    float movementRange() const { return movementRange_; }
    void SetMovementRange(float r) { movementRange_ = r > 0.0f ? r : movementRange_; }
    /// The knob moved with the pointer (null: none). Not owned.
    RectTransform* handle() const { return handle_; }
    void SetHandle(RectTransform* h) { handle_ = h; }

    /// The axes written last.
    const Vec2& value() const { return value_; }
    /// True while a pointer holds the stick.
    bool isHeld() const { return pointerId_ != NO_POINTER; }

    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

  private:
    static constexpr int NO_POINTER = -1000;
    void SetFromScreen(const Vec2& screenPoint);
    void Write(const Vec2& v);

    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    RectTransform* handle_ = nullptr;
    Vec2 value_{0.0f};
    float movementRange_ = 100.0f;
    int pointerId_ = NO_POINTER;
};

} // namespace engine
