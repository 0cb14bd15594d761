#include "town/market/TradersBoat.h"

#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "town/doors/ConnectToBoatEntrance.h"
#include "town/doors/EntryExit.h"
#include "vehicles/Vehicle.h"

namespace fm {

REGISTER_BEHAVIOUR(TradersBoat)

TradersBoat* TradersBoat::moored() {
    for (TradersBoat* boat : Scene::current().findObjectsOfType<TradersBoat>()) {
        const Vehicle* craft = boat->object().get<Vehicle>();
        if (craft && craft->saveId == kSaveId && !boat->object().destroyPending()) return boat;
    }
    return nullptr;
}

void TradersBoat::castOffAll() {
    for (TradersBoat* boat : Scene::current().findObjectsOfType<TradersBoat>()) {
        Vehicle* craft = boat->object().get<Vehicle>();
        if (!craft || craft->saveId != kSaveId || boat->object().destroyPending()) continue;
        if (Network::isActive())
            craft->destroyServerSelf();
        else
            boat->object().destroy();
    }
}

void TradersBoat::onCreate() {
    Scene& scene = Scene::current();
    // The boat rides high enough that its deck stands clear of the waves.
    Object* hull = scene.create("Hull", &object());
    hull->setLocalPosition(vec3(0, kFreeboard, 0));
    Model::load("models/town/tradersBoat.json")->attach(*hull);
    // The hull is solid: players swim round it and stand on nothing but its deck.
    auto* solid = hull->add<BoxCollider>();
    solid->size = vec3(7.2f, 1.6f, 2.8f);
    solid->center = vec3(0, 0.2f, 0);
    // The cabin door opens on the water at the boat's side, a swimmer's reach from its hull.
    Object* doorway = scene.create("CabinDoor", &object());
    doorway->setLocalPosition(vec3(-0.4f, 0.5f, -1.9f));
    doorway->setLocalRotation(math::euler(0, 180, 0));
    auto* trigger = doorway->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = vec3(1.6f, 2.2f, 0.8f);
    doorway->add<EntryExit>()->isEntry = true;
    auto* link = doorway->add<ConnectToBoatEntrance>();
    link->isBoat = true;
    door = doorway;
}

} // namespace fm
