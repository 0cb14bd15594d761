/*
 * Looks up shared materials by name, reads their parameters with fallbacks, and turns colour text
 * into linear colour. The list holds weak references, so a material lives only as long as
 * something else owns it, and lookups skip those already gone. Only named() adds to the list, so
 * instances and the standard material cannot be found by name. Colour text is tried as a palette
 * name first, then as hex digits.
 */
#include "engine/render/Material.h"

#include "engine/core/Fault.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace fm {
namespace {
std::vector<std::weak_ptr<Material>>& listed() {
    static std::vector<std::weak_ptr<Material>> list;
    return list;
}
} // namespace

Material::Material(ShaderKind kind, std::string name) : name(std::move(name)), kind(kind) {}

std::shared_ptr<Material> Material::named(std::string name, ShaderKind kind) {
    auto m = std::make_shared<Material>(kind, std::move(name));
    // Clearing dead entries on each addition keeps the list from growing with every material ever
    // made.
    std::erase_if(listed(), [](auto& w) { return w.expired(); });
    listed().push_back(m);
    return m;
}

std::shared_ptr<Material> Material::find(std::string_view name) {
    // Searching from the newest end lets a later material win over an earlier one of the same
    // name.
    for (auto it = listed().rbegin(); it != listed().rend(); ++it)
        if (auto m = it->lock(); m && m->name == name) return m;
    return nullptr;
}

// Unlike find(), this searches from the oldest, so the first one listed wins; an empty part
// matches any live material.
std::shared_ptr<Material> Material::findContaining(std::string_view part) {
    for (auto& w : listed())
        if (auto m = w.lock(); m && m->name.find(part) != std::string::npos) return m;
    return nullptr;
}

// Parameters are copied but textures stay shared, as the maps hold pointers to them. An instance
// of an instance gets no second suffix.
std::shared_ptr<Material> Material::instance() const {
    auto m = std::make_shared<Material>(*this);
    if (!m->name.ends_with(" (Instance)")) m->name += " (Instance)";
    return m;
}

glm::vec4 Material::colour(const std::string& key, glm::vec4 fallback) const {
    auto it = colours_.find(key);
    return it == colours_.end() ? fallback : it->second;
}
float Material::getFloat(const std::string& key, float fallback) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}
glm::vec4 Material::vector(const std::string& key, glm::vec4 fallback) const {
    auto it = vectors_.find(key);
    return it == vectors_.end() ? fallback : it->second;
}
std::shared_ptr<Texture> Material::texture(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::blended() const {
    return transparent || kind == ShaderKind::Water || kind == ShaderKind::Sprite || kind == ShaderKind::Line;
}

std::shared_ptr<Material> Material::standard() {
    static std::shared_ptr<Material> m = std::make_shared<Material>(ShaderKind::Lit, "standard");
    return m;
}

glm::vec3 srgbToLinear(glm::vec3 c) {
    // Values near black use the straight part of the curve, which also keeps negative input away
    // from pow(); 0.5 gives about 0.214.
    auto f = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return {f(c.x), f(c.y), f(c.z)};
}
glm::vec3 linearToSrgb(glm::vec3 c) {
    auto f = [](float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f; };
    return {f(c.x), f(c.y), f(c.z)};
}

namespace {
struct PaletteEntry {
    const char* name;
    const char* hex;
};
/// The look's palette: a name, and a second shade under the same name with "2".
constexpr PaletteEntry kPalette[] = {
    {"grass", "74b84e"}, {"grass2", "9ccc5a"}, {"leaves", "2f7d4a"}, {"leaves2", "8ccf5a"}, {"sand", "f0dca4"},
    {"path", "d2b07c"},  {"soil", "8a5c3b"},   {"cliff", "9a6b45"},  {"cliff2", "c08f5c"},  {"wood", "7a5236"},
    {"wood2", "a87b52"}, {"stone", "7f8088"},  {"stone2", "bdbcb8"}, {"coral", "e8654f"},   {"gold", "f6c945"},
    {"teal", "2f8f9d"},  {"cream", "f6ead0"},  {"ink", "2b2320"},    {"white", "ffffff"},   {"black", "000000"},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Leaves `out` untouched on failure. Each pair of digits is one channel, so "80" gives 8 * 16 + 0
// = 128, about 0.502; alpha is not converted from sRGB and stays 1 for six digits.
bool parseHex(std::string_view s, glm::vec4& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    float ch[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    out = glm::vec4(srgbToLinear({ch[0], ch[1], ch[2]}), ch[3]);
    return true;
}
} // namespace

bool paletteColour(std::string_view name, glm::vec4& out) {
    for (auto& e : kPalette)
        if (name == e.name) return parseHex(e.hex, out);
    return false;
}

glm::vec4 parseColour(std::string_view text) {
    glm::vec4 c;
    if (paletteColour(text, c)) return c;
    // The '#' is dropped for hex only, so "#grass" is refused.
    std::string_view hex = text.starts_with('#') ? text.substr(1) : text;
    if (parseHex(hex, c)) return c;
    fail("'{}' is no colour (hex rrggbb, rrggbbaa or a palette name)", text);
}

} // namespace fm
