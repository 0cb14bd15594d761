// The photo request's requirement: a resident, one or two creatures, a carryable, a place or a biome.
// Whether a photo of the album meets it is the album's own test of what the photo shows. Every draw
// needs a candidate: with none, the request is not made rather than drawn for ever.
// A carryable asked for is one sold by weight; the spring egg only in spring, when nests hold it.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/CarryTable.h"
#include "multiplayer/records/BoardRecords.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "save/SaveLoad.h"
#include "trade/weight/SellByWeight.h"
#include "world/grid/WorldManager.h"

#include <vector>

namespace fm {

namespace {

/// A uniform pick among the candidates; the draw itself is one integer, as a redrawing loop's last is.
int pick(const std::vector<int>& candidates) {
    return candidates[static_cast<std::size_t>(Random::range(0, static_cast<int>(candidates.size())))];
}

const AnimalAI* creatureOf(int id) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(id) : nullptr;
    return kind ? kind->get<AnimalAI>() : nullptr;
}

/// The carryable that nests give only in the fourth month, and that month.
constexpr int kSpringEggCarryable = 3, kSpringMonth = 4;

/// Carryables sold by weight that may be asked for this month, by their number in the table.
std::vector<int> photographableCarryables() {
    std::vector<int> found;
    const SaveLoad* saves = SaveLoad::saveOrLoad;
    const WorldManager* world = WorldManager::instance();
    const int month = world ? world->month : 1;
    const int count = saves ? static_cast<int>(saves->carryablePrefabs.size()) : 0;
    for (int number = 0; number < count; ++number) {
        const Object* shape = carry::findTemplate(number);
        if (!shape || !shape->get<SellByWeight>()) continue;
        if (number == kSpringEggCarryable && month != kSpringMonth) continue;
        found.push_back(number);
    }
    return found;
}

} // namespace

std::optional<PhotoChallenge> PhotoChallenge::make(photoSubject setSubjectType) {
    PhotoChallenge challenge;
    challenge.subjectType = setSubjectType;
    if (!challenge.randomiseRequirements()) return std::nullopt;
    return challenge;
}

bool PhotoChallenge::randomiseRequirements() {
    switch (subjectType) {
    case Npc: {
        std::vector<int> movedIn;
        for (int npc = 0; npc < NPCDetails::count(); ++npc)
            if (NPCManager::hasMovedIn(npc)) movedIn.push_back(npc);
        if (movedIn.empty()) return false;
        subjectIds = {pick(movedIn)};
        reward = 4000;
        return true;
    }
    case Animal: {
        const AnimalManager* animals = AnimalManager::manage;
        std::vector<int> requestable;
        for (int id = 0; animals && id < static_cast<int>(animals->allAnimals.size()); ++id)
            if (const AnimalAI* ai = creatureOf(id); ai && ai->photoRequestable) requestable.push_back(id);
        if (requestable.empty()) return false;
        subjectIds.assign(static_cast<std::size_t>(Random::range(1, 3)), 0);
        reward = 1000;
        for (int& id : subjectIds) {
            id = pick(requestable);
            reward += creatureOf(id)->dangerValue * 2;
        }
        return true;
    }
    case Location: {
        const int b = Random::range(500, 1500);
        const int c = Random::range(500, 1500);
        const WorldManager* world = WorldManager::instance();
        const int tx = b / 2, ty = c / 2;
        const int height = world && WorldManager::isPositionOnMap(tx, ty) ? world->heightMap(tx, ty) : 0;
        photoLocation = {static_cast<float>(b), static_cast<float>(height), static_cast<float>(c)};
        reward = Random::range(9, 14) * 1000;
        return true;
    }
    case Biome:
        subjectIds = {Random::range(0, 12)};
        reward = Random::range(6, 14) * 1000;
        return true;
    case Carryable: {
        const std::vector<int> candidates = photographableCarryables();
        if (candidates.empty()) return false;
        subjectIds = {pick(candidates)};
        const SellByWeight* weighed = carry::findTemplate(subjectIds[0])->get<SellByWeight>();
        reward = math::roundHalfEven(weighed->rewardPerKG / 1.25);
        return true;
    }
    default:
        return false;
    }
}

vec3 PhotoChallenge::getRequiredLocation() const {
    if (photoLocation.size() != 3) return vec3(0);
    return vec3(photoLocation[0], photoLocation[1], photoLocation[2]);
}

std::string PhotoChallenge::returnRequiredLocationBiomeName() const {
    if (subjectType == Biome && !subjectIds.empty()) return GenerateMap::getBiomeNameById(subjectIds[0]);
    const GenerateMap* island = GenerateMap::instance();
    if (!island || photoLocation.size() != 3) return {};
    const int x = math::roundHalfEven(photoLocation[0] / 2.0), y = math::roundHalfEven(photoLocation[2] / 2.0);
    return GenerateMap::getBiomeNameById(island->checkBiomType(x, y));
}

} // namespace fm
