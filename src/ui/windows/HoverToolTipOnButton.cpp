#include "ui/windows/HoverToolTipOnButton.h"

#include "engine/scene/Registry.h"
#include "ui/cursor/CursorImageChange.h"

namespace fm {

void HoverToolTipOnButton::onStart() { myInvButton = Ref<InvButton>(get<InvButton>()); }

void HoverToolTipOnButton::onFrame() {
    CursorImageChange* cursor = CursorImageChange::change;
    if (!cursor || !myInvButton) return;
    const bool isSource = cursor->buttonHovering.get() == this;
    if (myInvButton->hovering && !isSource)
        cursor->setNewHovering(this);
    else if (!myInvButton->hovering && isSource)
        cursor->setNewHovering(nullptr);
}

void HoverToolTipOnButton::onDisable() {
    CursorImageChange* cursor = CursorImageChange::change;
    if (cursor && cursor->buttonHovering.get() == this) cursor->setNewHovering(nullptr);
}

REGISTER_BEHAVIOUR(HoverToolTipOnButton)

} // namespace fm
