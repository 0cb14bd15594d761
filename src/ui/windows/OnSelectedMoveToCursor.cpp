/*
 * Waits for its button to become selected, then asks the shared cursor to rest at a point taken
 * from the rect's world corners. The request is dropped when snapping is off, the mouse is in use
 * or there is no rect.
 */
#include "ui/windows/OnSelectedMoveToCursor.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "ui/cursor/CursorImageChange.h"
#include "ui/options/OptionsMenu.h"

namespace fm {

void OnSelectedMoveToCursor::onCreate() {
    if (!thisButton) thisButton = Ref<UiRect>(get<UiRect>());
    if (auto* button = get<Button>())
        button->selectionChanged.subscribe(this, [this](bool selected) {
            if (selected) OnSelect();
        });
}

glm::vec2 OnSelectedMoveToCursor::cursorPoint() const {
    if (!thisButton) return {};
    const auto corners = thisButton->worldCorners();
    // Half the distance between opposite corners: a row 200 wide puts the point 98 to the right of
    // its position.
    const float halfWidth = (corners[2].x - corners[0].x) * 0.5f;
    return thisButton->worldPosition() + glm::vec2(halfWidth - 2, 0);
}

void OnSelectedMoveToCursor::OnSelect() {
    // With no options menu to ask, snapping counts as on.
    const bool snapping = !OptionsMenu::options || OptionsMenu::options->isUsingSnapCursor;
    if (!snapping || Input::mouseInUse() || !thisButton) return;
    if (CursorImageChange* cursor = CursorImageChange::change) cursor->restOn(object(), cursorPoint());
}

REGISTER_BEHAVIOUR(OnSelectedMoveToCursor)

} // namespace fm
