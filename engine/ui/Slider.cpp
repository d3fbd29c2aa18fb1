/*
 * Funnels code, pointer and key input through Set, which cleans the number, stores it, moves the
 * fill and handle anchors and then notifies. Pointer positions become a fraction of the slider's
 * screen width, and key presses become a step of the range. The range setters keep min_ no greater
 * than max_ and pass the old value through Set again, so listeners hear of a value that the new
 * range forced to change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clean(float v) const {
    // NaN and infinities become min_, since a NaN would pass through the comparisons and never
    // equal value_.
    if (!std::isfinite(v)) v = min_;
    v = Math::Clamp(v, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float cleaned = Clean(v);
    if (cleaned == value_) {
        // The value can stay equal while the range moves: 5 in 0 to 10 sits at 0.5, but in 0 to 20
        // at 0.25.
        UpdateVisuals();
        return;
    }
    value_ = cleaned;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = wholeNumbers_ ? std::round(v) : v;
    if (max_ < min_) max_ = min_;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = wholeNumbers_ ? std::round(v) : v;
    if (min_ > max_) min_ = max_;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    if (v) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Set(value_, true);
}

// An empty range has no fraction, so it reports 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Math::Clamp01(n)); }

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (fillRect_) {
        fillRect_->SetAnchorMin(Vec2(0.0f, fillRect_->anchorMin().y));
        fillRect_->SetAnchorMax(Vec2(n, fillRect_->anchorMax().y));
    }
    if (handleRect_) {
        handleRect_->SetAnchorMin(Vec2(n, handleRect_->anchorMin().y));
        handleRect_->SetAnchorMax(Vec2(n, handleRect_->anchorMax().y));
    }
}

void Slider::SetFromPointer(const Vec2& screenPoint) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->screenRect();
    if (r.width <= 0.0f) return;
    SetNormalizedValue((screenPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::OnMove(int dx, int dy) {
    (void)dy;
    if (dx == 0 || !IsInteractable()) return false;
    float step = (max_ - min_) * keyStep_;
    // A range of 0 to 4 with keyStep_ 0.1 gives 0.4, which rounds to 0; the lower bound of 1 keeps
    // the key working.
    if (wholeNumbers_) step = std::max(1.0f, std::round(step));
    SetValue(value_ + step * static_cast<float>(dx));
    return true;
}

} // namespace engine
