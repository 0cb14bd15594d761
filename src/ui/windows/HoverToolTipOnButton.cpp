#include "ui/windows/HoverToolTipOnButton.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "input/InputMaster.h"
#include "ui/cursor/CursorImageChange.h"

namespace fm {

void HoverToolTipOnButton::onStart() { myInvButton = Ref<InvButton>(get<InvButton>()); }

void HoverToolTipOnButton::onFrame() {
    CursorImageChange* cursor = CursorImageChange::change;
    if (!cursor || !myInvButton) return;
    const bool isSource = cursor->buttonHovering.get() == this;
    // With the pointer in use the box sits beside the pointer, so only the pointer resting on the button
    // shows it; a keyboard selection left on the button would otherwise hang its box wherever the pointer is.
    const Button* button = get<Button>();
    const bool pointedAt = !InputMaster::usingMouse() || (button && button->hovered());
    const bool shown = myInvButton->hovering && pointedAt;
    if (shown && !isSource)
        cursor->setNewHovering(this);
    else if (!shown && isSource)
        cursor->setNewHovering(nullptr);
}

void HoverToolTipOnButton::onDisable() {
    CursorImageChange* cursor = CursorImageChange::change;
    if (cursor && cursor->buttonHovering.get() == this) cursor->setNewHovering(nullptr);
}

REGISTER_BEHAVIOUR(HoverToolTipOnButton)

} // namespace fm
