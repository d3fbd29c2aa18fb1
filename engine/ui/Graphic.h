#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Texture;
class RectTransform;
class Canvas;

/// Something drawn on a canvas. Subclasses fill their own mesh in OnPopulateMesh, in their own coordinates
/// (origin at the RectTransform's pivot, canvas units).
///
/// The interface module asks for a new mesh when the graphic is marked dirty or its rectangle changed size,
/// just before the frame is drawn (after the late steps). A graphic drawn differently every frame calls
/// SetVerticesDirty every frame step. The mesh storage is kept between rebuilds.
class Graphic : public Component {
  public:
    /// Reserves the mesh storage of one quad, what most graphics draw, so the first rebuild in play finds room.
    Graphic() { mesh_.ReserveQuads(1); }

    /// Tint multiplied into every vertex colour. RGBA in [0, 1].
    const Vec4& color() const { return color_; }
    void SetColor(const Vec4& c) {
        color_ = c;
        SetVerticesDirty();
    }
    /// Whether pointers hit this graphic (and so the element it belongs to).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    /// Texture sampled by the mesh; null means plain colour.
    virtual Texture* mainTexture() const { return nullptr; }

    /// Asks for OnPopulateMesh before the next draw.
    void SetVerticesDirty() { dirty_ = true; }
    bool verticesDirty() const { return dirty_; }

    /// The rectangle transform on the same object (null when missing).
    RectTransform* rectTransform() const;
    /// The root canvas this graphic is drawn on, or null.
    Canvas* canvas() const;

    /// Rebuilds the mesh now when dirty or resized; returns the mesh. Called by the interface module.
    const VertexHelper& UpdateMesh();
    /// The mesh built last.
    const VertexHelper& mesh() const { return mesh_; }
    /// Colour tint applied on top of color() by a selectable's transition (not part of the mesh).
    const Vec4& tint() const { return tint_; }
    void SetTint(const Vec4& t) { tint_ = t; }

  protected:
    /// Fills vh (already cleared) with this graphic's triangles.
    virtual void OnPopulateMesh(VertexHelper& vh);

  private:
    VertexHelper mesh_;
    Vec4 color_{1.0f};
    Vec4 tint_{1.0f};
    Vec2 builtSize_{-1.0f};
    bool raycastTarget_ = true;
    bool dirty_ = true;
};

} // namespace engine
