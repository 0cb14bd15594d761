#pragma once
// OnSelectedMoveToCursor: with the snapping cursor on (an option of the controls page), a pad or the
// keys selecting this element bring the menu cursor to its right-hand end, just inside the edge,
// rather than the corner every other element gets; wide rows (the title's buttons) read better so.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

namespace fm {

class OnSelectedMoveToCursor : public Behaviour {
public:
    Ref<UiRect> thisButton;
    FIELDS(thisButton)

    /// Where the cursor rests for this element: its position plus (half its width - 2, 0).
    glm::vec2 cursorPoint() const;
    /// The element has just become the selection.
    void OnSelect();

    void onCreate() override;
};

} // namespace fm
