#pragma once
// ConnectToBoatEntrance: the link between the trader's moored boat and its cabin. The cabin is one
// furnished room kept below the sea on every peer (the main connector); whichever boat is moored, its
// door pairs itself with the cabin's way out as it is shown. Whenever the boat swings at anchor the host
// puts the trader back inside the cabin, whose floor is the boat's place in town where the trader
// keeps shop.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class EntryExit;
class NPCBuildingDoors;

class ConnectToBoatEntrance : public Behaviour {
public:
    /// The cabin's connector, once made.
    static ConnectToBoatEntrance* connect;

    bool isMainConnect = false;
    /// On a boat's door; false on the cabin's side.
    bool isBoat = true;
    bool isInterior = false;
    FIELDS(isMainConnect, isBoat, isInterior)

    /// This connector's own door (the boat's door, or the cabin's way out).
    Ref<EntryExit> myEntryExit;
    /// On the cabin: the moored boat's door, and the cabin's way out.
    Ref<EntryExit> boatEntry, interiorEntryExit;
    /// On the cabin: the room seen inside, shown through the boat's door, and walls of its own cut
    /// round the door that turn with the boat about the vertical, if any.
    Ref<Object> interiorToHideAndRotate, cutOutWalls;
    Ref<NPCBuildingDoors> myDoorAndFloor;
    /// The boat's rotation as last followed.
    quat storedRotation{1, 0, 0, 0};

    /// The town's building number of the trader's boat: its floor's place in town.
    static constexpr int kBoatBuildingId = 20;
    /// The trader who keeps the boat.
    static constexpr int kTrader = 11;
    /// The cabin's room template and where it stands: under the open sea at the island's corner,
    /// where no building's room is ever laid.
    static constexpr const char* kCabinTemplate = "InteriorTradersBoat";
    static constexpr vec3 kCabinAt{20.0f, -40.0f, 20.0f};

    /// The cabin's connector, its room made here first when this peer has none yet.
    static ConnectToBoatEntrance* mainConnector();
    /// The host registers the cabin's floor as the boat's place in town and adds it to the residents'
    /// walkable area.
    void setUpBoatFloor();
    /// A boat's door pairs itself with the cabin (as it is shown).
    void linkBoatDoor();

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

private:
    /// The cabin turns with the boat, and the trader is put back inside.
    void followBoat();
    void keepTraderInside();
};

} // namespace fm
