#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// One linked GLSL program (vertex + fragment) and the uniform locations the renderer sets on it.
/// Needs a current OpenGL context for every call.
class GlShaderProgram {
public:
    /// Locations of the renderer's uniforms (-1 when the program does not use one).
    struct Uniforms {
        int viewProj = -1;
        int screen = -1;
        int color = -1;
        int texture = -1;
        int emission = -1;
        int emissionColor = -1;
        int lightDir = -1;
        int lightColor = -1;
        int ambient = -1;
        int lit = -1;
    };

    GlShaderProgram() = default;
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    /// Compiles and links; on failure logs the compiler's message (naming the program) and returns false.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    /// Makes the program current.
    void Use() const;
    std::uint32_t id() const { return program_; }
    const Uniforms& uniforms() const { return uniforms_; }

private:
    std::uint32_t program_ = 0;
    Uniforms uniforms_;
};

} // namespace engine
