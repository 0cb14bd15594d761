// The host losing a client: whatever that player carried, kicked or drove stays in the world, handed
// to the host's own player, before the network withdraws the leaving player's object.
#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleSecondSeat.h"
#include "world/grid/WorldManager.h"

namespace fm {

void CustomNetworkManager::onServerLosingClient(ConnectionId connection) {
    // A copy: handing authority over changes the connection's own list.
    const std::vector<NetworkIdentity*> owned = Network::ownedBy(connection);
    const Object* leaver = Network::playerObject(connection);
    const NetworkIdentity* leaverId = leaver ? leaver->get<NetworkIdentity>() : nullptr;
    std::vector<Ref<NetworkIdentity>> held(owned.begin(), owned.end());
    // A passenger seat belongs to someone else's vehicle: the leaver's seat is freed for the next rider.
    if (auto* rider = leaver ? leaver->get<CharPickUp>() : nullptr; rider && leaverId)
        if (VehicleSecondSeat* seat = rider->currentPassengerPos.get();
            seat && seat->passengerId.get() == leaverId->netId())
            seat->passengerId = 0u;
    for (const Ref<NetworkIdentity>& identity : held) {
        if (!identity || !identity->isSpawned()) continue;
        if (identity->playerOf() == connection) continue; // the network withdraws the player itself
        Object& thing = identity->object();
        // A vehicle the leaver drove is free again, and the host's peer lets it settle.
        if (auto* vehicle = thing.getInParents<Vehicle>();
            vehicle && leaverId && vehicle->driver.get() == leaverId->netId())
            vehicle->StopDriving();
        // An object the leaver carried is let go first; the host's peer then puts it on the ground.
        auto* carry = thing.get<PickUpAndCarry>();
        if (carry && leaverId && carry->beingCarriedBy.get() == leaverId->netId()) carry->releaseForLeavingCarrier();
        Network::setOwner(thing, kHostConnection);
    }
}

void CustomNetworkManager::placeLocalPlayerOnSpawn() {
    Object* player = Network::playerObject(Network::localConnection());
    WorldManager* world = WorldManager::instance();
    if (!player || !world) return;
    if (auto* transform = player->get<NetworkTransform>())
        transform->teleport(world->spawnPos, player->rotation());
    else
        player->setPosition(world->spawnPos);
}

} // namespace fm
