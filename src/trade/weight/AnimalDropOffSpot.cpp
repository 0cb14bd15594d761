#include "trade/weight/AnimalDropOffSpot.h"

#include "engine/core/Fault.h"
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
constexpr const char* scaleModel = "models/trade/scale.json";
/// Beside the door, to the right as one faces the shop, and a little out from its face.
constexpr float besideDoor = 3.2f, outFromFace = 0.6f;

} // namespace

int AnimalDropOffSpot::scaleKeeperOf(const std::string& shopFloor) {
    if (shopFloor == "InteriorGeneralStore") return static_cast<int>(Locations::Johns_Goods);
    return -1;
}

void AnimalDropOffSpot::placeBeside(Object& buildingView, const std::string& shopFloor) {
    const int keeper = scaleKeeperOf(shopFloor);
    if (keeper < 0 || buildingView.find(scaleName)) return;
    vec3 at;
    quat facing;
    EntryExit::frontOfBuilding(buildingView, at, facing);
    Object* scale = Scene::current().create(scaleName, &buildingView);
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

void AnimalDropOffSpot::onTriggerExit(Collider& other) {
    const NetworkBehaviour* thing = other.object().get<PickUpAndCarry>();
    if (!thing) thing = other.object().getInParents<PickUpAndCarry>();
    if (thing) std::erase(offered_, thing->netId());
}

void AnimalDropOffSpot::offer(Collider& other) {
    if (lineUpOnly) return;
    if (dropOffType == depositType::AnimalTrap) {
        notBuiltYet("deliver a trapped animal at the trapper's drop-off");
        return;
    }
    if (!Network::isHost()) return;
    Object& thing = other.object();
    if (thing.tag != "CarryObject") return;
    const SellByWeight* selling =
        thing.get<SellByWeight>() ? thing.get<SellByWeight>() : thing.getInParents<SellByWeight>();
    const PickUpAndCarry* carry =
        thing.get<PickUpAndCarry>() ? thing.get<PickUpAndCarry>() : thing.getInParents<PickUpAndCarry>();
    if (!selling || !carry || carry->lastCarriedBy == 0 || carry->beingCarriedBy.get() != 0) return;
    if (std::find(offered_.begin(), offered_.end(), selling->netId()) != offered_.end()) return;
    offered_.push_back(selling->netId());
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        sharer->RpcSellByWeight(carry->lastCarriedBy, selling->netId(), foundInLocation);
}

} // namespace fm
