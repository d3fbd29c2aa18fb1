/*
 * Holds the GLSL sources for meshes, particles and the interface, assembled at compile time from
 * shared pieces. The two mesh pairs read the same vertex and instance inputs and differ in where
 * light is computed: per pixel or per vertex. Attribute locations must match the pointers set by
 * the renderer, and the outputs of a vertex stage must match the inputs of its own fragment stage,
 * so the pairs cannot be mixed.
 */
#include "engine/render/gl/GlShaderSources.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {

// Joins literals into one terminated array at compile time, so the programs share their declarations
// without building strings at start-up.
template <std::size_t... N> constexpr auto Join(const char (&... parts)[N]) {
    // Each literal's size includes its terminator; these are dropped and a single one is added.
    // Joining "ab" and "cd" gives 3 + 3 - 2 + 1 = 5 characters. Zero initialisation supplies the
    // final terminator.
    std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
    std::size_t at = 0;
    auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i) joined[at++] = part[i];
    };
    (append(parts, N), ...);
    return joined;
}

// GLSL requires the version directive before any other code, so this is the first piece of every
// join.
constexpr char VERSION[] = "#version 330 core\n";

// The instanced mesh layout both mesh vertex stages read: the vertex, then the model matrix and tint of the
// instance.
constexpr char MESH_INPUTS[] = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
)";

// For model = rotation * scale the normal matrix is model * scale^-2; the squared scales are the
// squared lengths of the columns, so non-uniform scale needs no inverse per vertex.
constexpr char WORLD_NORMAL[] = R"(vec3 WorldNormal(mat4 model, vec3 normal) {
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    return mat3(model) * (normal / max(s2, vec3(1e-12)));
}
)";

// Goes into whichever stage computes the light. The direction is the one the light travels in,
// since the shaders negate it, and it is expected to have unit length because they do not
// normalise it.
constexpr char LIGHT_UNIFORMS[] = R"(uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
)";

constexpr char SURFACE_UNIFORMS[] = R"(uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uEmission;
uniform vec4 uEmissionColor;
)";

// The normal is passed on unnormalised; interpolation would change its length anyway, so the
// fragment stage divides by it.
constexpr auto MESH_VERTEX = Join(VERSION, MESH_INPUTS, WORLD_NORMAL, R"(out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    vNormal = WorldNormal(model, aNormal);
    vUv = aUv;
    vColor = aColor * iTint;
}
)");

// The normal is flipped on back faces so double-sided surfaces are lit on the side that is seen. A
// normal of (0, 1, 0) under light direction (0, -1, 0) gives full light. Emission is added after
// lighting, so it shows in the dark too.
constexpr auto MESH_FRAGMENT = Join(VERSION, SURFACE_UNIFORMS, LIGHT_UNIFORMS, R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTex, vUv) * vColor;
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        float len = length(vNormal);
        // Meshes without normals are lit as if facing the light.
        float ndl = 1.0;
        if (len > 1e-6) {
            vec3 n = vNormal / len;
            if (!gl_FrontFacing) n = -n;
            ndl = max(dot(n, -uLightDir), 0.0);
        }
        light = uAmbient + uLightColor * ndl;
    }
    fragColor = vec4(base.rgb * light + uEmission * uEmissionColor.rgb, base.a);
}
)");

// Computes the light once per vertex and lets it be interpolated, which costs less per pixel but
// is coarser on large triangles.
constexpr auto MESH_VERTEX_LIT = Join(VERSION, MESH_INPUTS, WORLD_NORMAL, LIGHT_UNIFORMS, R"(out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    vUv = aUv;
    vColor = aColor * iTint;
    vLight = vec3(1.0);
    if (uLit == 1) {
        vec3 n = WorldNormal(model, aNormal);
        float len = length(n);
        // Meshes without normals are lit as if facing the light; double-sided surfaces take the light of their
        // front on both sides.
        float ndl = len > 1e-6 ? max(dot(n / len, -uLightDir), 0.0) : 1.0;
        vLight = uAmbient + uLightColor * ndl;
    }
}
)");

// Needs no light uniforms: unlit materials arrive with a light of 1, which leaves the base colour
// unchanged.
constexpr auto MESH_FRAGMENT_VERTEX_LIT = Join(VERSION, SURFACE_UNIFORMS, R"(in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTex, vUv) * vColor;
    fragColor = vec4(base.rgb * vLight + uEmission * uEmissionColor.rgb, base.a);
}
)");

// Positions are already in world space, so no model matrix is applied.
constexpr auto PARTICLE_VERTEX = Join(VERSION, R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)");

constexpr auto PARTICLE_FRAGMENT = Join(VERSION, R"(in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uTex, vUv) * vColor;
}
)");

// Maps (0, 0) to the bottom left corner, the same origin glScissor uses, so clips need no vertical
// flip. On an 800 by 600 screen, (400, 150) becomes (0, -0.5).
constexpr auto UI_VERTEX = Join(VERSION, R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)");

// Has no colour uniform; tint comes from the vertices alone.
constexpr auto UI_FRAGMENT = Join(VERSION, R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)");

} // namespace

// The returned pointers refer to static, terminated arrays, so callers neither free them nor pass
// a length.
const char* GlShaderSources::MeshVertex() { return MESH_VERTEX.data(); }

const char* GlShaderSources::MeshFragment() { return MESH_FRAGMENT.data(); }

const char* GlShaderSources::MeshVertexLit() { return MESH_VERTEX_LIT.data(); }

const char* GlShaderSources::MeshFragmentVertexLit() { return MESH_FRAGMENT_VERTEX_LIT.data(); }

const char* GlShaderSources::ParticleVertex() { return PARTICLE_VERTEX.data(); }

const char* GlShaderSources::ParticleFragment() { return PARTICLE_FRAGMENT.data(); }

const char* GlShaderSources::UiVertex() { return UI_VERTEX.data(); }

const char* GlShaderSources::UiFragment() { return UI_FRAGMENT.data(); }

} // namespace engine
