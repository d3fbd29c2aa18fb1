#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

/// Layout rectangle of an interface object, relative to its parent's rectangle.
///
/// Coordinates are canvas units (the canvas's reference resolution after scaling), y up. The rectangle is
/// (anchorMax − anchorMin) × parent size + sizeDelta; its pivot sits at anchoredPosition from the anchor
/// reference point (the point of the parent's rectangle at lerp(anchorMin, anchorMax, pivot)). Scale comes
/// from the object's Transform local scale and applies about the pivot to the object and its children; the
/// Transform's local position and rotation are not used by the layout. Results are computed on demand from
/// the parents, so changes take effect immediately.
class RectTransform : public Component {
  public:
    /// Normalised corner of the parent rectangle that the lower-left anchor follows. [0, 1]
    const Vec2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vec2& v) { anchorMin_ = v; }
    /// Normalised corner of the parent rectangle that the upper-right anchor follows. [0, 1]
    const Vec2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vec2& v) { anchorMax_ = v; }
    /// Sets both anchors to one point.
    void SetAnchors(const Vec2& v) { anchorMin_ = anchorMax_ = v; }
    /// Normalised point of this rectangle that anchoredPosition places. [0, 1]
    const Vec2& pivot() const { return pivot_; }
    void SetPivot(const Vec2& v) { pivot_ = v; }
    /// Size added to the anchors' span, in canvas units.
    const Vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& v) { sizeDelta_ = v; }
    /// Pivot position relative to the anchor reference point, in canvas units.
    const Vec2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vec2& v) { anchoredPosition_ = v; }

    /// Pivot position relative to the parent's pivot (z is kept but not used by the layout).
    Vec3 localPosition() const;
    /// Moves the pivot to a position relative to the parent's pivot, keeping the anchors.
    void SetLocalPosition(const Vec3& p);

    /// Sets anchors, pivot, size and position in one go (a convenience for content building).
    void Set(const Vec2& anchorMinValue, const Vec2& anchorMaxValue, const Vec2& pivotValue, const Vec2& size,
             const Vec2& position);
    /// Stretches over the whole parent rectangle with no margin.
    void StretchToParent();

    /// This rectangle in its own coordinates: origin at the pivot, before scale.
    UiRect rect() const;
    /// Width and height in own units (before scale).
    Vec2 size() const;
    /// This rectangle in canvas units with the canvas's lower-left corner as origin (scale applied).
    UiRect canvasRect() const;
    /// This rectangle in screen pixels, origin at the screen's lower-left corner, y up.
    UiRect screenRect() const;

    /// Maps own coordinates (pivot origin) to canvas units: canvas = local × scale + offset.
    struct CanvasMapping {
        Vec2 scale{1.0f};
        Vec2 offset{0.0f};
        Vec2 Apply(const Vec2& p) const { return p * scale + offset; }
    };
    /// The mapping from own coordinates to canvas units (computed once per call; use it for many points).
    CanvasMapping ToCanvas() const;

    /// A point of the own coordinates (pivot origin) in canvas units.
    Vec2 LocalToCanvas(const Vec2& local) const;
    /// A canvas point in own coordinates (pivot origin).
    Vec2 CanvasToLocal(const Vec2& canvasPoint) const;
    /// A screen pixel (origin lower-left, y up) in own coordinates.
    Vec2 ScreenToLocal(const Vec2& screenPoint) const;
    /// True when a screen pixel (origin lower-left, y up) lies inside the rectangle.
    bool ContainsScreenPoint(const Vec2& screenPoint) const;

    /// The nearest RectTransform above this one, or null.
    RectTransform* parentRect() const;
    /// The root canvas this element is drawn on (the topmost one at or above it), or null.
    Canvas* canvas() const;

  private:
    /// Parent rectangle size and pivot; the canvas's own size for a root.
    void ParentFrame(Vec2& parentSize, Vec2& parentPivot) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{0.0f, 0.0f};
    float z_ = 0.0f;
};

} // namespace engine
