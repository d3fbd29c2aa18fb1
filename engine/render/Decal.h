#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RegisteredComponent.h"

namespace engine {

class Material;

/// A textured quad laid flat on the ground at its object's position (blood, blob shadows): it keeps only
/// the object's turn about the vertical axis, takes its size from the object's X and Z scale, and fades by
/// an alpha factor. Drawn after opaque surfaces, blended, slightly lifted so it never flickers with the floor.
class Decal : public Component, public RegisteredComponent<Decal> {
public:
    Decal() = default;
    explicit Decal(Material* material, const Vec2& size = Vec2(1.0f)) : material_(material), size_(size) {}

    /// Material of the quad (AlphaBlend or Additive blending); null draws nothing.
    Material* material() const { return material_; }
    void SetMaterial(Material* m) { material_ = m; }
    /// Width (object X) and length (object Z) in units before the object's scale.
    const Vec2& size() const { return size_; }
    void SetSize(const Vec2& s) { size_ = s; }
    /// Opacity multiplier. [0, 1]
    float fade() const { return fade_; }
    void SetFade(float f) { fade_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    /// Colour multiplied into the material's.
    const Vec4& color() const { return color_; }
    void SetColor(const Vec4& c) { color_ = c; }
    /// Height above the object's position the quad is drawn at, in units. [>= 0]
    float lift() const { return lift_; }
    void SetLift(float l) { lift_ = l < 0.0f ? 0.0f : l; }

    /// The quad's local-to-world matrix (unit quad in the XZ plane facing up).
    Mat4 GroundMatrix() const;

    void OnEnable() override { Register(this); }
    void OnDisable() override { Unregister(); }

private:
    Material* material_ = nullptr;
    Vec2 size_{1.0f};
    float fade_ = 1.0f;
    Vec4 color_{1.0f};
    float lift_ = 0.02f;
};

} // namespace engine
