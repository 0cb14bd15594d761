#pragma once
// TrapActivate: on a set trap's tile object. On the host it feels for a creature of a kind the trap
// can catch stepping onto it, and springs: the creature goes into a crate on the trap's tile and the
// trap leaves it. Clients only show the trap; their own contacts do nothing.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace fm {

class AnimalAI;
struct TileObjectSettings;

class TrapActivate : public Behaviour {
public:
    /// Templates of the creature kinds the trap catches.
    std::vector<std::string> canCatch;
    FIELDS(canCatch)

    /// Whether the trap catches a creature of this kind.
    bool catches(const AnimalAI& creature) const;
    /// Gives a tile object view a trap when its rules list what it catches.
    static void fitTo(Object& shown, const TileObjectSettings& rules);

    void onEnable() override;

private:
    Routine feelForCreatures();
};

} // namespace fm
