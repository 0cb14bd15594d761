/*
 * Picks the colour on enable only, counting siblings from zero; later reordering leaves it
 * unchanged.
 */
#include "ui/windows/changeColorByChild.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

namespace fm {

void changeColorByChild::onEnable() {
    if (!image) return;
    image->color = object().siblingIndex() % 2 == 1 ? oddColor : evenColor;
}

REGISTER_BEHAVIOUR(changeColorByChild)

} // namespace fm
