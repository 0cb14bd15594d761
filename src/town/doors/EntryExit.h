#pragma once
// EntryExit: one side of a door. Walking into it carries the local player to the paired side, shows or
// hides the room behind it and switches the surroundings (weather, light, music, the held item's
// indoor form) between inside and outside. A door kept by a shopkeeper lets players in only while the
// shop is open. Every peer moves only its own player.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class CharInteract;
class Collider;
class DisplayPlayerHouseTiles;
class DoorOpen;
class TileObjectView;

class EntryExit : public Behaviour {
public:
    /// The paired door; the player arrives a little in front of it.
    Ref<Object> linkedTo;
    /// The outside door (going in); false on the inside door.
    bool isEntry = true;
    bool isPlayerHouseDoor = false;
    /// A door between two rooms of one inside: passing it changes nothing of inside or outside.
    bool interiorDoor = false;
    Ref<DisplayPlayerHouseTiles> connectedPlayerHouse;
    /// The museum's door: going in asks the host for what the museum shows, until it has arrived.
    bool isMuseumDoor = false;
    /// The indoor tune (MusicManager's building music), or none.
    int myMusic = 0;
    bool noMusic = false;
    /// The keeper whose working hours open this door; -1 for always open.
    int npcId = -1;
    /// The room shown on going in and hidden on coming out.
    Ref<Object> interiorToTurnOnOrOff;
    /// The building's view on the island; its tile is remembered while the player is inside.
    Ref<TileObjectView> thisBuilding;
    FIELDS(isEntry, isPlayerHouseDoor, interiorDoor, isMuseumDoor, myMusic, noMusic, npcId)

    /// How far in front of the paired door a player arrives: inside its trigger, which the passage lock
    /// keeps from acting, and a step clear of the doorway itself.
    static constexpr float kArrivalReach = 0.8f;
    /// After a passage no door acts for this long, so the arrival is not taken for a second passage.
    static constexpr double kPassLockSeconds = 0.1;

    /// The leaf in front of this door, which sounds the passage itself; none for a bare doorway.
    Ref<DoorOpen> leaf;

    /// The tile of the building the local player last went into; -1 -1 once they came out. It is the
    /// town's record, saved with it, so a player loaded inside a shop finds the shop around them.
    static ivec2 savedInside();
    static void setSavedInside(ivec2 tile);

    /// Where the door of a building's view stands: the middle of its front (its model faces -z
    /// unturned), just outside its drawn shape, on the ground; and the turn that faces out of it.
    static void frontOfBuilding(Object& shown, vec3& at, quat& facing);
    /// A new front door under a building's view: an entry whose walk-in trigger spans a doorway
    /// `width` across, left where the caller stands it.
    static EntryExit& addFrontDoor(Object& building, float width);
    /// The tag of a fixture a building's view carries beside itself (the scale by a shop's door):
    /// it stands outside the building's shape, so it never moves the door that shape gives.
    static constexpr const char* besideBuildingTag = "BesideBuilding";

    bool canEnter() const;
    void feedInNPCId(int newId) { npcId = newId; }
    /// Carries the local player through this door (what walking into it does).
    void passThrough();
    /// The local player is already standing in the room behind this outside door (a game loaded
    /// there): the room shows and everything switches to inside, without moving anyone.
    void goInsideWhereStanding();

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;

private:
    /// Inside or outside takes hold for the local player, as on arriving through this door.
    void arrive(CharInteract& interact);
};

} // namespace fm
