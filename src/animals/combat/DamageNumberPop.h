#pragma once
// DamageNumberPop: a number that pops up over something hit, drifts aside and fades.
#include "engine/scene/Behaviour.h"

namespace fm {

class DamageNumberPop : public Behaviour {
public:
    void setDamageText(int damage);
};

} // namespace fm
