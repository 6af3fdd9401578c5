#pragma once
#include <cstddef>
#include <initializer_list>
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

    // Sources without the #version line; it is added here. Hands the sources to the driver
    // without waiting for it: the outcome is read (and a failure logged) when the program is
    // first used, so the driver compiles every program while the game sets up. False only when
    // the driver gives no program at all.
    bool Build(const std::string& name, const char* vertex, const char* fragment,
               const std::vector<std::pair<GLuint, const char*>>& attributes);
    void Use() const { glUseProgram(valid() ? program_ : 0); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    // The first call waits for the driver.
    bool valid() const;

private:
    void Release();

    std::string name_;
    mutable GLuint program_ = 0;
    mutable GLuint vertex_ = 0, fragment_ = 0;  // until the outcome is read
};

// One attribute of an interleaved vertex: `size` components of `type` at byte `offset`.
struct VertexAttribute {
    GLint size;
    GLenum type;
    size_t offset;
    GLboolean normalized = GL_FALSE;
};

// Makes a vertex array over a new buffer of `stride`-byte vertices, attribute i at location i;
// the caller fills the buffer per draw.
void MakeVertexArray(GLuint& vao, GLuint& vbo, GLsizei stride,
                     std::initializer_list<VertexAttribute> attributes);
