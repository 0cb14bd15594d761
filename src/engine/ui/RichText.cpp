/*
 * Reads text once from left to right, turning each tag into a change of the style stacks and each
 * character into a RichChar stamped with the style then in force. Text that does not form a known
 * tag falls through to the UTF-8 decoder and is kept as characters. The length and plain-text
 * functions run the same parse, so they agree with it on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Format.h"
#include "engine/ui/Palette.h"

#include <optional>
#include <tuple>

namespace fm {
namespace {

/// The style stacks while parsing; each closing tag pops its own stack only.
struct StyleStacks {
    // A nesting count: after two <b> tags, one </b> still leaves the text bold.
    int bold = 0;
    std::vector<glm::vec4> colors;
    std::vector<std::pair<float, float>> sizes; // absolute size, relative scale

    RichChar style(char32_t code) const {
        RichChar c;
        c.code = code;
        c.bold = bold > 0;
        if (!colors.empty()) c.color = colors.back();
        // Only the innermost size counts; a percentage inside an absolute size replaces it and
        // does not multiply it.
        if (!sizes.empty()) std::tie(c.size, c.scale) = sizes.back();
        return c;
    }
};

std::optional<std::pair<float, float>> parseSize(std::string_view v) {
    bool percent = v.ends_with('%');
    if (percent) v.remove_suffix(1);
    auto n = format::parseFloat(v);
    // Zero is refused because a stored size of 0 stands for the label's own size.
    if (!n || *n <= 0) return std::nullopt;
    // "150%" gives {0, 1.5} and "24" gives {24, 1}.
    return percent ? std::pair{0.0f, *n / 100} : std::pair{*n, 1.0f};
}

/// Applies one tag's body (between '<' and '>'); false when it is not a tag we know.
bool applyTag(std::string_view body, StyleStacks& s, std::vector<RichChar>& out) {
    if (body == "b") return ++s.bold, true;
    // Stopping at zero keeps a stray closing tag from cancelling a later <b>.
    if (body == "/b") return s.bold = std::max(0, s.bold - 1), true;
    if (body == "/color") {
        if (!s.colors.empty()) s.colors.pop_back();
        return true;
    }
    if (body == "/size") {
        if (!s.sizes.empty()) s.sizes.pop_back();
        return true;
    }
    auto eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = body.substr(0, eq), value = body.substr(eq + 1);
    if (name == "color") {
        auto c = palette::parse(value);
        // An unknown colour pushes nothing and returns false, so the tag is printed as written.
        if (c) s.colors.push_back(*c);
        return c.has_value();
    }
    if (name == "size") {
        auto size = parseSize(value);
        if (size) s.sizes.push_back(*size);
        return size.has_value();
    }
    if (name == "sprite") {
        auto index = format::parseInt(value);
        if (!index || *index < 0) return false;
        // A sprite takes the current style and fills one character place, so it counts in
        // parsedLength().
        RichChar c = s.style(0xFFFC);
        c.sprite = *index;
        out.push_back(c);
        return true;
    }
    return false;
}

} // namespace

// Needs i below the text's length, and moves it by at least one byte even on bad input, so a
// caller's loop always ends.
char32_t decodeUtf8(std::string_view t, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    unsigned char b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= t.size()) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
    // leaving 2; adding six bits from each following byte gives 0x20AC.
    char32_t code = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, so that byte is read afresh as a possible
            // start.
            i += k;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return code;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::vector<RichChar> RichText::parse(std::string_view text, bool markup) {
    std::vector<RichChar> out;
    StyleStacks styles;
    std::size_t i = 0;
    while (i < text.size()) {
        if (markup && text[i] == '<') {
            auto close = text.find('>', i + 1);
            auto nextOpen = text.find('<', i + 1);
            // A tag must close before another '<' opens: in "1 < 2 <b>" the first '<' is printed
            // and <b> still works. When no '<' follows, nextOpen is npos, the largest value, and
            // the comparison holds.
            if (close != std::string_view::npos && close < nextOpen &&
                applyTag(text.substr(i + 1, close - i - 1), styles, out)) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(styles.style(decodeUtf8(text, i)));
    }
    return out;
}

int RichText::parsedLength(std::string_view text) { return int(parse(text).size()); }

std::string RichText::plain(std::string_view text) {
    std::string out;
    // The default markup setting applies, so tags vanish and each sprite leaves its placeholder
    // character.
    for (auto& c : parse(text)) appendUtf8(out, c.code);
    return out;
}

} // namespace fm
