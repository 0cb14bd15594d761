/*
 * Turns GLSL source into linked GL programs and feeds them their uniforms and textures. Both
 * stages are compiled, then linked, and a failure at either step ends in a fault carrying the
 * driver's log. Uniform values go to whichever program is current, so use() must come before set()
 * and texture(). A GL context must be current throughout, destruction included.
 */
#include "engine/render/Program.h"

#include "engine/core/Fault.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace fm {
namespace {
GLuint compile(const std::string& programName, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        // The log is read before the shader is deleted, as its text goes with it; anything beyond
        // the buffer is cut off.
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        fail("shader '{}' ({}) does not compile: {}", programName, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             log);
    }
    return s;
}
} // namespace

unsigned linkProgram(const std::string& name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion here; GL frees them once the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        glDeleteProgram(id);
        fail("shader '{}' does not link: {}", name, log);
    }
    return id;
}

Program::Program(std::string name, const std::string& vertex, const std::string& fragment) : name_(std::move(name)) {
    // Uses name_, because the parameter has already been moved from.
    id_ = linkProgram(name_, vertex, fragment);
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

void Program::use() const { glUseProgram(id_); }

int Program::location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, uniform);
    // A name the program lacks is stored as -1 too, and GL silently ignores uniform writes to -1.
    locations_.emplace(uniform, loc);
    return loc;
}

void Program::set(const char* u, int v) { glUniform1i(location(u), v); }
void Program::set(const char* u, float v) { glUniform1f(location(u), v); }
void Program::set(const char* u, glm::vec2 v) { glUniform2fv(location(u), 1, glm::value_ptr(v)); }
void Program::set(const char* u, glm::vec3 v) { glUniform3fv(location(u), 1, glm::value_ptr(v)); }
void Program::set(const char* u, glm::vec4 v) { glUniform4fv(location(u), 1, glm::value_ptr(v)); }
void Program::set(const char* u, const glm::mat4& m) {
    glUniformMatrix4fv(location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void Program::set(const char* u, std::span<const glm::mat4> m) {
    // An empty span has no first element to point at, so the uniform keeps its earlier value.
    if (!m.empty()) glUniformMatrix4fv(location(u), static_cast<GLsizei>(m.size()), GL_FALSE, glm::value_ptr(m[0]));
}
void Program::set(const char* u, std::span<const glm::vec4> v) {
    if (!v.empty()) glUniform4fv(location(u), static_cast<GLsizei>(v.size()), glm::value_ptr(v[0]));
}

void Program::texture(const char* uniform, int unit, unsigned glTexture) {
    // The unit stays active afterwards, so later texture binds land on it.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, glTexture);
    glUniform1i(location(uniform), unit);
}

} // namespace fm
