/*
 * Builds the drop-off places beside shop fronts and, on the host, turns things put down in them
 * into sales or deliveries. placeBeside picks a pen or a scale by the shop's floor and gives it a
 * trigger with an AnimalDropOffSpot, whose dropOffType decides the later path. Trigger enter and
 * stay both lead to offer, which passes crates on to deliverCrate and announces goods sold by
 * weight through NetworkMapSharer. Since stay repeats, each path checks whether the thing was
 * already handled.
 */
#include "trade/weight/AnimalDropOffSpot.h"

#include "animals/traps/TrappedAnimal.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/schedule/Locations.h"
#include "town/doors/EntryExit.h"
#include "trade/weight/SellByWeight.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(AnimalDropOffSpot)

namespace {

constexpr const char* scaleName = "WeighingScale";
constexpr const char* penName = "TrapDropOffPen";
constexpr int kCarryLayer = 6;
/// Roomy enough to set a crate down in from anywhere along its open side.
constexpr float penWidth = 3.8f;
constexpr const char* penModel = "models/traps/dropOffPen.json";
/// The trapper keeps his pen beside the weapon shop, on the other side of the door from a scale.
constexpr const char* trapperFloor = "InteriorWeaponShop";
constexpr const char* scaleModel = "models/trade/scale.json";
/// Beside the door, to the right as one faces the shop, and a little out from its face.
constexpr float besideDoor = 3.2f, outFromFace = 0.6f;

} // namespace

// The floor name must match exactly; -1 makes placeBeside put up no scale.
int AnimalDropOffSpot::scaleKeeperOf(const std::string& shopFloor) {
    if (shopFloor == "InteriorGeneralStore") return static_cast<int>(Locations::Johns_Goods);
    return -1;
}

Object* AnimalDropOffSpot::placeTrapDropOff(Object* parent, vec3 at, quat facing) {
    Object* pen = Scene::current().create(penName, parent);
    pen->tag = EntryExit::besideBuildingTag;
    pen->setPosition(at);
    pen->setRotation(facing);
    if (auto model = Model::load(penModel)) model->attach(*pen);
    Object* floor = Scene::current().create("Floor", pen);
    floor->tag = "DropOffSpot";
    floor->setLayer(kCarryLayer);
    floor->setLocalPosition(vec3(0, 0.6f, 0));
    // Centred 0.6 up and 1.2 high, the trigger reaches from the ground to 1.2. It only detects
    // things; the solid boards below are a separate object because this collider holds nothing up.
    auto* trigger = floor->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = vec3(penWidth, 1.2f, penWidth);
    auto* spot = floor->add<AnimalDropOffSpot>();
    spot->dropOffType = depositType::AnimalTrap;
    // The boards underfoot: what a carrier's put-down finds, so the crate is set down in the pen.
    Object* boards = Scene::current().create("Boards", pen);
    boards->tag = "DropOffSpot";
    boards->setLayer(kCarryLayer);
    boards->setLocalPosition(vec3(0, 0.03f, 0));
    boards->add<BoxCollider>()->size = vec3(penWidth, 0.06f, penWidth);
    return pen;
}

// Looks for an existing pen or scale by name under the view first, so a repeated call adds no
// second one. With the pen already there, the weapon shop falls through to scaleKeeperOf, gets -1
// and returns.
void AnimalDropOffSpot::placeBeside(Object& buildingView, const std::string& shopFloor) {
    if (shopFloor == trapperFloor && !buildingView.find(penName)) {
        vec3 at;
        quat facing;
        EntryExit::frontOfBuilding(buildingView, at, facing);
        // The offset is turned by the building's facing: 3.2 + 0.6 gives 3.8 to the side opposite
        // the scale, and 0.6 + 1.2 gives 1.8 outward. With a width of 3.8, the pen's near edge
        // stays 1.9 from the door's line.
        placeTrapDropOff(&buildingView, at + facing * vec3(-besideDoor - 0.6f, 0, outFromFace + 1.2f), facing);
        return;
    }
    const int keeper = scaleKeeperOf(shopFloor);
    if (keeper < 0 || buildingView.find(scaleName)) return;
    vec3 at;
    quat facing;
    EntryExit::frontOfBuilding(buildingView, at, facing);
    Object* scale = Scene::current().create(scaleName, &buildingView);
    scale->tag = EntryExit::besideBuildingTag;
    scale->setPosition(at + facing * vec3(besideDoor, 0, outFromFace));
    scale->setRotation(facing);
    if (auto model = Model::load(scaleModel)) model->attach(*scale);
    Object* pan = Scene::current().create("Pan", scale);
    pan->setLocalPosition(vec3(0, 0.9f, 0));
    auto* trigger = pan->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = vec3(1.4f, 0.8f, 1.4f);
    auto* spot = pan->add<AnimalDropOffSpot>();
    spot->dropOffType = depositType::SellByWeight;
    spot->foundInLocation = keeper;
}

void AnimalDropOffSpot::onTriggerEnter(Collider& other) { offer(other); }
void AnimalDropOffSpot::onTriggerStay(Collider& other) { offer(other); }

// Forgetting the id on exit lets a thing that is lifted off and put back be offered again.
void AnimalDropOffSpot::onTriggerExit(Collider& other) {
    const NetworkBehaviour* thing = other.object().get<PickUpAndCarry>();
    if (!thing) thing = other.object().getInParents<PickUpAndCarry>();
    if (thing) std::erase(offered_, thing->netId());
}

void AnimalDropOffSpot::offer(Collider& other) {
    if (lineUpOnly) return;
    if (!Network::isHost()) return;
    if (dropOffType == depositType::AnimalTrap) {
        deliverCrate(other);
        return;
    }
    Object& thing = other.object();
    if (thing.tag != "CarryObject") return;
    const SellByWeight* selling =
        thing.get<SellByWeight>() ? thing.get<SellByWeight>() : thing.getInParents<SellByWeight>();
    const PickUpAndCarry* carry =
        thing.get<PickUpAndCarry>() ? thing.get<PickUpAndCarry>() : thing.getInParents<PickUpAndCarry>();
    // A lastCarriedBy of 0 means no player brought it, so there is no seller to name; a nonzero
    // beingCarriedBy means it is still in someone's hands. Stay asks again until both conditions
    // are met.
    if (!selling || !carry || carry->lastCarriedBy == 0 || carry->beingCarriedBy.get() != 0) return;
    if (std::find(offered_.begin(), offered_.end(), selling->netId()) != offered_.end()) return;
    // Recorded before the announcement, so the next stay call finds the id and one resting thing
    // gives one offer.
    offered_.push_back(selling->netId());
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        sharer->RpcSellByWeight(carry->lastCarriedBy, selling->netId(), foundInLocation);
}

void AnimalDropOffSpot::deliverCrate(Collider& other) {
    // The collider may sit on a child of the crate, so the parents are searched when the object
    // itself has no TrappedAnimal.
    TrappedAnimal* crate = other.object().get<TrappedAnimal>();
    if (!crate) crate = other.object().getInParents<TrappedAnimal>();
    PickUpAndCarry* carry = crate ? crate->get<PickUpAndCarry>() : nullptr;
    // A crate counts once it is put down here by someone, not while it passes overhead in the hands.
    if (!carry || carry->delivered.get() || carry->beingCarriedBy.get() != 0 || carry->lastCarriedBy == 0) return;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->placeAnimalInCollectionPoint(carry->netId());
}

} // namespace fm
