#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A value in [minValue, maxValue] set by dragging along the slider's rectangle (left to right) or by the
/// left and right keys while selected. With wholeNumbers the value is rounded to an integer.
///
/// onValueChanged runs whenever the value actually changes, through SetValue, a drag or a key; not for
/// SetValueWithoutNotify. The fill rectangle's right anchor and the handle's anchors follow the value.
class Slider : public Selectable {
  public:
    /// Listeners of value changes; they receive the new value.
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    /// Lower end; the value is clamped again.
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    /// Upper end; the value is clamped again.
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Rounds the range ends' use and the value to integers.
    void SetWholeNumbers(bool v);

    /// The value, always within the range (and whole when wholeNumbers).
    float value() const { return value_; }
    /// Clamps (and rounds) the value; notifies when it changed.
    void SetValue(float v);
    /// Clamps (and rounds) the value without notifying.
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range. [0, 1]
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    /// Rectangle stretched from the left to the value (its anchorMax.x follows). Not owned.
    RectTransform* fillRect() const { return fillRect_; }
    void SetFillRect(RectTransform* r);
    /// Rectangle moved to the value (both anchors' x follow). Not owned.
    RectTransform* handleRect() const { return handleRect_; }
    void SetHandleRect(RectTransform* r);
    /// Step of a left / right key as a fraction of the range (whole numbers step by at least 1). [> 0]
    float keyStep() const { return keyStep_; }
    void SetKeyStep(float s) { keyStep_ = s > 0.0f ? s : keyStep_; }

    bool WantsDrag() const override { return true; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool OnMove(int dx, int dy) override;

  private:
    void Set(float v, bool notify);
    float Clean(float v) const;
    void SetFromPointer(const Vec2& screenPoint);
    void UpdateVisuals();

    RectTransform* fillRect_ = nullptr;
    RectTransform* handleRect_ = nullptr;
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    float keyStep_ = 0.1f;
    bool wholeNumbers_ = false;
};

} // namespace engine
