/*
 * Compiles and links a shader pair in two stages, so that setup need not wait for the driver.
 * Build issues the compile and link calls and reads no status; the first valid() asks for the
 * result, logs a failure and frees the two shader objects, whose ids until then mark the result as
 * unread. MakeVertexArray stands apart and describes an interleaved vertex layout to GL.
 */
#include "platform/backend/gl/GlShader.h"

#include "platform/log/Log.h"

namespace {
GLuint Compile(GLenum kind, const char* body) {
    // GLSL ES takes #version only at the very start of the source, so the body is appended after
    // it.
    std::string source = std::string("#version 300 es\nprecision highp float;\n") + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// True when the shader compiled; else logs why.
bool Compiled(const std::string& name, GLenum kind, GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    Log::Error("Shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + log);
    return false;
}
}  // namespace

GlShader::~GlShader() { Release(); }

void GlShader::Release() {
    if (program_) glDeleteProgram(program_);
    if (vertex_) glDeleteShader(vertex_);
    if (fragment_) glDeleteShader(fragment_);
    program_ = vertex_ = fragment_ = 0;
}

bool GlShader::Build(const std::string& name, const char* vertex, const char* fragment,
                     const std::vector<std::pair<GLuint, const char*>>& attributes) {
    Release();
    name_ = name;
    vertex_ = Compile(GL_VERTEX_SHADER, vertex);
    fragment_ = Compile(GL_FRAGMENT_SHADER, fragment);
    program_ = glCreateProgram();
    if (!vertex_ || !fragment_ || !program_) {
        Log::Error("Shader '" + name + "': the driver gave no shader objects");
        Release();
        return false;
    }
    glAttachShader(program_, vertex_);
    glAttachShader(program_, fragment_);
    // A bound location takes effect only at the next link, so this must come before glLinkProgram.
    for (auto& [location, attribute] : attributes)
        glBindAttribLocation(program_, location, attribute);
    glLinkProgram(program_);
    return true;
}

bool GlShader::valid() const {
    // No vertex shader left means the result was read already or Build has not succeeded; program_
    // alone then answers.
    if (!vertex_) return program_ != 0;
    // One wait for the whole program; the shaders are asked only to say what failed.
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        bool compiled = Compiled(name_, GL_VERTEX_SHADER, vertex_);
        // Compiled stands left of && so that the fragment shader's log is written even when the
        // vertex shader failed.
        compiled = Compiled(name_, GL_FRAGMENT_SHADER, fragment_) && compiled;
        if (compiled) {
            char log[2048] = {};
            glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
            Log::Error("Shader '" + name_ + "' does not link: " + log);
        }
        glDeleteProgram(program_);
        program_ = 0;
    }
    // A linked program keeps its executable without the shader objects.
    glDeleteShader(vertex_);
    glDeleteShader(fragment_);
    vertex_ = fragment_ = 0;
    return program_ != 0;
}

void MakeVertexArray(GLuint& vao, GLuint& vbo, GLsizei stride,
                     std::initializer_list<VertexAttribute> attributes) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLuint slot = 0;
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(slot);
        // This call records the buffer bound to GL_ARRAY_BUFFER at that moment, so vbo has to be
        // bound before the loop.
        glVertexAttribPointer(slot, a.size, a.type, a.normalized, stride,
                              reinterpret_cast<void*>(a.offset));
        ++slot;
    }
    glBindVertexArray(0);
}
