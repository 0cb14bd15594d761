/*
 * Boils the latched touches, mouse, wheel, triggers, stick and keys down to one frame record,
 * which each update rebuilds from scratch. Touches take precedence: the mouse drives the tap and
 * drag only while the touch list is empty. The pointer sequence and the last pinch distance
 * outlive a frame, because a tap or a pinch can be told only by comparing with earlier updates.
 */
#include "engine/input/Gestures.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace fm {
namespace {

constexpr double tapSeconds = 0.3;
constexpr float tapTravelSquared = 2500; // 50 pixels
constexpr float pixelsPerNotch = 30;

/// One pointer sequence (a finger, or the mouse with its left button down).
struct Sequence {
    bool active = false;
    double startedAt = 0;
    glm::vec2 start{0}, latest{0};
};

GestureFrame frame;
Sequence sequence;
float lastPinchDistance = 0;

void follow(bool down, glm::vec2 at) {
    if (down && !sequence.active)
        sequence = {true, Time::unscaledTime(), at, at};
    else if (down)
        sequence.latest = at;
    else if (sequence.active) {
        sequence.active = false;
        sequence.latest = at;
        glm::vec2 moved = sequence.latest - sequence.start;
        // Squared lengths are compared to spare a root: a move of 30 by 40 pixels gives 2500 and
        // just fails. Only start and end count, not the path between them.
        if (Time::unscaledTime() - sequence.startedAt < tapSeconds && glm::dot(moved, moved) < tapTravelSquared) {
            frame.tap = true;
            frame.tapPosition = sequence.latest;
        }
    }
}

glm::vec2 keyStick() {
    auto axis = [](const char* minus, const char* minus2, const char* plus, const char* plus2) {
        return float(Input::keyHeld(plus) || Input::keyHeld(plus2)) -
               float(Input::keyHeld(minus) || Input::keyHeld(minus2));
    };
    glm::vec2 v{axis("a", "leftArrow", "d", "rightArrow"), axis("s", "downArrow", "w", "upArrow")};
    float length = glm::length(v);
    // Two keys at once give a length of 1.41, cut back to 1; a zero vector is returned undivided.
    return length > 1 ? v / length : v;
}

} // namespace

const GestureFrame& Gestures::current() { return frame; }

void Gestures::update() {
    frame = GestureFrame{};
    const auto& touches = Input::touches();
    int down = 0;
    for (auto& t : touches) down += t.phase != TouchPhase::Ended;

    if (!touches.empty()) {
        const Touch& first = touches.front();
        if (down <= 1) follow(first.phase != TouchPhase::Ended, first.position);
        if (down == 1) {
            frame.dragging = true;
            frame.drag = first.delta;
        }
    } else {
        // A click that goes down and up within one frame is pressed but not held, so testing both
        // still starts a sequence, which a later update can end as a tap.
        follow(Input::mouseHeld(0) || Input::mousePressed(0), Input::mousePosition());
        if (Input::mouseHeld(0)) {
            frame.dragging = true;
            frame.drag = Input::mouseDelta();
        }
    }

    if (down == 2) {
        float distance = glm::distance(touches[0].position, touches[1].position);
        // Zero means no earlier distance, so the first two-finger frame gives no pinch; distances
        // of 100 and then 120 give 20.
        if (lastPinchDistance > 0) frame.pinch = distance - lastPinchDistance;
        lastPinchDistance = distance;
    } else {
        lastPinchDistance = 0;
        frame.pinch = Input::wheel().y * pixelsPerNotch + (Input::rightTrigger() - Input::leftTrigger()) * 10;
    }

    frame.stick = Input::leftStick();
    if (frame.stick == glm::vec2(0)) frame.stick = keyStick();
}

} // namespace fm
