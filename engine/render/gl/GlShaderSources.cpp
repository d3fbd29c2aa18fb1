#include "engine/render/gl/GlShaderSources.h"

namespace engine {

const char* GlShaderSources::MeshVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    // For model = rotation * scale the normal matrix is model * scale^-2; the squared scales are the
    // squared lengths of the columns, so non-uniform scale needs no inverse per vertex.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
    vUv = aUv;
    vColor = aColor * iTint;
}
)";
}

const char* GlShaderSources::MeshFragment() {
    return R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uEmission;
uniform vec4 uEmissionColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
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
)";
}

const char* GlShaderSources::MeshVertexLit() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    vUv = aUv;
    vColor = aColor * iTint;
    vLight = vec3(1.0);
    if (uLit == 1) {
        vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
        vec3 n = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
        float len = length(n);
        // Meshes without normals are lit as if facing the light; double-sided surfaces take the light of their
        // front on both sides.
        float ndl = len > 1e-6 ? max(dot(n / len, -uLightDir), 0.0) : 1.0;
        vLight = uAmbient + uLightColor * ndl;
    }
}
)";
}

const char* GlShaderSources::MeshFragmentVertexLit() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uEmission;
uniform vec4 uEmissionColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTex, vUv) * vColor;
    fragColor = vec4(base.rgb * vLight + uEmission * uEmissionColor.rgb, base.a);
}
)";
}

const char* GlShaderSources::ParticleVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPos;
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
)";
}

const char* GlShaderSources::ParticleFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uTex, vUv) * vColor;
}
)";
}

const char* GlShaderSources::UiVertex() {
    return R"(#version 330 core
layout(location = 0) in vec2 aPos;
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
)";
}

const char* GlShaderSources::UiFragment() {
    return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";
}

} // namespace engine
