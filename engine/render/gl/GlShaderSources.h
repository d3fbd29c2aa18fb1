#pragma once

namespace engine {

/// GLSL 3.30 core sources of the renderer's programs.
class GlShaderSources {
public:
    /// Instanced meshes; the fragment stage lights them when uLit is 1.
    static const char* MeshVertex();
    static const char* MeshFragment();
    /// The same meshes lit per vertex (low detail): the fragment stage only samples and tints.
    static const char* MeshVertexLit();
    static const char* MeshFragmentVertexLit();
    /// Camera-facing particle quads in world space.
    static const char* ParticleVertex();
    static const char* ParticleFragment();
    /// Screen-space interface triangles.
    static const char* UiVertex();
    static const char* UiFragment();
};

} // namespace engine
