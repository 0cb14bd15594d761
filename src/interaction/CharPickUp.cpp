// Picking up items from the ground: the local press or hold, the host's check that the first request
// wins, and the picked-up item reaching the pockets, or the ground again when they filled meanwhile.
#include "interaction/CharPickUp.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "town/exterior/HouseEditor.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailBoxShowsMail.h"

#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/drops/DroppedItem.h"
#include "items/drops/PocketsDrops.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/tripod/CamerTripod.h"
#include "town/doors/InteriorWorkTable.h"
#include "townlife/museum/MuseumPieces.h"
#include "townlife/wishes/WishingWell.h"
#include "trade/crafting/WorkTable.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

namespace {
/// The single object the held item puts down takes its turn from the placing rotation.
bool heldTurns(const EquipItemToChar& equip) {
    const InventoryItem* item = equip.itemCurrentlyHolding;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules =
        item && world ? world->settingsOf(ObjectTables::objectId(item->placeable)) : nullptr;
    return rules && rules->getRotationFromMap;
}
} // namespace

namespace {
/// The hint box while driving, by the kind of vehicle: its own buttons for the boost buggy, the tractor
/// and the mowers, otherwise just getting out.
NotificationManager::toolTipType drivingHint(const Vehicle* vehicle) {
    using Tip = NotificationManager::toolTipType;
    constexpr int boostKind = 2, mowerKind = 8, tractorKind = 9, rideOnMowerKind = 13;
    const int kind = vehicle ? vehicle->saveId : -1;
    if (kind == boostKind) return Tip::DrivingBoostVehicle;
    if (kind == mowerKind || kind == rideOnMowerKind) return Tip::DrivingMower;
    if (kind == tractorKind) return Tip::DrivingTractor;
    return Tip::StopDriving;
}
} // namespace

DroppedItem* CharPickUp::droppedItemInFront() const {
    const Object& body = object();
    const vec3 from = body.position() + body.forward() * 1.5f + vec3(0, 3, 0);
    RaycastHit hit;
    if (!Physics::raycast(from, vec3(0, -1, 0), hit, 3.1f, pickUpLayerMask)) return nullptr;
    auto* drop = hit.object ? hit.object->get<DroppedItem>() : nullptr;
    return drop && drop->isSpawned() ? drop : nullptr;
}

void CharPickUp::pickUpDroppedItem(DroppedItem& drop, bool holdingButton) {
    const Inventory* inventory = Inventory::instance();
    if (!inventory || !inventory->checkIfItemCanFit(drop.myItemId.get(), drop.stackAmount.get())) {
        if (auto* notices = NotificationManager::manage) notices->turnOnPocketsFullNotification(holdingButton);
        return;
    }
    if (auto* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.pickUpItem.get());
    CmdPickUp(drop.netId());
    drop.pickUpLocal();
}

bool CharPickUp::pickUp() {
    const Inventory* inventory = Inventory::instance();
    // A window open, or closing a moment ago: the press belongs to it.
    if (MenuButtonsTop::menu && !MenuButtonsTop::menu->closed) return true;
    if (!inventory || !inventory->CanMoveCharacter()) return true;
    if (carryingAgreed()) {
        // A blocked way (no ground in front, a wall) keeps the object in the hands.
        if (!putDownCarried())
            if (auto* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.buttonCantPressSound.get());
        return true;
    }
    // Driving, or seated a while: the press is the seat's. Just after sitting down it still reaches what is
    // in front, so a chest or a sign beside the chair opens.
    if (const auto* body = get<CharMovement>(); (body && body->driving) || (sitting && !justSat)) return true;
    // A shop's own seat in front (the salon chair, a food shop stool) stands in a room, not on a tile.
    if (sitInShopSeatAhead()) return true;
    // So do the museum's signs, frames and desk, before the island tiles under the room are looked at.
    if (MuseumReadable::useAhead(object())) return true;
    if (driveVehicleAhead()) return true;
    if (DroppedItem* drop = droppedItemInFront()) {
        pickUpDroppedItem(*drop, false);
        return true;
    }
    if (catchUnderwaterCreatureAhead()) return true;
    if (pickUpCarryableAhead()) return true;
    if (tameAnimalAhead()) return true;
    if (patAnimalAhead()) return true;
    if (ShopBuyDrop* stall = ShopBuyDrop::inFront(object())) {
        // A keeper who is about but off work, at a stall with no closed sign, leaves the press unused.
        if (!(stall->canTalkToKeeper() && !stall->isKeeperWorking() && stall->stall.closedConvo.empty()))
            stall->TryAndBuyItem();
        return true;
    }
    if (openContainerAhead()) return true;
    if (changeSignAhead()) return true;
    if (writeSignAhead()) return true;
    if (HouseEditor::useAhead(object())) return true;
    if (sitDownAhead()) return true;
    // A building site's box, and the well, are read before the lift and airship panels that may stand
    // near them.
    if (ConstructionBoxInput::useAhead(object())) return true;
    if (WishingWell::useAhead(object())) return true;
    if (useTravelControlsAhead()) return true;
    if (WorkTable::useAhead(object())) return true;
    if (MailBoxShowsMail::useAhead(object())) return true;
    if (BulletinBoard::useAhead(object())) return true;
    if (InteriorWorkTable::useAhead(object())) return true;
    if (CamerTripod::useAhead(object())) return true;
    // A fainted friend is reached last, so a drop or a chest under the probe is taken first.
    return reviveAhead();
}

void CharPickUp::onFrame() {
    if (!isLocalPlayer() || !InputMaster::input) return;
    holdingPickUp = InputMaster::input->InteractHeld();
    const bool nothingInFront = showWindowHint();
    if (sitting && InputMaster::input->Other() && !justSat) {
        getUp();
        return;
    }
    // The press itself is the movement component's to hand out (pickUp, then the tiles); the prompt
    // waits for the next frame.
    if (InputMaster::input->Interact()) return;
    if (nothingInFront) {
        // Swimming, placing, seated or in a window: no prompt over what lies in front.
        if (showingDropPrompt_ && NotificationManager::manage) NotificationManager::manage->hideButtonPrompt();
        showingDropPrompt_ = false;
        return;
    }
    DroppedItem* drop = droppedItemInFront();
    const bool pickable = drop && drop->collider() && drop->collider()->enabled();
    // Holding the button picks up each drop as it comes under the probe.
    if (holdingPickUp && pickable && Inventory::instance() && Inventory::instance()->CanMoveCharacter())
        pickUpDroppedItem(*drop, true);
    // Hands full, or a carryable in front (and no drop before it): that is what the prompt is about.
    if (isCarryingSomething() || (!pickable && carryableInFront())) {
        if (showingDropPrompt_ && !showingCarryPrompt_ && NotificationManager::manage)
            NotificationManager::manage->hideButtonPrompt();
        showingDropPrompt_ = false;
        showCarryPrompt();
        return;
    }
    if (showingCarryPrompt_) showCarryPrompt();
    showDropPrompt(pickable && !holdingPickUp ? drop : nullptr);
}

bool CharPickUp::showWindowHint() {
    NotificationManager* notices = NotificationManager::manage;
    const Inventory* inventory = Inventory::instance();
    if (!notices || !inventory) return false;
    using Tip = NotificationManager::toolTipType;
    const auto* body = get<CharMovement>();
    const auto* interact = get<CharInteract>();
    const auto* equip = get<EquipItemToChar>();
    Tip kind = Tip::None;
    bool nothingInFront = true;
    if (!inventory->CanMoveCharacter()) {
        // A stackable item on the pointer changes what the window's buttons do with it.
        if (inventory->invOpen) {
            const int dragged = inventory->dragSlot.itemNo;
            const InventoryItem* item = dragged >= 0 ? inventory->item(dragged) : nullptr;
            kind = item && item->checkIfStackable() ? Tip::InChestWhileHoldingItem : Tip::InChest;
        }
    } else if (body && body->swimming && !body->underWater.get()) {
        kind = Tip::Dive;
    } else if (isCarryingSomething()) {
        kind = Tip::CarryingItem;
        nothingInFront = false;
    } else if (interact && interact->IsPlacingDeed) {
        kind = Tip::multiTiledPlacing;
    } else if (body && body->driving) {
        kind = drivingHint(currentlyDriving.get());
    } else if (sitting) {
        kind = Tip::GetUp;
    } else {
        nothingInFront = false;
        if (equip && equip->IsCurrentlyHoldingSinglePlaceableItem() && heldTurns(*equip))
            kind = Tip::singleTiledPlacing;
        else if (interact && interact->CanCurrentTileBePickedUp())
            kind = Tip::PickUp;
    }
    notices->hintWindowOpen(kind);
    return nothingInFront;
}

void CharPickUp::showDropPrompt(DroppedItem* drop) {
    NotificationManager* notices = NotificationManager::manage;
    const Inventory* inventory = Inventory::instance();
    if (!notices || !inventory) return;
    const InventoryItem* item = drop ? inventory->item(drop->myItemId.get()) : nullptr;
    if (!item && (showUnderwaterCatchPrompt(*notices) || showObjectPrompt(*notices) || showTilePrompt(*notices))) {
        showingDropPrompt_ = true;
        return;
    }
    if (!item) {
        // Only the prompt this pass put up is taken down; other prompts belong to their own passes.
        if (showingDropPrompt_) notices->hideButtonPrompt();
        showingDropPrompt_ = false;
        return;
    }
    std::string text = item->getInvItemName();
    if (drop->stackAmount.get() > 1 && !item->hasFuel && !item->hasColourVariation)
        text += " X " + std::to_string(drop->stackAmount.get());
    notices->showButtonPrompt(text, "B", drop->object().position());
    showingDropPrompt_ = true;
}

// With nothing lying in front, the tiles in front may answer the button: a ripe plant, a gate.
bool CharPickUp::showTilePrompt(NotificationManager& notices) {
    const auto* interact = object().get<CharInteract>();
    const auto* equip = object().get<EquipItemToChar>();
    if (!interact || (equip && equip->isInside())) return false;
    int x = 0, y = 0;
    const CharInteract::TilePromptType type = interact->GetTileCloseToMyPosNeedsPrompt(x, y);
    if (type == CharInteract::TilePromptType::None) return false;
    const std::string text = interact->GetTranslatedStringForTilePromptType(type, x, y);
    if (text.empty()) return false;
    notices.showButtonPrompt(text, "B", vec3(2.0f * x, object().position().y, 2.0f * y));
    return true;
}

void CharPickUp::hostPickUp(std::uint32_t pickUpId) {
    NetworkIdentity* identity = Network::find(pickUpId);
    DroppedItem* drop = identity ? identity->object().get<DroppedItem>() : nullptr;
    // The first request wins: a drop already handed out, or one that is not a drop, gets no answer.
    if (!drop || drop->pickedUp || drop->object().destroyPending()) return;
    TargetAddPickupToInv(sender(), drop->myItemId.get(), drop->stackAmount.get());
    drop->pickUp();
    drop->RpcMoveTowardsPickedUpBy(netId());
}

void CharPickUp::onAddPickupToInv(ConnectionId, std::int32_t itemId, std::int32_t stack) {
    Inventory* inventory = Inventory::instance();
    if (!inventory || !inventory->isRealItem(itemId) || stack < 1) return;
    if (inventory->addItemToInventory(itemId, stack, true)) return;
    // The pockets filled up while the request travelled: the whole stack goes back on the ground.
    pockets::dropInFrontOfLocalPlayer(itemId, stack);
}

REGISTER_BEHAVIOUR(CharPickUp)

} // namespace fm
