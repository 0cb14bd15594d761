#pragma once
// LoadBuildingInsides: the part of a town building's view that gives it an inside. Shown at its tile,
// the building asks the host once for its interior (the host lays the floor residents walk and work
// on, registered for the building's place in town), and every peer sets the furnished room under the
// building, a door at its front with a leaf, a closed board and, for a shop, a bell, paired with the
// room's way out. One room stands per building tile, whoever asked for it first. A place in the
// open (an OpenStand template) has neither room nor door: it is laid over the building instead.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class BuildingInterior;
class EntryExit;
struct LoadInsideRules;

class LoadBuildingInsides : public Behaviour {
public:
    /// The interior's template (a BuildingInterior with the floor residents use).
    std::string shopFloor;
    std::string buildingName;
    bool isMarketPlace = false, isMoveable = false;
    FIELDS(shopFloor, buildingName, isMarketPlace, isMoveable)

    /// The door at the building's front, once the building has its tile.
    Ref<Object> outsideDoor;

    /// Fits the inside part to a building view built from its rules.
    static void fitTo(Object& shown, const LoadInsideRules& rules);

    /// On every peer, as the building is shown at (xPos, yPos): asks the host for the interior once and
    /// sets the room and its doors up here.
    void checkForInterior(int xPos, int yPos);
    /// The host lays the floor residents use (the room of template `shopFloor`) at the building's
    /// interior position and registers it for the building's place in town.
    static void serverSpawnsInteriorAndKeeper(const std::string& shopFloor, vec3 spawnFloorAt, int xPos, int yPos);
    /// Host: a floor (a room's or a stand's) becomes the town's place of its location, once.
    static void registerFloor(Object& floor, int xPos, int yPos);
    /// An upgraded building's old floor is replaced by the world's sharing object.
    void overrideOldFloor(int, int) {}

    /// The room of the building at (xPos, yPos) made from `templateName`, made here when it is missing.
    static BuildingInterior* interiorFor(int xPos, int yPos, const std::string& templateName, vec3 at = vec3(0),
                                         bool atGiven = false);
    /// Where the interior of the building at (xPos, yPos) stands.
    static vec3 interiorPosition(int xPos, int yPos);

    void onFrame() override;
    void onDisable() override;

private:
    ivec2 tile_{-1, -1};
    Routine askWhenReady(int xPos, int yPos);
    void askForInterior(int xPos, int yPos);
    void placeDoors(BuildingInterior& room);
    void adoptLocalPlayerInside(BuildingInterior& room);
};

} // namespace fm
