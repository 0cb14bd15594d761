/*
 * Checks for save slots at once on enabling and then on every thirtieth frame, since refresh
 * restarts the countdown that onFrame runs down.
 */
#include "save/HideMenuButtonsWhenNoFile.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "save/SaveLoad.h"

namespace fm {

void HideMenuButtonsWhenNoFile::onEnable() { refresh(); }

void HideMenuButtonsWhenNoFile::onFrame() {
    if (--framesToNextLook_ > 0) return;
    refresh();
}

void HideMenuButtonsWhenNoFile::refresh() {
    framesToNextLook_ = 30;
    const bool any = SaveLoad::isASaveSlot();
    if (loadButton) loadButton->setActive(any);
    if (loadButtonDummy) loadButtonDummy->setActive(!any);
}

REGISTER_BEHAVIOUR(HideMenuButtonsWhenNoFile)

} // namespace fm
