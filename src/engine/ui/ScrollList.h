#pragma once
// ScrollList: a window onto content taller (or wider) than itself. Put a Mask on the list's object
// and the entries in `content`, usually a VerticalLayout with fitContent. Dragging and the wheel move
// the content, clamped to its ends; reset() returns to the start.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"

namespace fm {

class UiRect;

class ScrollList : public Behaviour, public PointerTarget {
public:
    Ref<UiRect> content;
    bool vertical = true;
    bool horizontal = false;
    /// Canvas units per wheel notch.
    float wheelStep = 60;
    FIELDS(content, vertical, horizontal, wheelStep)

    /// How far along the content is shown: 0 at the start (top or left), 1 at the end.
    glm::vec2 position() const;
    void setPosition(glm::vec2 normalised);
    void reset() { setPosition({0, 0}); }
    /// Scrolls so that a child of the content is fully in view.
    void reveal(const UiRect& entry);

    bool wantsDrag() const override { return true; }
    bool wantsScroll() const override { return true; }
    void onDrag(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;

private:
    glm::vec2 overflow() const;
    void moveBy(glm::vec2 canvasUnits);
};

} // namespace fm
