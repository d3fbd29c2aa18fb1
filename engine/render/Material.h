#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class Texture;

/// How a surface is drawn: a shader kind plus named colour, float and texture properties.
///
/// The shader reads four inputs (base colour, main texture, emission strength, emission colour), each from
/// the property bound to it; the bindings default to the conventional names below and can be pointed at
/// authored names (the robot's skin texture "Texture2D_3D5420BB", its flash float). Setting a property by
/// name that already exists does not allocate.
class Material {
public:
    /// The shading programs of the renderer.
    enum class Shader {
        Lit,      ///< base colour × texture × vertex colour, lit by the directional light and the ambient
        Unlit,    ///< base colour × texture × vertex colour, no lighting
        Particle, ///< unlit, for particle quads (texture alpha shapes the particle)
    };
    /// How the result meets what is already drawn.
    enum class Blend {
        Opaque,     ///< replaces, writes depth
        AlphaBlend, ///< straight alpha, drawn after opaque surfaces back to front, no depth writes
        Additive,   ///< adds colour × alpha, no depth writes
    };

    /// Conventional property names.
    static constexpr std::string_view COLOR = "_Color";
    static constexpr std::string_view MAIN_TEX = "_MainTex";
    static constexpr std::string_view EMISSION = "_Emission";
    static constexpr std::string_view EMISSION_COLOR = "_EmissionColor";

    /// The values the shader reads, resolved from the bound properties whenever a property changes.
    struct ShaderInputs {
        Vec4 color{1.0f};
        const Texture* mainTexture = nullptr;
        float emission = 0.0f;
        Vec4 emissionColor{1.0f};
    };

    explicit Material(std::string name = {}, Shader shader = Shader::Lit, Blend blend = Blend::Opaque);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Shader shader() const { return shader_; }
    void SetShader(Shader s) { shader_ = s; }
    Blend blend() const { return blend_; }
    void SetBlend(Blend b) { blend_ = b; }
    /// Draws both sides of each triangle (ribbons, decals seen from below).
    bool doubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool v) { doubleSided_ = v; }
    /// Order among blended surfaces at the same distance; higher draws later. [any]
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int q) { renderQueue_ = q; }

    /// Colour property; absent: white.
    void SetColor(std::string_view property, const Vec4& value);
    Vec4 GetColor(std::string_view property) const;
    /// Float property; absent: 0.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    /// Texture property (non-owning; null clears); absent: null.
    void SetTexture(std::string_view property, const Texture* value);
    const Texture* GetTexture(std::string_view property) const;
    /// True when a property of that name has been set (of any type).
    bool HasProperty(std::string_view property) const;

    /// Shorthands for the bound base colour and main texture.
    void SetMainColor(const Vec4& c) { SetColor(colorBinding_, c); }
    void SetMainTexture(const Texture* t) { SetTexture(mainTexBinding_, t); }

    /// Points a shader input at another property name.
    void BindColor(std::string_view property);
    void BindMainTexture(std::string_view property);
    void BindEmission(std::string_view property);
    void BindEmissionColor(std::string_view property);

    /// The resolved inputs for the backend.
    const ShaderInputs& inputs() const { return inputs_; }

private:
    enum class Kind { Color, Float, Texture };
    struct Property {
        std::string name;
        Kind kind;
        Vec4 value;
        const Texture* texture;
    };
    Property* Find(std::string_view property, Kind kind);
    const Property* Find(std::string_view property, Kind kind) const;
    Property& FindOrAdd(std::string_view property, Kind kind);
    void Resolve();

    std::string name_;
    Shader shader_;
    Blend blend_;
    bool doubleSided_ = false;
    int renderQueue_ = 0;
    std::vector<Property> properties_;
    std::string colorBinding_{COLOR};
    std::string mainTexBinding_{MAIN_TEX};
    std::string emissionBinding_{EMISSION};
    std::string emissionColorBinding_{EMISSION_COLOR};
    ShaderInputs inputs_;
};

} // namespace engine
