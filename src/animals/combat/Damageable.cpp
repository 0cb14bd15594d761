#include "animals/combat/Damageable.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void Damageable::attackAndDoDamage(int, Object*) { notBuiltYet("creatures and objects taking damage"); }

void Damageable::CmdChangeHealth(int) { notBuiltYet("add to the player's health on the host"); }
void Damageable::CmdChangeHealthTo(int) { notBuiltYet("set the player's health on the host"); }
void Damageable::CmdChangeMaxHealth(int) { notBuiltYet("set the player's maximum health on the host"); }

REGISTER_BEHAVIOUR(Damageable)

} // namespace fm
