/*
 * Turns carryable objects into save entries and back, and sets out a few on a new island. Saving
 * filters the world's carryables through belongsInSave and copies each into a CarryableObject;
 * loading runs SpawnTheObject on each entry, which spawns through NetworkMapSharer and then
 * restores the animal data. newIslandExpected_ is a one-shot flag that loading clears and
 * takeNewIsland consumes. afterHostLoad has to come after loading, because it places the starting
 * set only while the world has no carryables.
 */
#include "interaction/carry/CarrySave.h"

#include "animals/farm/AnimalCarryBox.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "interaction/carry/CarryTable.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace fm {

namespace {
constexpr float kLostBelow = -2000;
/// What the tide left by the dock of a new island: a crate, a barrel, a log and a bale, by number.
constexpr int kStartingCarryables[] = {0, 7, 1, 6};
} // namespace

// An object with both components is recorded as a farm animal box, since the box is tested first;
// only that branch keeps a name. The position is stored as three numbers, a count SpawnTheObject
// checks.
CarryableObject::CarryableObject(const PickUpAndCarry& myCarry) {
    carryablePrefabId = myCarry.prefabId;
    const vec3 at = myCarry.object().position();
    position = {at.x, at.y, at.z};
    if (const AnimalCarryBox* box = myCarry.get<AnimalCarryBox>()) {
        farmAnimalBox = true;
        animalId = box->animalId.get();
        animalVariation = box->variation.get();
        animalName = box->animalName.get();
    } else if (const TrappedAnimal* crate = myCarry.get<TrappedAnimal>()) {
        trappedAnimal = true;
        animalId = crate->trappedAnimalId.get();
        animalVariation = crate->trappedAnimalVariation.get();
    }
}

// Tile centres lie at even coordinates, so halving and rounding gives the nearest tile: x 7
// becomes 3.5 and then tile 4, while x 5 becomes 2.5 and then tile 2. Off the map, or without a
// world, the height is 2.
float CarryableObject::heightForLostEntry(float x, float z) {
    const int tileX = math::roundHalfEven(x / 2), tileY = math::roundHalfEven(z / 2);
    const WorldManager* world = WorldManager::instance();
    if (world && WorldManager::isPositionOnMap(tileX, tileY)) return static_cast<float>(world->heightMap(tileX, tileY));
    return 2;
}

PickUpAndCarry* CarryableObject::SpawnTheObject() const {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const std::string* name = carry::templateName(carryablePrefabId);
    // A number from a game with more carryables, or a position without its three values, is left out.
    if (!sharer || !name || position.size() != 3) {
        log::warn("a saved carryable ({}) is not known here and is left out", carryablePrefabId);
        return nullptr;
    }
    vec3 at(position[0], position[1], position[2]);
    // This has to precede the height test: NaN fails every ordered comparison, so it would count
    // as not lost and reach the spawn.
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) return nullptr;
    if (at.y <= kLostBelow) {
        log::info("Found a carriable out of world space. Moving back");
        log::info("{}", *name);
        log::info("({}, {}, {})", at.x, at.y, at.z);
        at.y = heightForLostEntry(at.x, at.z);
    }
    PickUpAndCarry* made = sharer->spawnACarryable(carryablePrefabId, at, false);
    if (!made) return nullptr;
    // A bought animal's box comes back with its animal inside.
    if (AnimalCarryBox* box = made->get<AnimalCarryBox>(); box && farmAnimalBox)
        box->setUp(animalId, animalVariation, animalName);
    // A trap crate comes back with its creature; one saved without it (an older save), or with a
    // creature this island has no such kind or coat of, stays empty.
    if (TrappedAnimal* crate = made->get<TrappedAnimal>();
        crate && trappedAnimal && TrappedAnimal::isKnownCreature(animalId, animalVariation)) {
        crate->trappedAnimalId = animalId;
        crate->trappedAnimalVariation = animalVariation;
    }
    if (!made->investigationItem) made->OnLoadCheckForVehicles();
    return made;
}

// The order of the tests matters. Anything at or below insideHeight is kept before its level is
// looked at; above that, an object carried while the current level is not Overworld is left out
// even if droppedOnMap says Overworld.
bool CarrySave::belongsInSave(const PickUpAndCarry& carry) {
    if (carry.object().destroyPending() || carry.delivered.get()) return false;
    if (carry.object().position().y <= PickUpAndCarry::insideHeight) return true;
    // Away from the island the one in a player's hands is on the level being played, not the island.
    if (PickUpAndCarry::currentLevel() != PickUpAndCarry::DroppedLocation::Overworld && carry.IsCarriedByPlayer())
        return false;
    return carry.droppedOnMap == PickUpAndCarry::DroppedLocation::Overworld;
}

void CarrySave::saveAllCarryable() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    std::vector<CarryableObject> entries;
    for (const Ref<PickUpAndCarry>& carry : world->allCarriables)
        if (carry && belongsInSave(*carry)) entries.emplace_back(*carry);
    if (!entries.empty()) allCarryables = std::move(entries);
}

// Reading clears the flag, so a second call returns false until it is set again.
bool CarrySave::takeNewIsland() {
    const bool expected = newIslandExpected_;
    newIslandExpected_ = false;
    return expected;
}

void CarrySave::loadAllCarryable() const {
    // Cleared before the early return, so a load without a saved list also cancels the new-island
    // expectation.
    newIslandExpected_ = false;
    if (!allCarryables) return;
    for (const CarryableObject& entry : *allCarryables) entry.SpawnTheObject();
}

// May return fewer than count spots, even none, if rings 3 to 14 lack room. With near at (50, 50)
// and ring 3 all free, a count of four gives (47, 47), (51, 47), (47, 51) and (53, 51); (49, 47)
// is passed over as only two tiles from the first.
std::vector<ivec2> CarrySave::startingSpots(ivec2 near, int count) {
    std::vector<ivec2> spots;
    const WorldManager* world = WorldManager::instance();
    if (!world) return spots;
    // Rings outward from the dock, every other tile, so no two land side by side.
    for (int ring = 3; ring <= 14 && static_cast<int>(spots.size()) < count; ++ring)
        for (int dy = -ring; dy <= ring && static_cast<int>(spots.size()) < count; dy += 2)
            for (int dx = -ring; dx <= ring && static_cast<int>(spots.size()) < count; dx += 2) {
                // The loops step through the whole square, so this keeps just its border; the
                // tiles inside are nearer than this ring.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const ivec2 t = near + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(t.x, t.y) || world->onTileMap(t.x, t.y) != -1 ||
                    world->waterMap(t.x, t.y) || world->heightMap(t.x, t.y) < 1)
                    continue;
                bool apart = true;
                for (const ivec2& s : spots) apart = apart && std::max(std::abs(s.x - t.x), std::abs(s.y - t.y)) > 2;
                if (apart) spots.push_back(t);
            }
    return spots;
}

void CarrySave::afterHostLoad(bool newIsland) {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!newIsland || !world || !sharer || !world->allCarriables.empty()) return;
    const vec3 dock = world->spawnPos;
    const ivec2 near(math::roundHalfEven(dock.x / 2), math::roundHalfEven(dock.z / 2));
    const std::vector<ivec2> spots = startingSpots(near, static_cast<int>(std::size(kStartingCarryables)));
    // Spots pair with kStartingCarryables by index, so two spots would place only 0 and 7; tile 47
    // maps back to world coordinate 94.
    for (std::size_t i = 0; i < spots.size(); ++i)
        sharer->spawnACarryable(kStartingCarryables[i], vec3(2.0f * spots[i].x, 0, 2.0f * spots[i].y), true);
    log::info("a new island: {} carryables washed up by the dock", spots.size());
}

void CarrySave::registerRecord() {
    SaveRecordRegistry::add<CarrySave>(
        "carry", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](CarrySave& record) { record.saveAllCarryable(); },
        [](const CarrySave& record) { record.loadAllCarryable(); });
}

} // namespace fm
