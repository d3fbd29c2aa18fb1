#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // A fill computed from a zero total (0 / 0) must not poison the mesh.
    const float clamped = std::isfinite(amount) ? Math::Clamp01(amount) : 0.0f;
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const UiRect r = rt->rect();
    Vec2 lo = r.min();
    Vec2 hi = r.max();
    Vec2 uvLo(0.0f);
    Vec2 uvHi(1.0f);
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        // Cut the rectangle and the texture together so the picture is revealed, not squeezed.
        const float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal) {
            if (fillOrigin_ == FillOrigin::Right) {
                lo.x = hi.x - r.width * f;
                uvLo.x = 1.0f - f;
            } else {
                hi.x = lo.x + r.width * f;
                uvHi.x = f;
            }
        } else {
            if (fillOrigin_ == FillOrigin::Top) {
                lo.y = hi.y - r.height * f;
                uvLo.y = 1.0f - f;
            } else {
                hi.y = lo.y + r.height * f;
                uvHi.y = f;
            }
        }
    }
    vh.AddRect(lo, hi, color(), uvLo, uvHi);
}

} // namespace engine
