#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/gl/Gl.h"

// A linked GLSL ES 3.00 program. Attribute locations are bound by name before linking so that
// vertex layouts can be shared between programs.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Sources without the #version line; it is added here. Logs and returns false on failure.
    bool Build(const std::string& name, const char* vertex, const char* fragment,
               const std::vector<std::pair<GLuint, const char*>>& attributes);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    bool valid() const { return program_ != 0; }

private:
    GLuint program_ = 0;
};
