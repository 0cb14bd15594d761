#include "town/doors/InteriorWorkTable.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "trade/crafting/WorkTable.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(InteriorWorkTable)

std::vector<InteriorWorkTable*>& InteriorWorkTable::shown() {
    static std::vector<InteriorWorkTable*> tables;
    return tables;
}

void InteriorWorkTable::onEnable() { shown().push_back(this); }

void InteriorWorkTable::onDisable() { std::erase(shown(), this); }

InteriorWorkTable* InteriorWorkTable::ahead(const Object& player) {
    vec3 forward = player.forward();
    forward.y = 0;
    const vec3 reach = player.position() + forward * (kReach / 2);
    InteriorWorkTable* best = nullptr;
    float nearest = kReach;
    for (InteriorWorkTable* table : shown()) {
        vec3 apart = table->object().position() - reach;
        apart.y = 0;
        // Only what stands in front: a bench behind the player's back is not the one they face.
        vec3 toTable = table->object().position() - player.position();
        toTable.y = 0;
        if (glm::dot(toTable, forward) <= 0) continue;
        if (const float d = glm::length(apart); d < nearest) {
            nearest = d;
            best = table;
        }
    }
    return best;
}

bool InteriorWorkTable::useAhead(const Object& player) {
    InteriorWorkTable* table = ahead(player);
    const WorkTable* kind = table ? WorkTable::forObject(ObjectTables::objectId(table->tableObject)) : nullptr;
    if (!kind) return false;
    // No island tile: a table indoors crafts from the pockets alone.
    kind->use(-1, -1);
    return true;
}

} // namespace fm
