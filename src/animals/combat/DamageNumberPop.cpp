#include "animals/combat/DamageNumberPop.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

void DamageNumberPop::setDamageText(int) { notBuiltYet("floating damage numbers"); }

REGISTER_BEHAVIOUR(DamageNumberPop)

} // namespace fm
