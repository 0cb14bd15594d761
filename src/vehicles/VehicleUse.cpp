// The Use button on a vehicle in front of the local player: a held paint can paints a paintable
// vehicle, and a shovel moves one layer of ground between the hand and a wheelbarrow (an empty shovel
// takes the top layer, a filled one tips its load in). The host checks each barrow request against the
// stack as it is when it arrives, since two players' shovels can cross in flight.
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "vehicles/Vehicle.h"
#include "vehicles/Wheelbarrow.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {

Wheelbarrow* barrowById(std::uint32_t id) {
    NetworkIdentity* found = id ? Network::find(id) : nullptr;
    return found ? found->object().get<Wheelbarrow>() : nullptr;
}

void playTrigger(Object& player, const char* trigger) {
    auto* equip = player.get<EquipItemToChar>();
    if (equip && equip->myAnim) equip->myAnim->setTrigger(trigger);
}

/// The filled shovel that carries a ground type, or -1.
int shovelForGround(const Inventory& catalogue, int groundId) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !world->validGroundId(groundId)) return -1;
    return catalogue.idOfKey(world->tileTypes[static_cast<std::size_t>(groundId)].uniqueShovel);
}

} // namespace

bool CharPickUp::useOnVehicleAhead() {
    Inventory* pockets = Inventory::instance();
    auto* equip = get<EquipItemToChar>();
    if (!pockets || !equip || drivingVehicle || vehiclePassengerId != 0 || !pockets->CanMoveCharacter()) return false;
    const int heldId = heldItemId();
    const InventoryItem* held = pockets->item(heldId);
    if (!held) return false;
    Vehicle* vehicle = vehicleAhead();
    if (!vehicle || !vehicle->isSpawned()) return false;

    if (held->paintCan && heldId > 0 && vehicle->canBePainted) {
        DailyTaskGenerator::doATask(DailyTaskGenerator::PaintVehicle, 1);
        CmdPaintVehicle(vehicle->netId(), held->paintCan->colourId);
        pockets->consumeItemInHand();
        return true;
    }

    Wheelbarrow* barrow = vehicle->object().get<Wheelbarrow>();
    if (!barrow) return false;
    const bool emptyShovel = equip->IsHoldingShovel();
    const bool filledShovel = barrow->isHoldingAShovel(*held);
    if ((emptyShovel && barrow->empty()) || (filledShovel && barrow->full())) {
        playTrigger(object(), "Clang");
        return true;
    }
    if (emptyShovel) {
        const int filled = shovelForGround(*pockets, barrow->topDirtId.get());
        if (filled < 0) {
            playTrigger(object(), "Clang");
            return true;
        }
        playTrigger(object(), "WheelBarrow");
        pockets->changeItemInHand(filled);
        CmdRemoveFromBarrow(barrow->netId());
        DailyTaskGenerator::doATask(DailyTaskGenerator::Wheelbarrow, 1);
        return true;
    }
    if (filledShovel && !held->resultingTileType.empty()) {
        CmdAddToBarrow(barrow->netId(), held->resultingTileType.front());
        playTrigger(object(), "WheelBarrow");
        pockets->changeItemInHand(pockets->idOfKey(held->changeToWhenUsed));
        DailyTaskGenerator::doATask(DailyTaskGenerator::Wheelbarrow, 1);
        return true;
    }
    return false;
}

void CharPickUp::hostAddToBarrow(std::uint32_t barrowId, std::int32_t tileTypeToAdd) {
    // A full barrow or an unknown ground turns the layer away; the barrow checks both.
    if (Wheelbarrow* barrow = barrowById(barrowId)) barrow->insertDirt(tileTypeToAdd);
}

void CharPickUp::hostRemoveFromBarrow(std::uint32_t barrowId) {
    if (Wheelbarrow* barrow = barrowById(barrowId)) barrow->removeDirt();
}

} // namespace fm
