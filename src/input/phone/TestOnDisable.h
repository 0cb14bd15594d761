#pragma once
// A marker some authored objects carry: disabling it does nothing, and it has no other behaviour.
#include "engine/scene/Behaviour.h"

namespace fm {

class TestOnDisable : public Behaviour {
public:
    void onDisable() override {}
};

} // namespace fm
