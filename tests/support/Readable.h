#pragma once
// Whether the words of a window read whole on a screen: every shown text fits its box, every letter
// has a glyph in the game's fonts, and no text leaves the screen. Also the three screen shapes the
// windows are looked at in.
#include <glm/vec2.hpp>

#include <string>

namespace fm {
class Object;
}

namespace fm::test {

/// A screen shape the game's windows must read whole at: its name in picture names, and its size.
struct ScreenShape {
    const char* name;
    glm::ivec2 size;
};

/// 16:9, the phone's 20:9 and the tablet's 4:3, all 720 pixels high.
inline constexpr ScreenShape kScreenShapes[] = {{"16x9", {1280, 720}}, {"20x9", {1600, 720}}, {"4x3", {960, 720}}};

/// Adds a test failure, named `label` and the text's object, for every shown text under `root` that is
/// clipped, has a letter with no glyph, or has a corner off a screen of this size (for a text in a
/// scrolling list, the list's mask has).
void expectReadable(Object& root, glm::vec2 screen, const std::string& label);

} // namespace fm::test
