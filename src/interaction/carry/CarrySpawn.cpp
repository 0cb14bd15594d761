// Making carryables: the host's spawn from the table of carryable templates, and the remains a broken
// carryable leaves, which every peer places for itself.
#include "animals/combat/Damageable.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/CarryTable.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveLoad.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

// The result points into the save manager's own table, so use it at once: a change to that list
// can leave it dangling.
const std::string* carry::templateName(int prefabId) {
    const SaveLoad* saves = SaveLoad::saveOrLoad;
    if (!saves || prefabId < 0 || prefabId >= static_cast<int>(saves->carryablePrefabs.size())) return nullptr;
    return &saves->carryablePrefabs[static_cast<std::size_t>(prefabId)];
}

// Gives null for a number outside the table, and callers also test the scene's own lookup for
// null.
const Object* carry::findTemplate(int prefabId) {
    const std::string* name = templateName(prefabId);
    return name ? Scene::current().findTemplate(*name) : nullptr;
}

// With no world loaded, the height comes back unchanged.
float carry::groundUnder(vec3 pos) {
    const WorldManager* world = WorldManager::instance();
    if (!world) return pos.y;
    // The column by truncation, as the table of heights is laid out; past the edge, the edge.
    const int last = WorldManager::mapSize - 1;
    // A tile is 2 units wide and the position's z picks the map's y: x = 7.9 gives 3.95, so column
    // 3, while x = -5 gives -2, clamped to 0.
    const int x = std::clamp(math::truncate(pos.x / 2), 0, last), y = std::clamp(math::truncate(pos.z / 2), 0, last);
    return static_cast<float>(world->heightMap(x, y));
}

PickUpAndCarry* NetworkMapSharer::spawnACarryable(int carryableId, vec3 position, bool moveToGroundLevel) {
    if (!Network::isHost()) return nullptr;
    const std::string* name = carry::templateName(carryableId);
    // A number inside the table is not enough: its template must also be registered with the
    // network, and the warning covers both cases.
    if (!name || !Network::isRegisteredTemplate(*name)) {
        log::warn("no carryable template {}", carryableId);
        return nullptr;
    }
    // Must precede the spawn, so that the object's starting position and its dropToPosY share the
    // ground height; without the flag both take the caller's y.
    if (moveToGroundLevel) position.y = carry::groundUnder(position);
    Object* made = Network::spawnNew(*name, position, quat(1, 0, 0, 0), kNoConnection);
    PickUpAndCarry* carry = made ? made->get<PickUpAndCarry>() : nullptr;
    if (carry) carry->dropToPosY = position.y;
    return carry;
}

// Reads the remains' name from the template, so the broken object itself need not exist any more.
void CharInteract::spawnCarryWorldObject(int carryId, vec3 pos, quat rotation) {
    const Object* shape = carry::findTemplate(carryId);
    const Damageable* health = shape ? shape->get<Damageable>() : nullptr;
    if (!health || health->spawnWorldObjectOnDeath.empty()) return;
    if (const Object* remains = Scene::current().findTemplate(health->spawnWorldObjectOnDeath))
        Scene::current().instantiate(*remains, pos, rotation);
}

} // namespace fm
