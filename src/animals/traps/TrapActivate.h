#pragma once
// TrapActivate: the kinds a set trap catches, and the host's feel for a creature stepping onto one. The
// host asks from each creature's own tick, so a trap springs wherever creatures roam, near any player,
// whether or not the host has the trap's part of the island on screen. Clients only show the trap.
#include "engine/scene/Behaviour.h"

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

    /// Whether a trap catching these templates catches this creature.
    static bool catches(const std::vector<std::string>& canCatch, const AnimalAI& creature);
    /// Gives a tile object view a trap when its rules list what it catches.
    static void fitTo(Object& shown, const TileObjectSettings& rules);
    /// Host: springs a set trap the creature's body touches, on any tile next to it.
    static void feelUnder(AnimalAI& creature);
};

} // namespace fm
