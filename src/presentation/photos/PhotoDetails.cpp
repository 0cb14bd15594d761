/*
 * Turns live scene objects into plain records of ids, names and tile numbers, and later answers
 * questions about a photo from those records, so the subjects need not still exist. Building a
 * record stamps it with the island, position, clock and calendar of that moment. The checks share
 * two helpers, one that searches the subjects by kind and id and one that turns a position into a
 * biome. Names are not stored for creatures, residents and carryables but looked up when the list
 * is printed, with an empty or general name when the lookup fails.
 */
#include "presentation/photos/PhotoDetails.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/bugs/BugTypes.h"
#include "animals/fish/FishType.h"
#include "engine/core/Log.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "generation/island/GenerateMap.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCIdentity.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm {

namespace {

// For these two species ids `variation` holds an inventory item id instead of a colour. The
// creature constructor writes it that way and creatureName reads it back, so both must agree.
constexpr int fishKind = 1, bugKind = 2;

std::string currentIslandName() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->islandName.get() : std::string();
}

// The id may come from a saved record, so it is checked against the item list first; an unknown
// item gives an empty name.
std::string itemName(int itemId) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets || itemId < 0 || itemId >= static_cast<int>(pockets->allItems.size())) return {};
    return pockets->allItems[static_cast<std::size_t>(itemId)].getInvItemName();
}

// A fish or bug is named by its item, so two kinds of fish get separate names although both have
// species id 1. Other creatures take the name on their template, or "Animal" when the manager, the
// template or its AnimalAI is missing.
std::string creatureName(const PhotographedObject& subject) {
    if (subject.id == fishKind || subject.id == bugKind) return itemName(subject.variation);
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(subject.id) : nullptr;
    const AnimalAI* ai = kind ? kind->get<AnimalAI>() : nullptr;
    return ai ? ai->animalName : std::string("Animal");
}

// Creatures end in the default case with an empty name, because getListOfPhotoContents sends them
// to creatureName instead.
std::string subjectName(const PhotographedObject& subject) {
    switch (subject.kind()) {
    case PhotographedKind::NPC: {
        const NPCDetails* resident = NPCDetails::get(subject.id);
        return resident ? resident->NPCName : std::string();
    }
    case PhotographedKind::Player:
        return subject.otherObjectName;
    case PhotographedKind::Carryable: {
        const SaveLoad* save = SaveLoad::saveOrLoad;
        if (!save || subject.id < 0 || subject.id >= static_cast<int>(save->carryablePrefabs.size())) return {};
        return save->carryablePrefabs[static_cast<std::size_t>(subject.id)];
    }
    default:
        return {};
    }
}

// One match of any wanted id is enough, and an empty id list finds nothing.
bool anyOfKind(const std::vector<PhotographedObject>& subjects, PhotographedKind kind, const std::vector<int>& ids,
               bool logFound) {
    for (int wanted : ids)
        for (std::size_t i = 0; i < subjects.size(); ++i)
            if (subjects[i].kind() == kind && subjects[i].id == wanted) {
                // The number logged is the subject's place in the photo's list, not the resident's
                // number.
                if (logFound) log::info("NPC was found in photo id {}", i);
                return true;
            }
    return false;
}

// A tile is two world units wide, and halves round to the even tile: x = 7 gives 3.5 and tile 4,
// while x = 5 gives 2.5 and tile 2. Without a map or a full position the answer is 0.
int biomeAt(const std::vector<float>& at) {
    const GenerateMap* map = GenerateMap::instance();
    if (!map || at.size() < 3) return 0;
    return map->checkBiomType(math::roundHalfEven(at[0] / 2.0), math::roundHalfEven(at[2] / 2.0));
}

} // namespace

// --- Subjects

PhotographedObject::PhotographedObject(const AnimalAI& creature) {
    objectType = static_cast<int>(PhotographedKind::Animal);
    id = creature.animalId;
    // The cast only serves to reach object() from a const creature; the body is read, not changed.
    Object& body = const_cast<AnimalAI&>(creature).object();
    if (const auto* fish = body.get<FishType>(); fish && id == fishKind)
        variation = fish->getFishInvId();
    else if (const auto* bug = body.get<BugTypes>(); bug && id == bugKind)
        variation = bug->bugType.get();
    else
        variation = creature.getVariationNo();
    const vec3 at = body.position();
    // The fraction is dropped before and after halving, so x = 7.9 becomes 7, then 3.5, then tile
    // 3. This differs from biomeAt, which rounds. The world's z goes into yPos.
    xPos = math::truncate(math::truncate(at.x) / 2.0);
    yPos = math::truncate(math::truncate(at.z) / 2.0);
}

PhotographedObject::PhotographedObject(const NPCIdentity& resident) {
    objectType = static_cast<int>(PhotographedKind::NPC);
    id = resident.NPCNo.get();
}

PhotographedObject::PhotographedObject(const EquipItemToChar& player) {
    // The name itself is copied, as `id` stays 0 and could not lead back to the player later.
    objectType = static_cast<int>(PhotographedKind::Player);
    otherObjectName = player.playerName.get();
}

PhotographedObject::PhotographedObject(const PickUpAndCarry& carryable) {
    objectType = static_cast<int>(PhotographedKind::Carryable);
    id = carryable.prefabId;
}

// --- The record

PhotoDetails::PhotoDetails(std::string newPhotoName, std::vector<PhotographedObject> objectsInPhoto,
                           vec3 savedFromLocation)
    : photoName(std::move(newPhotoName)), photoNickname("Untitled"), inThisPhoto(std::move(objectsInPhoto)),
      islandNameTaken(currentIslandName()),
      locationTaken(std::vector<float>{savedFromLocation.x, savedFromLocation.y, savedFromLocation.z}),
      takenAtHome(Network::isHost() || !Network::isActive()) {
    // Without a clock the hour stays 0, which the time string shows as "Late".
    if (const RealWorldTimeLight* clock = RealWorldTimeLight::time) {
        hourTaken = clock->currentHour.get();
        minuteTaken = clock->currentMinute;
    }
    fillDate();
}

void PhotoDetails::fillDate() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    // Weeks count from 1, so the first week must add nothing: day 3 of week 2 is 3 + 14 - 7 = 10.
    dayTaken = world->day + 7 * world->week - 7;
    monthTaken = world->month;
    yearTaken = world->year;
}

std::string PhotoDetails::getDateString() const {
    // Months are stored from 1 but season names are asked for from 0.
    return fmt::format("{} {}, Year {}", dayTaken, RealWorldTimeLight::getSeasonName(monthTaken - 1), yearTaken);
}

std::string PhotoDetails::timeText(int hour, int minute) {
    if (hour == 0) return "Late";
    // Noon keeps its 12 and counts as PM; 13:05 shows as 01:05 PM.
    const int shown = hour > 12 ? hour - 12 : hour;
    return fmt::format("{:02}:{:02}<size=10>{}</size>", shown, minute, hour < 12 ? "AM" : "PM");
}

std::string PhotoDetails::getTimeString() const { return timeText(hourTaken, minuteTaken); }

std::string PhotoDetails::getIslandName() {
    // The name found is kept in the record, so the next save carries it. With no sharer it stays
    // empty and the next call tries again.
    if (islandNameTaken.empty()) islandNameTaken = currentIslandName();
    return islandNameTaken;
}

std::string PhotoDetails::title() const { return photoNickname.empty() ? std::string("Untitled") : photoNickname; }

std::string PhotoDetails::getListOfPhotoContents() const {
    std::string out;
    // A list of pairs rather than a map keeps creatures in the order they were first seen.
    // Subjects A, B, A print "2 <b>x</b> A" and then "B". Counting goes by name, so creatures that
    // share a name share a line.
    std::vector<std::pair<std::string, int>> creatures;
    for (const PhotographedObject& subject : inThisPhoto) {
        if (subject.kind() != PhotographedKind::Animal) {
            out += subjectName(subject) + "\n";
            continue;
        }
        const std::string name = creatureName(subject);
        auto seen = std::find_if(creatures.begin(), creatures.end(), [&](const auto& c) { return c.first == name; });
        if (seen == creatures.end())
            creatures.emplace_back(name, 1);
        else
            ++seen->second;
    }
    for (const auto& [name, count] : creatures)
        out += count > 1 ? fmt::format("{} <b>x</b> {}\n", count, name) : name + "\n";
    return out;
}

int PhotoDetails::getBiomeTakenIn() const { return locationTaken ? biomeAt(*locationTaken) : 0; }

bool PhotoDetails::checkIfNPCIsInPhoto(const std::vector<int>& npcIds) const {
    return anyOfKind(inThisPhoto, PhotographedKind::NPC, npcIds, true);
}

bool PhotoDetails::checkIfCarryableIsInPhoto(const std::vector<int>& carryableIds) const {
    return anyOfKind(inThisPhoto, PhotographedKind::Carryable, carryableIds, false);
}

bool PhotoDetails::checkIfListOfAnimalsIsInPhoto(const std::vector<int>& wantedSpecies) const {
    // Works on a copy, from which each creature strikes out at most one entry: wanted {4, 4} with
    // a single creature of species 4 leaves {4}, so the photo fails.
    std::vector<int> remaining = wantedSpecies;
    for (const PhotographedObject& subject : inThisPhoto) {
        if (subject.kind() != PhotographedKind::Animal) continue;
        auto match = std::find(remaining.begin(), remaining.end(), subject.id);
        if (match != remaining.end()) remaining.erase(match);
    }
    return remaining.empty();
}

bool PhotoDetails::checkIfPhotoWasTakenNearLocation(vec3 checkPosition, float checkDistance) const {
    if (!locationTaken || locationTaken->size() < 3) return false;
    const vec3 at((*locationTaken)[0], (*locationTaken)[1], (*locationTaken)[2]);
    // Height counts in the distance too, and a photo taken at exactly `checkDistance` does not
    // pass.
    return glm::distance(at, checkPosition) < checkDistance;
}

bool PhotoDetails::checkIfPhotoIsTakenInBiome(const std::vector<int>& biomeIds) const {
    if (!locationTaken || locationTaken->size() < 3) {
        log::info("No locaiton on photo");
        return false;
    }
    // Only the first id is compared; an empty list is not met.
    return !biomeIds.empty() && biomeAt(*locationTaken) == biomeIds[0];
}

} // namespace fm
