#pragma once
// NPCBuildingDoors: a building's interior floor as residents use it: where they go in and come out,
// where the keeper stands at work (facing its way), which plan location the floor is and the places
// inside they may use. The town keeps one floor per location (TownManager::allShopFloors); a floor's
// navigation source tags add its walkable surfaces to the host's mesh.
#include "engine/scene/Behaviour.h"
#include "residents/schedule/Locations.h"

#include <vector>

namespace fm {

struct InteriorLocationOfInterest {
    Ref<Object> position;
    int seatId = -1;
    bool occupied = false;
    FIELDS(position, seatId, occupied)
};

/// The places inside a floor that residents may use.
class LocationActivities : public Behaviour {
public:
    std::vector<InteriorLocationOfInterest> placesOfInterest;
    FIELDS(placesOfInterest)
    /// A uniform pick; the list must hold one place at least.
    const InteriorLocationOfInterest& getAPlaceOfInterest() const;
};

class NPCBuildingDoors : public Behaviour {
public:
    Ref<Object> outside, inside, workPos;
    /// Which plan location this floor is (its number).
    Locations myLocation = Locations::Wonder;
    int connectedToBuilingId = 0;
    Ref<LocationActivities> locationActivities;
    Ref<Object> nonLocalSpawnPoint;
    FIELDS(outside, inside, workPos, myLocation, connectedToBuilingId, locationActivities, nonLocalSpawnPoint)

    /// Registers this floor as the town's floor of its location, under a building's id.
    void setConnectedToBuildingId(int newId);
    /// The registered floor of this floor's location leaves the mesh and the town's table.
    void removeSelfFromNavMesh();
    /// This floor's navigation sources join the host's mesh.
    void addMeshesToNavMesh();
    void onDestroy() override;
};

} // namespace fm
