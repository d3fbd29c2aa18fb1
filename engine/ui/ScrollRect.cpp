/*
 * Scrolls by moving the content's anchoredPosition, while all measuring is done on canvas
 * rectangles, where content and viewport share one space. Bounds supplies the edges for one axis
 * (0 is x, 1 is y), and the normalized position is derived from them rather than stored. A drag
 * places the content from the positions saved at its start, clamps it, then reports a change once.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewport() const { return viewport_ ? viewport_ : GetComponent<RectTransform>(); }

void ScrollRect::Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax, int axis) const {
    const UiRect c = content_->canvasRect();
    const RectTransform* vp = viewport();
    // Without a viewport rectangle the content is measured against itself, which leaves no range
    // to scroll.
    const UiRect v = vp ? vp->canvasRect() : c;
    contentMin = axis == 0 ? c.xMin() : c.yMin();
    contentMax = axis == 0 ? c.xMax() : c.yMax();
    viewMin = axis == 0 ? v.xMin() : v.yMin();
    viewMax = axis == 0 ? v.xMax() : v.yMax();
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!content_) return 0.0f;
    float cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax, axis);
    const float range = (cMax - cMin) - (vMax - vMin);
    // Content that fits has no range to divide by, so the result only tells whether its low edge
    // lies below the view's.
    if (range <= 0.0f) return vMin > cMin ? 1.0f : 0.0f;
    // Content 1000 long starting at -150 in a view from 0 to 400 has a range of 600 and reads 150
    // / 600 = 0.25.
    return (vMin - cMin) / range;
}

void ScrollRect::SetNormalizedPosition(int axis, float value, bool notify) {
    if (!content_) return;
    value = Math::Clamp01(value);
    float cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax, axis);
    float range = (cMax - cMin) - (vMax - vMin);
    // A zero range makes value irrelevant: content that fits is aligned to the view's low edge.
    if (range < 0.0f) range = 0.0f;
    // In the same example a value of 0.5 wants the low edge at -300, so delta is -150.
    const float delta = (vMin - value * range) - cMin; // canvas units
    if (delta == 0.0f) return;
    const RectTransform* parent = content_->parentRect();
    const Vec2 parentScale = parent ? parent->ToCanvas().scale : Vec2(1.0f);
    // anchoredPosition is in the parent's units, so the canvas distance is divided by the parent's
    // accumulated scale.
    const float s = axis == 0 ? parentScale.x : parentScale.y;
    Vec2 p = content_->anchoredPosition();
    (axis == 0 ? p.x : p.y) += delta / (s != 0.0f ? s : 1.0f);
    content_->SetAnchoredPosition(p);
    if (notify) onValueChanged.Invoke(Vec2(NormalizedPosition(0), NormalizedPosition(1)));
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value, true); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value, true); }

void ScrollRect::ClampContent() {
    for (int axis = 0; axis < 2; ++axis) {
        float cMin, cMax, vMin, vMax;
        Bounds(cMin, cMax, vMin, vMax, axis);
        const float range = (cMax - cMin) - (vMax - vMin);
        const float n = range > 0.0f ? (vMin - cMin) / range : 0.0f;
        // SetNormalizedPosition clamps n, so -0.1 goes back to 0. Positions already in range are
        // not rewritten, and notify is false because OnDrag sends its own event.
        if (range <= 0.0f || n < 0.0f || n > 1.0f) SetNormalizedPosition(axis, n, false);
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content_ || !isActiveAndEnabled()) return;
    dragging_ = true;
    dragStartPointer_ = e.pressPosition; // the content follows the finger from where it went down
    dragStartContent_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content_) return;
    const Canvas* c = content_->canvas();
    const float f = c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    const RectTransform* parent = content_->parentRect();
    Vec2 parentScale = parent ? parent->ToCanvas().scale : Vec2(1.0f);
    if (parentScale.x == 0.0f) parentScale.x = 1.0f;
    if (parentScale.y == 0.0f) parentScale.y = 1.0f;
    // Pixels to canvas units to parent units: 100 pixels at a scale factor of 2 under an unscaled
    // parent move the content by 50.
    const Vec2 delta = (e.position - dragStartPointer_) / f / parentScale;
    const Vec2 before = Vec2(NormalizedPosition(0), NormalizedPosition(1));
    // Starting from the saved position instead of adding steps means that, after dragging past an
    // end, the content stays put until the pointer has come back over the excess.
    Vec2 p = dragStartContent_;
    if (horizontal_) p.x += delta.x;
    if (vertical_) p.y += delta.y;
    content_->SetAnchoredPosition(p);
    ClampContent();
    const Vec2 after = Vec2(NormalizedPosition(0), NormalizedPosition(1));
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    (void)e;
    dragging_ = false;
}

} // namespace engine
