/*
 * Gathers the texts under a root object and tests the active, non-empty ones with gtest
 * expectations, which record a failure and carry on, so one call can report several faults. Each
 * text is tested for fit, then glyphs, then position on the screen.
 */
#include "support/Readable.h"

#include "engine/scene/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm::test {
namespace {

/// Decodes UTF-8 into code points.
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length n and the top bits; each following byte adds six
        // more. For the bytes C3 A9, n is 2, C3 & 1F is 3, and 3 << 6 | 29 gives E9. The size test
        // stops a sequence cut short from reading past the end.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + std::size_t(k) < s.size(); ++k) cp = (cp << 6) | (s[i + std::size_t(k)] & 0x3F);
        out.push_back(cp);
        i += std::size_t(n);
    }
    return out;
}

} // namespace

void expectReadable(Object& root, glm::vec2 screen, const std::string& label) {
    std::vector<Text*> texts;
    root.getAllInChildren(texts);
    for (Text* text : texts) {
        if (!text->object().activeInHierarchy() || text->text.empty()) continue;
        EXPECT_TRUE(text->layout().fits) << label << ": '" << text->text << "' is clipped in " << text->object().name;
        for (char32_t cp : codePoints(text->text)) {
            // Spaces and control characters such as line breaks need no glyph.
            if (cp > ' ') {
                EXPECT_TRUE(Fonts::hasGlyph(cp)) << label << ": no glyph U+" << std::hex << unsigned(cp);
            }
        }
        // A text in a scrolling list shows only inside the list's mask, which is what must stay on the screen.
        const Object* parent = text->object().parent();
        const Mask* mask = parent ? parent->getInParents<Mask>() : nullptr;
        const auto corners = (mask ? mask->object() : text->object()).get<UiRect>()->worldCorners();
        const std::string where = label + ": '" + text->text + "' in " + text->object().name;
        for (const auto& corner : corners) {
            EXPECT_GE(corner.x, -0.5f) << where;
            EXPECT_LE(corner.x, screen.x + 0.5f) << where;
            EXPECT_GE(corner.y, -0.5f) << where;
            EXPECT_LE(corner.y, screen.y + 0.5f) << where;
        }
    }
}

} // namespace fm::test
