#pragma once
// Rich text: the markup labels accept. <b>, <color=name|#rrggbb>, <size=N> (or N%) and their closing
// tags change the style of what follows; <sprite=N> places icon N of the interface sprite sheet; tab
// and newline pass through. Players' and translators' text is forgiving: an unclosed tag runs to the
// end, a closing tag ends the latest of its own kind even when mis-nested, a stray closing tag is
// dropped, and anything else in angle brackets ("<name>") prints as written.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace fm {

struct RichChar {
    char32_t code = 0;
    bool bold = false;
    /// Tint from <color>; alpha 0 means "the label's own colour".
    glm::vec4 color{0};
    /// Size from <size>, in canvas units; 0 means the label's own size.
    float size = 0;
    /// Relative size from <size=N%>, 1 otherwise (applies when size is 0).
    float scale = 1;
    /// Sprite sheet index from <sprite=N>, or -1 for a letter.
    int sprite = -1;
};

class RichText {
public:
    /// Parses markup; with `markup` false, every character is taken literally.
    static std::vector<RichChar> parse(std::string_view text, bool markup = true);
    /// The number of characters (letters, blanks, sprites, newlines) once tags are removed.
    static int parsedLength(std::string_view text);
    /// The text without its tags (sprites become U+FFFC).
    static std::string plain(std::string_view text);
};

/// Decodes one UTF-8 code point at `i`, advancing it; broken bytes read as U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& i);
void appendUtf8(std::string& out, char32_t code);

} // namespace fm
