#pragma once
// What behaviours implement to hear the pointer (mouse, finger or gamepad cursor). The event system
// finds the topmost element under the pointer and calls the first object up from it that has a
// PointerTarget; drags go to the first one up from the press that wants drags (a scroll list under
// its buttons). Selection moves with clicks and with the controller.
#include <glm/glm.hpp>

namespace fm {

class Object;

struct PointerEvent {
    glm::vec2 position{0};
    /// Movement since the last event, window pixels.
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// Wheel or scroll gesture, in notches.
    glm::vec2 scroll{0};
    /// 0 left or touch, 1 right, 2 middle.
    int button = 0;
    Object* pressed = nullptr;
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    /// Down and up on the same element, without a drag in between.
    virtual void onClick(const PointerEvent&) {}
    virtual bool wantsDrag() const { return false; }
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual bool wantsScroll() const { return false; }
    virtual void onScroll(const PointerEvent&) {}
    virtual void onSelect() {}
    virtual void onDeselect() {}
};

} // namespace fm
