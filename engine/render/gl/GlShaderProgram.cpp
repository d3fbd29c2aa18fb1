/*
 * Turns a pair of GLSL sources into a linked program and looks up the uniforms the renderer sets.
 * Build compiles both stages, links them and only then replaces the program held so far, so a
 * failed build leaves the earlier one usable. Use must come before setting uniforms, which go to
 * the current program.
 */
#include "engine/render/gl/GlShaderProgram.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Returns 0 on failure, which is never a valid shader name, so Build can test the result directly.
GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info - 1, nullptr, info);
    LogError(std::string("Shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " did not compile: " + info);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlShaderProgram::~GlShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info - 1, nullptr, info);
        LogError(std::string("Shader ") + name + " did not link: " + info);
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to this link and are fetched again on every build. The names must match the
    // GLSL declarations exactly; a misspelt one yields -1 and its values are silently ignored.
    uniforms_.viewProj = glGetUniformLocation(program, "uViewProj");
    uniforms_.screen = glGetUniformLocation(program, "uScreen");
    uniforms_.color = glGetUniformLocation(program, "uColor");
    uniforms_.texture = glGetUniformLocation(program, "uTex");
    uniforms_.emission = glGetUniformLocation(program, "uEmission");
    uniforms_.emissionColor = glGetUniformLocation(program, "uEmissionColor");
    uniforms_.lightDir = glGetUniformLocation(program, "uLightDir");
    uniforms_.lightColor = glGetUniformLocation(program, "uLightColor");
    uniforms_.ambient = glGetUniformLocation(program, "uAmbient");
    uniforms_.lit = glGetUniformLocation(program, "uLit");
    return true;
}

void GlShaderProgram::Use() const { glUseProgram(program_); }

} // namespace engine
