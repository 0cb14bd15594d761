#pragma once
// Gestures: the few things the game reads from a pointer, the same whichever device made them. A
// finger, the mouse and the gamepad all feed one tap, one drag, one pinch and one stick:
//   tap    a touch or left click shorter than 0.3 s that moved less than 50 pixels, for one frame;
//   drag   one finger's movement, or the mouse's while the left button is held (pixels this frame);
//   pinch  two fingers' change of distance, or the wheel (30 pixels a notch), or the triggers;
//   stick  the gamepad's left stick, else W A S D or the arrow keys, at most length 1.
#include <glm/glm.hpp>

namespace fm {

struct GestureFrame {
    bool tap = false;
    glm::vec2 tapPosition{0};
    bool dragging = false;
    glm::vec2 drag{0};
    float pinch = 0;
    glm::vec2 stick{0};
};

class Gestures {
public:
    static const GestureFrame& current();
    /// Engine-internal: computed once a frame, right after input is latched.
    static void update();
};

} // namespace fm
