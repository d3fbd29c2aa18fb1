#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class RectTransform;
class UiModule;

/// Root of an interface tree. Its object needs a RectTransform; the canvas sizes it every frame.
///
/// A screen-space canvas covers the screen. With scaleWithScreenSize its units follow the reference
/// resolution: the scale factor blends the width ratio and the height ratio (in log space) by
/// matchWidthOrHeight (0: match width, 1: match height), so a 1920×1080 reference on a 1280×720 screen is
/// 1920×1080 units at factor 2/3. A world-space canvas is a marker over a 3D point: its content is drawn in
/// screen space, at the projection of its object's world position (its rectangle's pivot sits there), with
/// the scale of the screen canvases, and hidden while the point is behind the camera.
class Canvas : public Component {
  public:
    /// Where the canvas is drawn.
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    /// Switching to world space gives the rectangle back the size it had before the screen sized it.
    void SetRenderMode(RenderMode mode);
    /// Reference resolution in canvas units (used when scaling with the screen). [> 0]
    const Vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vec2& r) { referenceResolution_ = r; }
    /// Blend between matching the width (0) and the height (1). [0, 1]
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Math::Clamp01(m); }
    /// True: units follow the reference resolution; false: one unit is one pixel (times scaleFactor).
    bool scaleWithScreenSize() const { return scaleWithScreen_; }
    void SetScaleWithScreenSize(bool v) { scaleWithScreen_ = v; }
    /// Canvases with a higher order draw on top and receive pointers first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const { return scaleFactor_; }
    /// Constant factor used when not scaling with the screen. [> 0]
    void SetConstantScaleFactor(float f) { constantScale_ = f > 0.0f ? f : constantScale_; }
    /// Size of the canvas in canvas units (screen size ÷ scale factor for a screen canvas).
    Vec2 size() const;
    /// Screen pixel (origin lower-left) of the canvas's lower-left corner.
    const Vec2& screenOrigin() const { return screenOrigin_; }
    /// False while a world-space canvas's point is behind the camera or off the projection.
    bool isVisible() const { return visible_; }
    /// The canvas's own rectangle transform (null when missing).
    RectTransform* rectTransform() const;
    /// True when no canvas sits above this one.
    bool isRootCanvas() const;

    /// Recomputes scale and placement for a screen of the given pixel size (done by UiModule every frame).
    void UpdateForScreen(const Vec2& screenPixels);
    /// Places a world-space canvas at a screen pixel (origin lower-left); visible false hides it.
    void PlaceOnScreen(const Vec2& screenPoint, float factor, bool visible);

    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpace;
    Vec2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    bool scaleWithScreen_ = true;
    float constantScale_ = 1.0f;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    Vec2 screenOrigin_{0.0f};
    bool visible_ = true;
    bool sizedByScreen_ = false;
    Vec2 ownSize_{0.0f};
    UiModule* module_ = nullptr;
};

} // namespace engine
