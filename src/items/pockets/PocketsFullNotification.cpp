#include "items/pockets/PocketsFullNotification.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void PocketsFullNotification::showPocketsFull(bool) { notBuiltYet("the pockets-full pop-up"); }

REGISTER_BEHAVIOUR(PocketsFullNotification)

} // namespace fm
