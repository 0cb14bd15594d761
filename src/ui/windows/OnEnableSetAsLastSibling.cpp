/*
 * Moves the object to its parent's last child slot on each enable, if it has a parent.
 */
#include "ui/windows/OnEnableSetAsLastSibling.h"

#include "engine/scene/Registry.h"

namespace fm {

void OnEnableSetAsLastSibling::onEnable() {
    if (Object* parent = object().parent()) object().setSiblingIndex(parent->childCount() - 1);
}

REGISTER_BEHAVIOUR(OnEnableSetAsLastSibling)

} // namespace fm
