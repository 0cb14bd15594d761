#pragma once
// Renderer-internal: a compiled GLSL ES program with its uniform locations looked up once by name.
#include <glm/glm.hpp>

#include <span>
#include <string>
#include <unordered_map>

namespace fm {

/// Compiles and links a GLSL ES program for any engine part that draws (renderer, particles, interface);
/// returns its GL id, or throws a Fault with the compiler's log, naming the program.
unsigned linkProgram(const std::string& name, const std::string& vertex, const std::string& fragment);

class Program {
public:
    /// Compiles and links; throws a Fault with the compiler's log, naming the program.
    Program(std::string name, const std::string& vertex, const std::string& fragment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const;
    void set(const char* uniform, int v);
    void set(const char* uniform, float v);
    void set(const char* uniform, glm::vec2 v);
    void set(const char* uniform, glm::vec3 v);
    void set(const char* uniform, glm::vec4 v);
    void set(const char* uniform, const glm::mat4& m);
    void set(const char* uniform, std::span<const glm::mat4> m);
    void set(const char* uniform, std::span<const glm::vec4> v);
    /// Binds a GL texture to a unit and points the sampler at it.
    void texture(const char* uniform, int unit, unsigned glTexture);

private:
    int location(const char* uniform);

    std::string name_;
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace fm
