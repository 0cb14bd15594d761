/*
 * Registers the marker behaviour with the scene registry and adds no logic.
 */
#include "town/special/FlagPolePlacedDown.h"

#include "engine/scene/Registry.h"

namespace fm {

REGISTER_BEHAVIOUR(FlagPolePlacedDown)

} // namespace fm
