/*
 * Turns colour text into RGBA floats from 0 to 1, trying hex after a leading '#' and otherwise a
 * table lookup that ignores case; unreadable text gives no value.
 */
#include "engine/ui/Palette.h"

#include <cctype>
#include <string>
#include <utility>

namespace fm::palette {
namespace {

// Names here must be lower case, because parse() lowers its text before comparing.
constexpr std::pair<std::string_view, glm::vec4> named[] = {
    {"cream", cream},
    {"paper", paper},
    {"ink", ink},
    {"teal", teal},
    {"coral", coral},
    {"sun", sun},
    {"leaf", leaf},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {0.878f, 0.271f, 0.243f, 1}},
    {"green", {0.361f, 0.667f, 0.282f, 1}},
    {"blue", {0.247f, 0.482f, 0.804f, 1}},
    {"yellow", {0.976f, 0.804f, 0.243f, 1}},
    {"orange", {0.957f, 0.561f, 0.220f, 1}},
    {"purple", {0.557f, 0.396f, 0.753f, 1}},
    {"grey", {0.55f, 0.55f, 0.55f, 1}},
    {"gray", {0.55f, 0.55f, 0.55f, 1}},
    {"brown", {0.561f, 0.392f, 0.259f, 1}},
    {"pink", {0.949f, 0.620f, 0.718f, 1}},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<glm::vec4> parseHex(std::string_view h) {
    if (h.size() != 6 && h.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour and eight overwrite it.
    glm::vec4 out{0, 0, 0, 1};
    for (std::size_t i = 0; i < h.size(); i += 2) {
        int hi = hexDigit(h[i]), lo = hexDigit(h[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Each pair fills one channel: "2a" is 2 * 16 + 10 = 42, stored as 42 / 255, about 0.165.
        out[int(i / 2)] = float(hi * 16 + lo) / 255.0f;
    }
    return out;
}

} // namespace

std::optional<glm::vec4> parse(std::string_view text) {
    // The length test keeps front() and back() off empty text and stops a lone quote mark from
    // counting as both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.starts_with('#')) return parseHex(text.substr(1));
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [name, colour] : named)
        if (name == lower) return colour;
    return std::nullopt;
}

} // namespace fm::palette
