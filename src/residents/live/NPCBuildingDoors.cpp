/*
 * Keeps the town's table of interior floors and the navigation mesh in step with the buildings.
 * setConnectedToBuildingId puts a floor in its location's slot, addMeshesToNavMesh adds its
 * surfaces, and removeSelfFromNavMesh takes out whichever floor holds the slot. When a floor is
 * replaced, the removal has to come before the new one registers, or the new floor would be found
 * in the slot instead of the old.
 */
#include "residents/live/NPCBuildingDoors.h"

#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NavMeshSourceTag.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/TownManager.h"

#include <algorithm>

namespace fm {

const InteriorLocationOfInterest& LocationActivities::getAPlaceOfInterest() const {
    // The upper bound is exclusive, so the draw is a valid index; an empty list makes at() throw.
    return placesOfInterest.at(static_cast<std::size_t>(Random::range(0, static_cast<int>(placesOfInterest.size()))));
}

void NPCBuildingDoors::setConnectedToBuildingId(int newId) {
    connectedToBuilingId = newId;
    const int slot = index(myLocation);
    if (!validLocation(slot)) return;
    TownManager::allShopFloors[static_cast<std::size_t>(slot)] = this;
    if (nonLocalSpawnPoint && NetworkMapSharer::Instance)
        NetworkMapSharer::Instance->setNonLocalSpawnPos(nonLocalSpawnPoint.get());
}

void NPCBuildingDoors::removeSelfFromNavMesh() {
    const int slot = index(myLocation);
    NPCBuildingDoors* registered = TownManager::shopFloor(slot);
    if (!registered) return;
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) {
        std::vector<NavMeshSourceTag*> tags;
        registered->object().getAllInChildren(tags, true);
        for (NavMeshSourceTag* tag : tags) {
            tag->disableIt();
            // Each tag leaves the list before the single rebuild below, so the new mesh no longer
            // includes it.
            std::erase_if(nav->otherMeshes, [tag](const Ref<NavMeshSourceTag>& m) { return m.get() == tag; });
        }
        nav->forceRebuild();
    }
    TownManager::allShopFloors[static_cast<std::size_t>(slot)] = {};
}

void NPCBuildingDoors::addMeshesToNavMesh() {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    std::vector<NavMeshSourceTag*> tags;
    object().getAllInChildren(tags, true);
    for (NavMeshSourceTag* tag : tags) {
        // The tags are started even when there is no navigation mesh to join.
        tag->forceStartForBuildingPlacement(0);
        if (nav) nav->otherMeshes.push_back(tag);
    }
    if (nav) nav->forceRebuild();
}

void NPCBuildingDoors::onDestroy() {
    const int slot = index(myLocation);
    // A floor whose slot has since gone to another must not clear its successor's entry.
    if (validLocation(slot) && TownManager::shopFloor(slot) == this)
        TownManager::allShopFloors[static_cast<std::size_t>(slot)] = {};
}

REGISTER_BEHAVIOUR(NPCBuildingDoors)
REGISTER_BEHAVIOUR(LocationActivities)

} // namespace fm
