#pragma once
// WorldObject: the free-standing remains of something carried that broke (a crate, a log). Every peer
// creates the remains at the same place; the host alone drops their items and releases what was inside,
// while every peer decides alike, from the global generator reseeded by place, hour and day, whether the
// carryable left behind shows. Remains may remove themselves after a time.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class WorldObject : public Behaviour {
public:
    bool destroyAndDropItemAfterTime = false;
    bool destroyAndDropBeforeTime = false;
    float destroyTime = 5;
    std::vector<Ref<Object>> dropPositions;
    float health = 100;
    /// The item dropped at each drop position, by id (-1 none).
    int itemDrop = -1;
    /// The loot table the bugs are drawn from (by key), one bug per bug position.
    std::string spawnBugOnDrop;
    std::vector<Ref<Object>> bugPositions;
    /// The creature released, by animal id (-1 none).
    int spawnAnimalOnDrop = -1;
    /// The carryable that may be left, by id (-1 none), and the percent chance of it.
    int carryableId = -1;
    float chance = 0;
    Ref<Object> dummyItem;
    FIELDS(destroyAndDropItemAfterTime, destroyAndDropBeforeTime, destroyTime, dropPositions, health, itemDrop,
           spawnBugOnDrop, bugPositions, spawnAnimalOnDrop, carryableId, chance, dummyItem)

    /// The value drawn against `chance`; 0 until drawn.
    float randomChance = 0;

    /// The drops and releases; only the host makes them.
    void doDrop();
    /// The draw that decides the carryable: seeded by place, day and hour, so every peer agrees.
    void drawCarryableChance();

    void onStart() override;

private:
    Routine runClock();
    void puff(vec3 at) const;
};

} // namespace fm
