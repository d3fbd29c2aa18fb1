#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A scroll view: content larger than its viewport, moved by dragging or by code and clamped so that the
/// content always covers the viewport (a content smaller than the viewport stays at its start).
///
/// horizontalNormalizedPosition is 0 with the content's left edge at the viewport's left edge and 1 with its
/// right edge at the viewport's right edge. Children that handle presses (buttons) still get their clicks
/// when the pointer does not move far enough to start a drag; a drag cancels their click.
class ScrollRect : public Component, public PointerReceiver {
  public:
    /// Listeners of scrolling; they receive the normalised position (x, y).
    UiEvent<Vec2> onValueChanged;

    /// The moving rectangle. Not owned.
    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* r) { content_ = r; }
    /// The visible window (the own rectangle unless set). Not owned.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    /// Horizontal scroll position. [0, 1]
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    /// Vertical scroll position, 0 at the bottom. [0, 1]
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    bool WantsDrag() const override { return horizontal_ || vertical_; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

  private:
    /// Content bounds in viewport coordinates.
    void Bounds(float& contentMin, float& contentMax, float& viewMin, float& viewMax, int axis) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value, bool notify);
    void ClampContent();

    RectTransform* content_ = nullptr;
    RectTransform* viewport_ = nullptr;
    Vec2 dragStartPointer_{0.0f};
    Vec2 dragStartContent_{0.0f};
    bool horizontal_ = true;
    bool vertical_ = false;
    bool dragging_ = false;
};

/// The name the game's screens use for a scroll view.
using ScrollView = ScrollRect;

} // namespace engine
