#pragma once
// Whether a window fits the screen: every rectangle under it inside the screen's bounds (half a pixel
// of slack), buttons big enough to touch at 1280 x 720, and one-line text no wider than its box.
#include <glm/vec2.hpp>

#include <string>
#include <utility>

namespace fm {
class Object;
}

namespace fm::test {

/// Which rectangles a fit check passes over, and what it asks of them beyond staying on screen.
struct FitRules {
    /// Only rectangles active in the hierarchy (a window's hidden pages are left out).
    bool activeOnly = false;
    /// Rectangles of no size, which show nothing.
    bool skipEmpty = false;
    /// What a mask holds shows only inside the mask, which is checked itself.
    bool skipMasked = false;
    /// Buttons at least 44 pixels each way at 1280 x 720.
    bool touchSizedButtons = true;
    /// Text on one line (neither wrapped nor sized to fit) no wider than its rectangle.
    bool textFits = true;
};

/// Adds a test failure, named `label` and the rectangle's object, for every rule broken under `root`.
void expectInside(Object& root, glm::vec2 screen, const std::string& label, const FitRules& rules = {});

/// The window-pixel box a rectangle covers: its lowest and highest corner.
std::pair<glm::vec2, glm::vec2> boxOf(const Object& o);

} // namespace fm::test
