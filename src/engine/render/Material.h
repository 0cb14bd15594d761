#pragma once
// Material: how a surface is shaded. A shader kind plus named parameters (colours, floats, vectors,
// textures) and the main texture's scale and offset (which map whole-number UV offsets onto atlas cells).
// Materials are shared by renderers; a renderer asked for its own copy gets an instance, so that tinting one
// house does not tint every house. Materials that are given a name can be found by it.
//
// Parameters the shaders read: "_Color" (tint), "_Emission" (added light), "_RimPower" (0 = no rim light),
// "_Sway" (wind sway strength), "_MainTex"; water: "_ShallowColor", "_DeepColor", "_FoamColor", "_Darkness".
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Texture;

enum class ShaderKind { Lit, Unlit, Water, Sprite, Line };

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = {});
    /// Creates a material and lists it by name (a later one of the same name replaces it in the list).
    static std::shared_ptr<Material> named(std::string name, ShaderKind kind = ShaderKind::Lit);
    /// The listed material of this exact name, or the first whose name contains `part`; null when none.
    static std::shared_ptr<Material> find(std::string_view name);
    static std::shared_ptr<Material> findContaining(std::string_view part);
    /// A copy for one renderer ("name (Instance)").
    std::shared_ptr<Material> instance() const;

    std::string name;
    ShaderKind kind;
    /// Blended after the opaque pass (sprites, water and lines are always blended).
    bool transparent = false;
    bool doubleSided = false;
    bool castsShadows = true;
    glm::vec2 textureScale{1};
    glm::vec2 textureOffset{0};

    void setColour(const std::string& key, glm::vec4 value) { colours_[key] = value; }
    void setFloat(const std::string& key, float value) { floats_[key] = value; }
    void setVector(const std::string& key, glm::vec4 value) { vectors_[key] = value; }
    void setTexture(const std::string& key, std::shared_ptr<Texture> texture) { textures_[key] = std::move(texture); }
    glm::vec4 colour(const std::string& key, glm::vec4 fallback = glm::vec4(1)) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    glm::vec4 vector(const std::string& key, glm::vec4 fallback = glm::vec4(0)) const;
    std::shared_ptr<Texture> texture(const std::string& key) const;
    bool hasColour(const std::string& key) const { return colours_.count(key) != 0; }
    bool hasFloat(const std::string& key) const { return floats_.count(key) != 0; }
    bool hasTexture(const std::string& key) const { return textures_.count(key) != 0; }

    /// The main tint and texture, the two most used parameters.
    glm::vec4 mainColour() const { return colour("_Color"); }
    void setMainColour(glm::vec4 c) { setColour("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return texture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
    bool blended() const;

    /// The default vertex-coloured lit material every model uses.
    static std::shared_ptr<Material> standard();

private:
    std::map<std::string, glm::vec4, std::less<>> colours_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

/// Colours as written in data: "f6c945", "#f6c945", "#f6c945cc" or a palette name; sRGB in, linear out.
/// Throws a Fault for anything else.
glm::vec4 parseColour(std::string_view text);
/// The shared palette of the look, by name ("grass", "grass2", "leaves", "sand"...), linear.
bool paletteColour(std::string_view name, glm::vec4& out);
glm::vec3 srgbToLinear(glm::vec3 c);
glm::vec3 linearToSrgb(glm::vec3 c);

} // namespace fm
