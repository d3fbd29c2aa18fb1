/*
 * Resolves anchors, pivot and size into rectangles, and maps points between an element's own
 * space, the canvas and the screen. Nothing is cached: size and ToCanvas recurse through the
 * parents on each call, so deep hierarchies pay for every query. The screen functions add the root
 * canvas's scale factor and origin on top of the canvas mapping.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = gameObject().transform().parent();
    // Only the direct parent is looked at, so a plain object in between makes the element below it
    // a layout root.
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    // A nested canvas only groups; placement on the screen is the root canvas's.
    Canvas* found = nullptr;
    // The walk goes on to the top and overwrites found, so the highest canvas wins.
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::ParentFrame(Vec2& parentSize, Vec2& parentPivot) const {
    if (const RectTransform* parent = parentRect()) {
        parentSize = parent->size();
        parentPivot = parent->pivot_;
    } else {
        parentSize = Vec2(0.0f);
        parentPivot = Vec2(0.0f);
    }
}

Vec2 RectTransform::size() const {
    if (!parentRect()) return sizeDelta_; // a root is as large as it says (a canvas sizes itself)
    Vec2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    // With anchors 0 and 1 on an axis, a parent of 800 and a sizeDelta of -20 give 780; with equal
    // anchors the size is sizeDelta alone.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

UiRect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec3 RectTransform::localPosition() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {anchoredPosition_, z_};
    Vec2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    const Vec2 reference = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    // For a parent 800 wide with pivot 0.5, both anchors at 1 and an anchoredPosition of -10, this
    // is (1 - 0.5) * 800 - 10 = 390.
    const Vec2 p = (reference - parentPivot) * parentSize + anchoredPosition_;
    return {p, z_};
}

void RectTransform::SetLocalPosition(const Vec3& p) {
    z_ = p.z;
    const RectTransform* parent = parentRect();
    if (!parent) {
        anchoredPosition_ = Vec2(p);
        return;
    }
    Vec2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    const Vec2 reference = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    // Exact inverse of localPosition, so the two formulas must change together: 390 in the example
    // there comes back as -10.
    anchoredPosition_ = Vec2(p) - (reference - parentPivot) * parentSize;
}

void RectTransform::Set(const Vec2& anchorMinValue, const Vec2& anchorMaxValue, const Vec2& pivotValue,
                        const Vec2& sizeValue, const Vec2& position) {
    anchorMin_ = anchorMinValue;
    anchorMax_ = anchorMaxValue;
    pivot_ = pivotValue;
    sizeDelta_ = sizeValue;
    anchoredPosition_ = position;
}

void RectTransform::StretchToParent() { Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f)); }

RectTransform::CanvasMapping RectTransform::ToCanvas() const {
    const RectTransform* parent = parentRect();
    const Vec3& s3 = gameObject().transform().localScale();
    const Vec2 scale(s3.x, s3.y);
    if (!parent) {
        // The root's lower-left corner is the canvas origin; its own scale is the canvas's business.
        return {Vec2(1.0f), pivot_ * sizeDelta_};
    }
    // localPosition is in the parent's unscaled units, so the parent's mapping places this pivot
    // and this object's own scale affects only what lies inside it. With a parent offset of 400
    // and scale 1, a local position of 100 and scale 2 give offset 500 and scale 2; a child at 10
    // then lands at 520.
    const CanvasMapping up = parent->ToCanvas();
    return {up.scale * scale, up.Apply(Vec2(localPosition()))};
}

UiRect RectTransform::canvasRect() const {
    const CanvasMapping m = ToCanvas();
    const UiRect r = rect();
    const Vec2 a = m.Apply(r.min());
    const Vec2 b = m.Apply(r.max());
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect RectTransform::screenRect() const {
    const UiRect r = canvasRect();
    const Canvas* c = canvas();
    const float f = c ? c->scaleFactor() : 1.0f;
    const Vec2 origin = c ? c->screenOrigin() : Vec2(0.0f);
    return {origin.x + r.x * f, origin.y + r.y * f, r.width * f, r.height * f};
}

Vec2 RectTransform::LocalToCanvas(const Vec2& local) const { return ToCanvas().Apply(local); }

Vec2 RectTransform::CanvasToLocal(const Vec2& canvasPoint) const {
    const CanvasMapping m = ToCanvas();
    // An axis scaled to zero has no inverse, so it is divided by 1 instead.
    const Vec2 s(m.scale.x != 0.0f ? m.scale.x : 1.0f, m.scale.y != 0.0f ? m.scale.y : 1.0f);
    return (canvasPoint - m.offset) / s;
}

Vec2 RectTransform::ScreenToLocal(const Vec2& screenPoint) const {
    const Canvas* c = canvas();
    const float f = c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    const Vec2 origin = c ? c->screenOrigin() : Vec2(0.0f);
    // Undoes screenRect's steps in reverse order: the origin is in pixels, so it comes off before
    // the division by the scale factor.
    return CanvasToLocal((screenPoint - origin) / f);
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) const { return screenRect().Contains(screenPoint); }

} // namespace engine
