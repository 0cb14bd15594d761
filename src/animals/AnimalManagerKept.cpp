// Creatures that stay through nights and saves: penned ones of a kind kept when fenced off, and the
// alphas of the hunting challenges with their days. Also the nests of the nesting grounds, which lay
// in month 4. Host only.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/SaveAlphaAnimal.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace fm {
namespace {

constexpr int kEggCarryable = 3;
/// Now and then a nest holds a giant egg instead, heavier and worth more on the scale.
constexpr int kGiantEggCarryable = 9, kGiantEggOdds = 8;
constexpr int kNestMonth = 4;

// Dividing by ten drops the variation: 63 gives kind 6. The sign is tested first because -1 / 10
// is 0 in C++, and an invalid code would pass for kind 0. Null means no manager, a bad code or an
// unknown kind, and callers must test for it.
const AnimalAI* kindOf(int code) {
    const AnimalManager* manager = AnimalManager::manage;
    const Object* source = manager && code >= 0 ? manager->templateOf(code / 10) : nullptr;
    return source ? source->get<AnimalAI>() : nullptr;
}

/// A loaded entry is applied only with a kind this island knows, a tile on the map and days not below 0.
bool soundEntry(const FencedOffAnimal& entry) {
    return AnimalManager::manage && AnimalManager::manage->knowsCode(entry.animalId) &&
           WorldManager::isPositionOnMap(entry.xPos, entry.yPos) && entry.daysRemaining >= 0;
}

vec3 nestPosition(const Nest& nest) {
    const WorldManager& world = *WorldManager::instance();
    // A tile is two world units wide, so tile (10, 7) at height 1 lies at (20, 1, 14).
    return {2.0f * nest.xPos, static_cast<float>(world.heightMap(nest.xPos, nest.yPos)), 2.0f * nest.yPos};
}

void layEgg(Nest& nest) {
    // The nest records its egg even when there is no sharer to put one into the world.
    nest.giveEgg();
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        sharer->spawnACarryable(Random::range(0, kGiantEggOdds) == 0 ? kGiantEggCarryable : kEggCarryable,
                                nestPosition(nest));
}

/// The nests of the island, saved with the town.
struct TownNestsSave {
    std::vector<Nest> allNests;
    FIELDS(allNests)
};

} // namespace

// --- Which records stay

bool AnimalChunk::isFencedOff(int code, int x, int y) {
    // Both are needed: the kind must be marked as kept, and its tile must be fenced. A marked
    // creature outside a fence is not kept by this test.
    const AnimalAI* kind = kindOf(code);
    const WorldManager* world = WorldManager::instance();
    return kind && kind->saveFencedOffAnimalsEvent && world && WorldManager::isPositionOnMap(x, y) &&
           world->fencedOffMap(x, y) > 0;
}

bool AnimalChunk::isAlpha(int code) {
    const AnimalAI* kind = kindOf(code);
    // Decided by a component on the kind's template, so every variation of the kind counts alike.
    return kind && kind->get<SaveAlphaAnimal>();
}

// Appends to the manager's lists without clearing them; getAllFencedOffAnimals empties both before
// it calls this for each chunk. Only alphas carry their days over, while penned creatures are
// written with 0.
void AnimalChunk::fillFencedOffAnimalArray() const {
    AnimalManager& manager = *AnimalManager::manage;
    for (const AnimalsSaved& a : thisChunk) {
        // A penned alpha is listed once, as an alpha: listed twice it would be placed twice on load.
        if (isAlpha(a.animalId))
            manager.alphaAnimals.push_back({a.animalId, a.xPos, a.yPos, a.daysRemaining});
        else if (isFencedOff(a.animalId, a.xPos, a.yPos))
            manager.fencedOffAnimals.push_back({a.animalId, a.xPos, a.yPos, 0});
    }
}

void AnimalChunk::clearNonActiveChunk() {
    if (NetworkNavMesh* nav = NetworkNavMesh::nav; nav && !nav->doesPositionNeedNavChunk(chunkX, chunkY)) return;
    // Either reason is enough to stay, so an alpha outlasts the clearing without a fence.
    std::erase_if(thisChunk, [](const AnimalsSaved& a) {
        return !isFencedOff(a.animalId, a.xPos, a.yPos) && !isAlpha(a.animalId);
    });
    needsNewDayRefresh = true;
}

// --- Gathering, placing

bool AnimalManager::knowsCode(int code) const { return code >= 0 && templateOf(code / 10) != nullptr; }

void AnimalManager::getAllFencedOffAnimals() {
    fencedOffAnimals.clear();
    alphaAnimals.clear();
    // Raised after the lists are emptied and before the chunks are read, so anything a listener
    // adds to either is kept.
    saveFencedOffAnimalsEvent.raise();
    for (const AnimalChunk& chunk : loadedChunks) chunk.fillFencedOffAnimalArray();
}

void AnimalManager::placeFencedOffAnimalIntoChunk(const FencedOffAnimal& animal) {
    // Where players already stand the chunk has come to life: the creature joins it at once.
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (nav && nav->doesPositionHaveNavChunk(animal.xPos, animal.yPos)) {
        AnimalsSaved{animal.animalId, animal.xPos, animal.yPos, vec3(0), 1}.spawnAnimal();
        return;
    }
    // A penned creature starts with one day on both paths, whatever its entry says.
    saveAnimalToChunk(animal.animalId, animal.xPos, animal.yPos, vec3(0), 1);
}

// Takes the same two paths as a penned creature, but passes the days through, so an alpha keeps
// what it had left.
void AnimalManager::placeHuntingTargetOnMap(int code, int x, int y, int days) {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    if (nav && nav->doesPositionHaveNavChunk(x, y)) {
        AnimalsSaved{code, x, y, vec3(0), days}.spawnAnimal();
        return;
    }
    saveAnimalToChunk(code, x, y, vec3(0), days);
}

void FencedOffAnimalSave::saveAnimals(bool endOfDaySave) {
    AnimalManager& manager = *AnimalManager::manage;
    // At the end of a day the lists gathered earlier are saved as they stand; gathering again
    // would replace them with what the chunks hold now.
    if (!endOfDaySave) manager.getAllFencedOffAnimals();
    fencedOffAnimals = manager.fencedOffAnimals;
    alphas = manager.alphaAnimals;
}

// Unsound entries are skipped one by one, so a bad one does not stop the rest from loading.
void FencedOffAnimalSave::loadAnimals() const {
    AnimalManager& manager = *AnimalManager::manage;
    for (const FencedOffAnimal& entry : fencedOffAnimals)
        if (soundEntry(entry)) manager.placeFencedOffAnimalIntoChunk(entry);
    for (const FencedOffAnimal& entry : alphas)
        if (soundEntry(entry))
            manager.placeHuntingTargetOnMap(entry.animalId, entry.xPos, entry.yPos, entry.daysRemaining);
}

// --- Nests

bool Nest::isEggNearby() const {
    const WorldManager& world = *WorldManager::instance();
    // Must come before nestPosition, which reads the height map at this tile.
    if (!WorldManager::isPositionOnMap(xPos, yPos)) return false;
    const vec3 at = nestPosition(*this);
    return std::any_of(world.allCarriables.begin(), world.allCarriables.end(), [&](const Ref<PickUpAndCarry>& c) {
        // Either kind of egg counts. Six world units are three tiles, and a difference in height
        // adds to the distance.
        return c && (c->prefabId == kEggCarryable || c->prefabId == kGiantEggCarryable) &&
               glm::distance(c->object().position(), at) < 6;
    });
}

void AnimalManager::addNestToList(int x, int y) {
    for (const Nest& nest : allNests)
        if (nest.check(x, y)) return;
    allNests.push_back(Nest{x, y, 5});
    const WorldManager& world = *WorldManager::instance();
    // Taken after push_back, which may move the whole list and leave older references dangling.
    Nest& fresh = allNests.back();
    if (world.month == kNestMonth && !fresh.isEggNearby() && fresh.canHaveEgg() && Random::range(0, 5) == 3)
        layEgg(fresh);
}

void AnimalManager::addEggsToNests() {
    const WorldManager& world = *WorldManager::instance();
    const GenerateMap* generator = GenerateMap::instance();
    if (world.month != kNestMonth || !generator) return;
    const int nestObject = generator->cassowaryNestObjects.getBiomObject(nullptr);
    // Indexes are collected first, because erasing inside the loop would shift the nests still to
    // be visited.
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < allNests.size(); ++i) {
        Nest& nest = allNests[i];
        if (!WorldManager::isPositionOnMap(nest.xPos, nest.yPos) ||
            world.onTileMap(nest.xPos, nest.yPos) != nestObject) {
            gone.push_back(i);
        } else if (nest.isEggNearby()) {
        } else if (nest.canHaveEgg() && Random::range(0, 5) == 3) {
            layEgg(nest);
        } else {
            // Reached when the nest may not lay yet or its 1 in 5 draw missed. A nest with an egg
            // nearby takes the empty branch above and counts no day.
            nest.addDaySinceEgg();
        }
    }
    // Erased from the back so that the remaining indexes stay valid: with 1 and 3 gone, removing 3
    // first leaves 1 where it was.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) allNests.erase(allNests.begin() + static_cast<long>(*it));
}

void AnimalManager::registerKeptRecords() {
    SaveRecordRegistry::add<FencedOffAnimalSave>(
        "animalDetails", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](FencedOffAnimalSave& record) {
            if (!manage) return;
            // The flag serves one save only. It is cleared right after, so the next save gathers
            // afresh unless the flag is set again.
            record.saveAnimals(manage->gatheredForDayChange);
            manage->gatheredForDayChange = false;
        },
        [](const FencedOffAnimalSave& record) {
            if (!manage) return;
            record.loadAnimals();
        });
    SaveRecordRegistry::add<TownNestsSave>(
        "town", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](TownNestsSave& record) {
            if (manage) record.allNests = manage->allNests;
        },
        [](const TownNestsSave& record) {
            if (!manage) return;
            // Added directly rather than through addNestToList, so a loaded nest keeps its saved
            // state and no new egg is rolled.
            for (const Nest& nest : record.allNests)
                if (WorldManager::isPositionOnMap(nest.xPos, nest.yPos)) manage->allNests.push_back(nest);
        });
}

} // namespace fm
