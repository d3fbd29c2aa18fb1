#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RegisteredComponent.h"

namespace engine {

/// The scene's directional light: it shines along its object's forward (+Z) axis. Lit materials get
/// diffuse light from it plus a flat ambient term. With several enabled lights the renderer uses the one
/// made first.
class Light : public Component, public RegisteredComponent<Light> {
public:
    /// Light colour (linear, 0..1 per channel).
    const Vec3& color() const { return color_; }
    void SetColor(const Vec3& c) { color_ = c; }
    /// Multiplier of the colour. [>= 0]
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
    /// Light that reaches every surface regardless of its facing.
    const Vec3& ambient() const { return ambient_; }
    void SetAmbient(const Vec3& a) { ambient_ = a; }
    /// World direction the light travels in.
    Vec3 direction() const;

    void OnEnable() override { Register(this); }
    void OnDisable() override { Unregister(); }

private:
    Vec3 color_{1.0f, 0.96f, 0.9f};
    float intensity_ = 1.0f;
    Vec3 ambient_{0.35f, 0.37f, 0.42f};
};

} // namespace engine
