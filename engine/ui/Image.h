#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

/// A coloured rectangle, optionally textured, optionally filled only in part.
///
/// With the Filled type and the horizontal method the visible part is fillAmount of the width, growing from
/// the left edge (or the right one with fillOrigin Right); the texture is cut the same way, not squeezed.
class Image : public Graphic {
  public:
    /// How the rectangle is drawn.
    enum class Type { Simple, Filled };
    /// Which way a filled image grows.
    enum class FillMethod { Horizontal, Vertical };
    /// Edge a fill starts from.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Type type() const { return type_; }
    void SetType(Type t) {
        type_ = t;
        SetVerticesDirty();
    }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) {
        fillMethod_ = m;
        SetVerticesDirty();
    }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) {
        fillOrigin_ = o;
        SetVerticesDirty();
    }
    /// Visible part of a filled image, clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    /// Texture drawn over the rectangle (null: plain colour). Not owned.
    Texture* texture() const { return texture_; }
    void SetTexture(Texture* t) {
        texture_ = t;
        SetVerticesDirty();
    }
    Texture* mainTexture() const override { return texture_; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.0f;
    Texture* texture_ = nullptr;
};

} // namespace engine
