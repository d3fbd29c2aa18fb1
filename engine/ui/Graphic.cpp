/*
 * Rebuilds a graphic's mesh lazily: UpdateMesh calls OnPopulateMesh only when the dirty flag is
 * set or the size differs from the one last built, and otherwise returns the stored mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : gameObject().GetComponentInParent<Canvas>();
}

const VertexHelper& Graphic::UpdateMesh() {
    const RectTransform* rt = rectTransform();
    const Vec2 size = rt ? rt->size() : Vec2(0.0f);
    // Size is polled because a parent's resize changes it without setting dirty_.
    if (dirty_ || size != builtSize_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        builtSize_ = size;
        dirty_ = false;
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const UiRect r = rt->rect();
    vh.AddRect(r.min(), r.max(), color_);
}

} // namespace engine
