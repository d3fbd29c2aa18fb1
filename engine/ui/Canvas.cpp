/*
 * Works out how many pixels a canvas unit covers and where the canvas sits on screen. OnEnable
 * registers with the UI module and sizes a root canvas at once; UpdateForScreen refreshes the
 * factor, and also the rectangle of a screen-space canvas. A world-space canvas gets its origin
 * and visibility from PlaceOnScreen, whose factor replaces the one computed from the screen.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    const Transform* parent = gameObject().transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Vec2 Canvas::size() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vec2(0.0f);
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    if (mode == RenderMode::WorldSpace && sizedByScreen_) {
        if (RectTransform* rt = rectTransform()) rt->SetSizeDelta(ownSize_);
        sizedByScreen_ = false;
    }
}

void Canvas::UpdateForScreen(const Vec2& screenPixels) {
    float factor = constantScale_;
    if (scaleWithScreen_ && referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f && screenPixels.x > 0.0f &&
        screenPixels.y > 0.0f) {
        // Blending in log space keeps a half-way match symmetric between a wide and a tall screen.
        const float logWidth = std::log2(screenPixels.x / referenceResolution_.x);
        const float logHeight = std::log2(screenPixels.y / referenceResolution_.y);
        // On a 3840×1080 screen with a 1920×1080 reference the logs are 1 and 0, so a match of 0.5
        // gives 2^0.5, about 1.41.
        factor = std::exp2(logWidth + (logHeight - logWidth) * match_);
    }
    scaleFactor_ = factor;
    if (renderMode_ == RenderMode::WorldSpace) return;
    screenOrigin_ = Vec2(0.0f);
    visible_ = true;
    if (RectTransform* rt = rectTransform()) {
        // Saved on the first sizing only: on later calls sizeDelta already holds the screen's
        // size, not the canvas's own.
        if (!sizedByScreen_) {
            ownSize_ = rt->sizeDelta();
            sizedByScreen_ = true;
        }
        rt->SetSizeDelta(screenPixels / factor);
        rt->SetAnchoredPosition(Vec2(0.0f));
    }
}

void Canvas::PlaceOnScreen(const Vec2& screenPoint, float factor, bool visible) {
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
    visible_ = visible;
    const RectTransform* rt = rectTransform();
    const Vec2 s = rt ? rt->size() : Vec2(0.0f);
    const Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f);
    // With pivot (0.5, 0.5), size (100, 40) and factor 2, the point (400, 300) puts the lower-left
    // corner at (300, 260).
    screenOrigin_ = screenPoint - pivot * s * scaleFactor_;
}

void Canvas::OnEnable() {
    module_ = engine().GetModule<UiModule>();
    if (!module_) return;
    module_->Register(*this);
    // Sized at once, so layout queries made before the first frame see the real canvas.
    if (isRootCanvas()) UpdateForScreen(module_->screenSize());
}

void Canvas::OnDisable() {
    if (module_) module_->Unregister(*this);
    module_ = nullptr;
}

} // namespace engine
