/*
 * Springs a trap on the host when a wild creature's body comes close to its middle. feelUnder
 * starts from the creature, narrows the nearby tiles by their settings, confirms contact with a
 * physics query and hands the tile to ActivateTrap. It reads the catch list from the tile
 * settings, not from the component that fitTo puts on the shown object.
 */
#include "animals/traps/TrapActivate.h"

#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/taming/Taming.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(TrapActivate)

namespace {

/// How near a creature's body must come to the trap's middle to spring it.
constexpr float kTrapReach = 0.9f;

} // namespace

// An empty list catches nothing.
bool TrapActivate::catches(const std::vector<std::string>& canCatch, const AnimalAI& creature) {
    return std::any_of(canCatch.begin(), canCatch.end(),
                       [&](const std::string& kind) { return taming::speciesOfTemplate(kind) == creature.animalId; });
}

// A TrapActivate already on the object is reused, so fitting it again replaces the list without
// adding a second component.
void TrapActivate::fitTo(Object& shown, const TileObjectSettings& rules) {
    if (rules.parts.trapCatches.empty()) return;
    TrapActivate* trap = shown.get<TrapActivate>() ? shown.get<TrapActivate>() : shown.add<TrapActivate>();
    trap->canCatch = rules.parts.trapCatches;
}

void TrapActivate::feelUnder(AnimalAI& creature) {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!world || !sharer || !Network::isHost() || !creature.isSpawned() || creature.isDead() ||
        creature.get<FarmAnimal>())
        return;
    static const unsigned creatures = Layers::bit(Layers::byName("Animal"));
    // A trap's middle stands on its tile's corner, two units apart: the tiles around the nearest corner
    // hold every trap the body can reach.
    const vec3 at = creature.object().position();
    // At x = 7.3 the nearest corner is 4, so columns 3 to 5 are searched, with middles at 6, 8 and
    // 10.
    const int nearX = math::roundHalfEven(at.x / 2), nearY = math::roundHalfEven(at.z / 2);
    for (int y = nearY - 1; y <= nearY + 1; ++y)
        for (int x = nearX - 1; x <= nearX + 1; ++x) {
            if (!WorldManager::isPositionOnMap(x, y)) continue;
            const int id = world->onTileMap(x, y);
            // The id indexes allObjectSettings below, so it must be valid first.
            if (!world->validObjectId(id)) continue;
            const std::vector<std::string>& kinds =
                world->allObjectSettings[static_cast<std::size_t>(id)].parts.trapCatches;
            if (kinds.empty() || !catches(kinds, creature)) continue;
            const vec3 middle(2.0f * x, static_cast<float>(world->heightMap(x, y)), 2.0f * y);
            // The collider may sit on a child of the creature, hence the search through its
            // parents. Other animals in the sphere do not spring the trap for this one.
            for (Collider* c : Physics::overlapSphere(middle + vec3(0, 0.4f, 0), kTrapReach, creatures))
                if (c->getInParents<AnimalAI>() == &creature) {
                    // Stop here: ActivateTrap may have sent the creature away, and one creature
                    // must not spring two traps.
                    sharer->ActivateTrap(creature.netId(), x, y);
                    return;
                }
        }
}

} // namespace fm
