#include "animals/combat/Damageable.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void Damageable::attackAndDoDamage(int, Object*) { notBuiltYet("creatures and objects taking damage"); }

REGISTER_BEHAVIOUR(Damageable)

} // namespace fm
