#pragma once
// CharPickUp: the player's interact button and the requests it carries to the host. On the local
// player's peer it looks at what is in front of the character and acts on it: an item on the ground
// is picked up (with a press, or one after another while the button is held and the character walks
// over them); a container is opened (a stash opens on this peer alone). The chest window, the
// crafting window and vehicle storage send their requests through the commands below, which the host
// checks before the container manager acts on them. The host takes the house a request concerns from
// where the sending player stands, never from the request.
#include "engine/math/Vec.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

class BugTypes;

class DroppedItem;

class CharPickUp : public NetworkBehaviour {
public:
    /// The layers of things that can be picked up or opened.
    unsigned pickUpLayerMask = 0;
    /// The layers of vehicles' drive boxes, seats and storage, which Interact reaches too.
    unsigned vehicleLayerMask = 0;
    FIELDS(pickUpLayerMask, vehicleLayerMask)

    /// The Interact button is held down on the local player's peer.
    bool holdingPickUp = false;

    /// Shared by the host: the carried object's network id (0 for none), and the seat the player sits
    /// on, (0, 0, 0) when standing; other peers draw a sitting player onto that seat.
    SyncVar<std::uint32_t> carryingObjectNetId{this, 0, &CharPickUp::onCarryChanged};
    SyncVar<vec3> sittingPos{this, vec3(0), &CharPickUp::onSittingChanged};
    void onCarryChanged(const std::uint32_t& oldId, const std::uint32_t& newId);

    // --- Carrying (src/interaction/carry/CharPickUpCarry.cpp). The host takes the carried object
    // from its own copy of carryingObjectNetId, never from a request.
    Command<std::uint32_t> FM_REMOTE(CmdPickUpObject, &CharPickUp::hostPickUpObject);
    Command<float> FM_REMOTE(CmdPutDownObject, &CharPickUp::hostPutDownObject);
    Command<vec3> FM_REMOTE(CmdPutDownObjectInDropPoint, &CharPickUp::hostPutDownObjectInDropPoint);
    Command<> FM_REMOTE(CmdDropObject, &CharPickUp::hostDropObject);
    Command<float> FM_REMOTE(CmdDropAndRelase, &CharPickUp::hostDropAndRelase);
    /// Host to all: this player stops carrying (the carried object broke, or the pick-up was refused).
    CallToAll<> FM_REMOTE(RpcDropCarriedItem, &CharPickUp::onDropCarriedItem);
    bool isCarryingSomething() const { return carryingObjectNetId.get() != 0; }
    /// Both this peer's own flag and the host agree that something is carried.
    bool carryingAgreed() const;
    /// The carryable in front that may be picked up, if any.
    class PickUpAndCarry* carryableInFront() const;
    /// Interact on a free carryable in front: asks the host to lift it.
    bool pickUpCarryableAhead();
    /// Puts the carried object down in front (or onto a drop point there); false when the way is blocked.
    bool putDownCarried();
    /// Fainting while carrying: put down in front, or let it fall where the player stands.
    void dropItemOnPassOut();
    /// Host: the player's carried object, if any.
    class PickUpAndCarry* carriedObject() const;
    /// Host: the player left: what it carried stays in the world.
    void releaseCarriedOnLeaving();
    void onStopNetwork() override;

    /// The new seat is kept by the variable itself; nothing else follows from it.
    void onSittingChanged(const vec3&, const vec3&) {}

    Command<std::uint32_t> FM_REMOTE(CmdPickUp, &CharPickUp::hostPickUp);
    CallToOne<std::int32_t, std::int32_t> FM_REMOTE(TargetAddPickupToInv, &CharPickUp::onAddPickupToInv);

    /// Interact was pressed: acts on what is in front; true when something answered.
    bool pickUp();
    /// The drop under the front probe, if any.
    DroppedItem* droppedItemInFront() const;
    /// Asks the host for a drop when it fits the pockets; else the pockets-full notice.
    void pickUpDroppedItem(DroppedItem& drop, bool holdingButton);

    void onFrame() override;

    Command<int, int> FM_REMOTE(CmdOpenChest, &CharPickUp::hostOpenChest);
    /// A slot's new content, with the content the sender's window showed before the change.
    Command<int, int, int, int, int, int, int> FM_REMOTE(CmdChangeOneInChest, &CharPickUp::hostChangeOneInChest);
    Command<int, int> FM_REMOTE(CmdRequestChestForCrafting, &CharPickUp::hostRequestChestForCrafting);
    Command<int, int, int, int, int, int> FM_REMOTE(CmdTakeItemsFromChestInChest,
                                                    &CharPickUp::hostTakeItemsFromChestInChest);
    Command<std::uint32_t> FM_REMOTE(CmdOpenVehicleStorage, &CharPickUp::hostOpenVehicleStorage);
    Command<std::uint32_t, int, int, int> FM_REMOTE(CmdChangeOneInVehicleStorage,
                                                    &CharPickUp::hostChangeOneInVehicleStorage);
    Command<int> FM_REMOTE(CmdOpenStash, &CharPickUp::hostOpenStash);
    CallToAll<> FM_REMOTE(RpcPlayOpenStashSound, &CharPickUp::onPlayOpenStashSound);

    // --- Farm animals (src/animals/farm/FarmAnimalPat.cpp). The host pats only a spawned farm animal
    // within reach of the sender.
    Command<std::uint32_t> FM_REMOTE(CmdPetAnimal, &CharPickUp::hostPetAnimal);
    /// Takes a farm animal's ready product: the host checks readiness and the tool in the sender's hand.
    Command<std::uint32_t> FM_REMOTE(CmdHarvestAnimal, &CharPickUp::hostHarvestAnimal);
    /// Interact on a farm animal in front: its product is taken with the tool in hand when ready, else it
    /// is patted, answering at once while the host is told; true when one was there.
    bool patAnimalAhead();

    // --- Taming (src/animals/taming/Taming.cpp). The host tames only a live wild creature within
    // reach, with a part of the item in the sender's hand made for the creature's kind.
    Command<std::int32_t, std::uint32_t> FM_REMOTE(CmdPlaceOntoAnimal, &CharPickUp::hostPlaceOntoAnimal);
    /// Interact with a taming item in hand on a wild creature it works on: asks the host to tame it and
    /// spends the item; true when it asked.
    bool tameAnimalAhead();

    /// Reviving a fainted player in front: the host gets them up after the reviver's pat.
    Command<std::uint32_t> FM_REMOTE(CmdReviveOtherChar, &CharPickUp::hostReviveOtherChar);
    CallToAll<std::uint32_t> FM_REMOTE(RpcReviveDelay, &CharPickUp::onReviveDelay);
    /// Revives the fainted player in front, if there is one; true when it did.
    bool reviveAhead();

    // --- Catching a creature of the sea floor or river bed by hand while diving
    // (src/animals/bugs/UnderwaterCatch.cpp). The host takes only a live sea creature out of the world.
    Command<std::uint32_t> FM_REMOTE(CmdCatchUnderwater, &CharPickUp::hostCatchUnderwater);
    /// The sea creature within reach of a diving local player, or none.
    BugTypes* underwaterCreatureAhead() const;
    /// Catches the sea creature in front while diving; true when there was one to try for.
    bool catchUnderwaterCreatureAhead();

    // --- Lifts and the airship (src/world/levels/TravelCommands.cpp). The host accepts a trip only
    // from its own player, from the level the trip leaves, and while no trip runs.
    Command<> FM_REMOTE(CmdGoDownMines, &CharPickUp::hostGoDownMines);
    Command<> FM_REMOTE(CmdGoUpMines, &CharPickUp::hostGoUpMines);
    Command<> FM_REMOTE(CmdTakeAirShipOffIsland, &CharPickUp::hostTakeAirShipOffIsland);
    Command<> FM_REMOTE(CmdTakeAirShipHome, &CharPickUp::hostTakeAirShipHome);
    /// Why the host turned a trip down; the asking player is told in words of its own language.
    enum class TripRefusal : std::int32_t { NotYours = 0, UnderWay = 1, WrongLevel = 2, NotAboard = 3 };
    /// Host to the asking player: the trip was turned down, and why; its pass comes back, the controls
    /// work again and the player reads what stood in the way.
    CallToOne<std::int32_t> FM_REMOTE(TargetTripRefused, &CharPickUp::onTripRefused);
    /// The lift's conversation was confirmed: checks that everyone rides, spends the pass going down.
    void ConfirmUseMineElevator();
    /// The airship's conversation was confirmed: checks that everyone is aboard, spends the pass going out.
    void ConfirmUseAirshipTakeOff();
    /// Once no conversation runs, tells the player that everyone must ride along.
    Routine warnNoPlayersInLift();
    /// Interact on a lift's or the airship's panel in front, or underfoot; true when one answered.
    bool useTravelControlsAhead();

    // --- Vehicles (src/vehicles/VehicleRequests.cpp). The host hands the vehicle's authority to the
    // driver's connection, so the driver's own peer simulates it.
    /// On every peer's copy of this player: driving, and the vehicle's network id (0 for none).
    bool drivingVehicle = false;
    std::uint32_t drivingVehicleId = 0;
    Command<std::uint32_t> FM_REMOTE(CmdStartDriving, &CharPickUp::hostStartDriving);
    Command<std::uint32_t> FM_REMOTE(CmdStopDriving, &CharPickUp::hostStopDriving);
    /// Host to all: this player's own transform sharing goes off while seated in a vehicle, and on again.
    CallToAll<bool, vec3> FM_REMOTE(RpcNetworkTransformOnForVehicle, &CharPickUp::onNetworkTransformOnForVehicle);
    /// Host to all: this driver is put out of the vehicle (it went, or another took the wheel).
    CallToAll<> FM_REMOTE(RpcStopDrivingFromServer, &CharPickUp::onStopDrivingFromServer);
    Command<std::uint32_t, std::int32_t> FM_REMOTE(CmdPaintVehicle, &CharPickUp::hostPaintVehicle);
    CallToAll<std::uint32_t, std::int32_t> FM_REMOTE(RpcPaintVehicle, &CharPickUp::onPaintVehicle);
    /// The vehicle being driven, on the local player's peer.
    Ref<class Vehicle> currentlyDriving;
    /// The passenger seat taken (its vehicle's network id, 0 for none), on every peer's copy.
    std::uint32_t vehiclePassengerId = 0;
    Ref<class VehicleSecondSeat> currentPassengerPos;
    Command<std::uint32_t> FM_REMOTE(CmdStartPassenger, &CharPickUp::hostStartPassenger);
    Command<std::uint32_t> FM_REMOTE(CmdStopPassenger, &CharPickUp::hostStopPassenger);
    /// Host to all: this passenger is put out of the seat (the vehicle went).
    CallToAll<> FM_REMOTE(RpcStopPassengerFromServer, &CharPickUp::onStopPassengerFromServer);
    /// Takes the passenger seat of a vehicle, on the local player's peer.
    void getInPassengerSeat(class VehicleSecondSeat& seat);
    /// Gets off the passenger seat (Other, or fainting), on the local player's peer.
    void getOutOfPassengerSeat();
    /// Interact on a vehicle in front: gets in; true when a vehicle answered.
    bool driveVehicleAhead();
    /// The vehicle whose drive box (or any other part) lies under the interact ray, or none.
    class Vehicle* vehicleAhead(class Object** partHit = nullptr) const;
    /// Gets in as the driver, on the local player's peer.
    void getInVehicle(class Vehicle& vehicle);
    /// Gets out (Other while driving, or fainting), on the local player's peer.
    void getOutOfVehicle();
    /// A layer of ground from the held shovel onto a wheelbarrow, and the top layer back off it.
    Command<std::uint32_t, std::int32_t> FM_REMOTE(CmdAddToBarrow, &CharPickUp::hostAddToBarrow);
    Command<std::uint32_t> FM_REMOTE(CmdRemoveFromBarrow, &CharPickUp::hostRemoveFromBarrow);
    /// Use on the vehicle in front, on the local player's peer: a held paint can paints it, a shovel
    /// moves a layer between the hand and a wheelbarrow. True when the press was spent on it.
    bool useOnVehicleAhead();
    /// The Use press went to a vehicle: the held tool stays still until the button is let go.
    bool useSpentOnVehicle = false;

    // --- Seats, beds and sleep (src/interaction/seats/).
    /// The seat point taken (1 or 2), the furniture's tile, and where the body sits or lies.
    bool sitting = false;
    int sittingInSeat = 0, sittingXpos = -1, sittingYPos = -1;
    vec3 sittingPosition{0}, positionBeforeSitting{0};
    /// The way the seat faces, which the body turns to as it eases onto the seat point.
    quat sittingRotation{1, 0, 0, 0};
    /// The body is drawn onto the seat point; let go once the night's change begins (the night puts it
    /// where it wakes), until the player next sits down.
    bool seatHeld = false;
    /// Set for half a second after sitting down or standing up, so one press does not do both.
    bool justSat = false;
    bool sittingInHairDresserSeat = false;
    int sittingInTuckshopChair = -1;

    // --- Shop seats: the salon chair and the food shop's seats (src/trade/salon/ShopSeats.cpp). The
    // host seats one player per seat and ignores seat ids that name no seat.
    Command<vec3> FM_REMOTE(CmdSitInHairDresserSeat, &CharPickUp::hostSitInHairDresserSeat);
    Command<> FM_REMOTE(CmdGetUpFromHairDresserSeat, &CharPickUp::hostGetUpFromHairDresserSeat);
    Command<float, float, float, int> FM_REMOTE(CmdSitInTuckshopSeat, &CharPickUp::hostSitInTuckshopSeat);
    Command<int> FM_REMOTE(CmdGetUpFromTuckshopSeat, &CharPickUp::hostGetUpFromTuckshopSeat);
    /// Interact on the salon chair or a food shop seat in front: sits down when it is free.
    bool sitInShopSeatAhead();
    /// Stands up from a shop seat; false when the player sits elsewhere.
    bool getUpFromShopSeat();
    /// Host: a player who leaves while seated frees the seat.
    void freeShopSeatOnLeaving();
    void hostSitInHairDresserSeat(vec3 seatAt);
    void hostGetUpFromHairDresserSeat();
    void hostSitInTuckshopSeat(float x, float y, float z, int seatId);
    void hostGetUpFromTuckshopSeat(int seatId);
    /// Where the player last lay down, and in which house ((-1, -1) outdoors).
    vec3 lastLayedDownPos{0};
    ivec2 sleepingInside{-1, -1};
    /// 0 standing, 1 seated, 2 lying, on every peer's copy of the player.
    int sittingLayingOrStanding = 0;

    Command<int, int, int, vec3, int, int> FM_REMOTE(CmdSitDown, &CharPickUp::hostSitDown);
    Command<int, int, int> FM_REMOTE(CmdGetUp, &CharPickUp::hostGetUp);
    Command<> FM_REMOTE(CmdConfirmSleep, &CharPickUp::hostConfirmSleep);
    CallToAll<int> FM_REMOTE(RpcSittingLayingOrStanding, &CharPickUp::onSittingLayingOrStanding);

    /// Interact on furniture in front: sits down, or lies down and is asked about sleeping.
    bool sitDownAhead();
    /// Other while seated: stands up beside the furniture.
    void getUp();
    /// The sleep question was answered yes: the bed is remembered and the host counts this player.
    void confirmSleep();
    /// Host: adds the player to, or takes them off, the list of sleepers.
    void SetReadyToSleep(bool ready);
    bool isLayingDown() const { return sittingLayingOrStanding == 2; }

    // --- Item signs and display stands (CharPickUpSigns.cpp)
    /// The item sign or display stand on an island tile shows the item the player holds.
    Command<int, int, int> FM_REMOTE(CmdChangeSignItem, &CharPickUp::hostChangeSignItem);
    /// Interact on an item sign, or a stand with a place for the held item, in front: it shows that
    /// item. True when asked.
    bool changeSignAhead();
    /// The selected tile when it holds an item sign that would take the held item now, or (-1, -1).
    ivec2 signTakingHeldItem() const;

    /// The id of the item this player holds, or -1.
    int heldItemId() const;

    // --- Notice boards and fortune wheels (town/signs/SignWriting.cpp)
    /// New words for a notice board, or a new angle for a wheel: the host checks that the tile holds a
    /// writable sign (a board only for a player holding the sign pen) and bounds the text, then tells
    /// every peer. The writer's own peer changes nothing until that call arrives.
    Command<int, int, std::string> FM_REMOTE(CmdEditSignDetails, &CharPickUp::hostEditSignDetails);
    CallToAll<int, int, std::string> FM_REMOTE(RpcUpdateSignDetails, &CharPickUp::onUpdateSignDetails);
    /// Interact on a writable sign in front: a wheel spins, a board opens the writing window for a
    /// player holding the sign pen. True when it did either.
    bool writeSignAhead();
    /// The selected tile when it holds a wheel, or a board and the pen is in hand, or (-1, -1); `spins`
    /// tells which.
    ivec2 writableSignAhead(bool& spins) const;

    // --- The bulletin board (townlife/board/BulletinBoard.cpp)
    /// A guest's first use of the board: the host answers with its whole board.
    Command<> FM_REMOTE(CmdFillBulletinBoard, &CharPickUp::hostFillBulletinBoard);

    /// Opens the container in front of the player, if there is one. True when it found something to open.
    bool openContainerAhead();
    /// The tile in front of the player that holds a container, or (-1, -1).
    ivec2 containerAhead() const;
    /// The furniture tile with seat points a reach in front of the player, or the one just before it;
    /// (-1, -1) when there is none.
    ivec2 seatAhead() const;
    /// One physics step of the seated local body: it eases toward the seat point and turns toward the
    /// seat's facing, by eight times the step.
    void easeOntoSeat(float step);

private:
    void hostFillBulletinBoard();
    void hostPickUpObject(std::uint32_t pickedUpObjectNetId);
    void hostPutDownObject(float heightDroppedAt);
    void hostPutDownObjectInDropPoint(vec3 dropPos);
    void hostDropObject();
    void hostDropAndRelase(float heightDroppedAt);
    void onDropCarriedItem();
    /// The carried object's prompt and the hint of what the buttons do while carrying.
    void showCarryPrompt();
    bool showingCarryPrompt_ = false;
    void hostGoDownMines();
    void hostGoUpMines();
    void hostTakeAirShipOffIsland();
    void hostTakeAirShipHome();
    void onTripRefused(ConnectionId self, std::int32_t why);
    /// Host: whether a trip may leave the level given; on refusal the asker hears of it.
    bool acceptTrip(std::string_view call, bool leavesMine, bool leavesVisit, bool byAir);
    /// A trip's confirmation: with everyone aboard, the way `home` from `away` is free and the way
    /// `out` spends one `pass`; otherwise the player hears what stands in the way.
    void confirmTrip(bool everyoneAboard, bool away, int pass, Command<>& home, Command<>& out);
    /// The pass to spend, given back when the host turns the trip down.
    int passSpentOnTrip_ = -1;
    /// The hint box of what the buttons do now (the item window's, swimming, placing, seated, a tile to
    /// take back). True when nothing in front can be acted on now, so the button prompt is put away.
    bool showWindowHint();
    /// The prompt of the object in front that answers Interact: a chest, a seat or bed, a work table.
    /// False when none is there.
    bool showObjectPrompt(class NotificationManager& notices);
    /// The button prompt over the drop in front: its name, and how many when it is a heap.
    void showDropPrompt(DroppedItem* drop);
    bool showingDropPrompt_ = false;
    /// The prompt of the tiles in front (a ripe plant, a gate); false when none answers the button.
    bool showTilePrompt(class NotificationManager& notices);
    void hostPickUp(std::uint32_t pickUpId);
    void hostCatchUnderwater(std::uint32_t idToCatch);
    /// "Catch" and the name of the sea creature in reach while diving; false when none is.
    bool showUnderwaterCatchPrompt(class NotificationManager& notices);
    void onAddPickupToInv(ConnectionId self, std::int32_t itemId, std::int32_t stack);
    void hostOpenChest(int xPos, int yPos);
    void hostChangeOneInChest(int xPos, int yPos, int slotNo, int newSlotId, int newStackNo, int seenSlotId,
                              int seenStackNo);
    void hostRequestChestForCrafting(int xPos, int yPos);
    void hostTakeItemsFromChestInChest(int itemId, int amountToRemove, int remoteTablePosX, int remoteTablePosY,
                                       int houseX, int houseY);
    void hostOpenVehicleStorage(std::uint32_t vehicleNetId);
    void hostChangeOneInVehicleStorage(std::uint32_t vehicleId, int slotNo, int newSlotId, int newStackNo);
    void hostOpenStash(int stashId);
    void hostStartDriving(std::uint32_t vehicleToDrive);
    void hostStopDriving(std::uint32_t vehicleToDrive);
    void onNetworkTransformOnForVehicle(bool isOn, vec3 position);
    void onStopDrivingFromServer();
    void hostPaintVehicle(std::uint32_t vehicleId, std::int32_t colourId);
    void onPaintVehicle(std::uint32_t vehicleId, std::int32_t colourId);
    void hostAddToBarrow(std::uint32_t barrowId, std::int32_t tileTypeToAdd);
    void hostRemoveFromBarrow(std::uint32_t barrowId);
    void hostStartPassenger(std::uint32_t passengerVehicle);
    void hostStopPassenger(std::uint32_t passengerVehicle);
    void onStopPassengerFromServer();
    void onPlayOpenStashSound() {}
    void hostReviveOtherChar(std::uint32_t reviveId);
    void hostPetAnimal(std::uint32_t animalNetId);
    void hostPlaceOntoAnimal(std::int32_t itemPlacingOn, std::uint32_t animalNetId);
    void hostHarvestAnimal(std::uint32_t animalNetId);
    void onReviveDelay(std::uint32_t reviveId);
    Routine hostRevival(std::uint32_t reviveId);
    Routine reviveAnimation(std::uint32_t reviveId);

    void hostSitDown(int seatNo, int xPos, int yPos, vec3 newSittingPos, int houseX, int houseY);
    void hostChangeSignItem(int itemId, int xPos, int yPos);
    void hostEditSignDetails(int xPos, int yPos, std::string message);
    void onUpdateSignDetails(int xPos, int yPos, std::string message);
    void hostGetUp(int seatNo, int xPos, int yPos);
    void hostConfirmSleep();
    void onSittingLayingOrStanding(int stat);
    /// Clears justSat half a second later.
    void holdJustSat();
};

} // namespace fm
