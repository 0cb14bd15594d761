#pragma once
// SpawnAnimalButton: a button of the developer item menu that brings a creature of one kind to life
// on the tile where the local player stands, in its first look, belonging to nobody. Creatures are the
// host's to make, so on a guest the button only says no.
#include "engine/scene/Behaviour.h"

namespace fm {

class SpawnAnimalButton : public Behaviour {
public:
    /// The kind: its row in the island's creature table.
    int animalNo = -1;
    FIELDS(animalNo)

    /// Makes the button for a kind under the menu's list.
    static SpawnAnimalButton* make(Object* parent, int kind);
    /// The press: the creature appears on the local player's tile.
    void spawnAnimal();

    void onStart() override;
};

} // namespace fm
