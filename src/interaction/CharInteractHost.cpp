// The host's side of the tile requests. Each request arrives on the host's copy of the sender's player
// object, so the player is the sender's connection itself, never a field of the message. Every request
// is range-checked first (tile on the map, ids in their tables, the object of the right kind); the tile
// requests are then checked again with the rule of which tiles the held item can work, for the player
// as the host knows it. A refused request changes nothing and is told to nobody.
#include "engine/core/Log.h"
#include "engine/math/Vec.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/containers/ContainerManager.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"

#include <algorithm>

namespace fm {
namespace check = callcheck;

namespace {

WorldManager* grids() { return WorldManager::instance(); }
NetworkMapSharer* sharer() { return NetworkMapSharer::Instance; }
BuriedManager* buriedRecords() { return BuriedManager::manage; }

const TileTypes* groundAt(const WorldManager& w, int x, int y) {
    const int id = w.tileTypeMap(x, y);
    return w.validGroundId(id) ? &w.tileTypes[static_cast<std::size_t>(id)] : nullptr;
}

bool raining() { return RealWorldTimeLight::time && RealWorldTimeLight::time->rainOn(); }

/// How far from the player, as the host sees it, a key may open a gate: a tile ahead with room for lag.
constexpr float kKeyReach = 8;

} // namespace

void CharInteract::hostChangeTileType(std::int32_t newTileType, std::int32_t x, std::int32_t y) {
    const auto c = CmdChangeTileType.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y) || !check::groundType(c, newTileType)) return;
    if (!CheckIfCanDamage({x, y})) {
        check::refuse(c, "the held item cannot work that tile");
        return;
    }
    const TileTypes& requested = w->tileTypes[static_cast<std::size_t>(newTileType)];
    const TileTypes* old = groundAt(*w, x, y);
    if (!old) return;
    w->tileTypeChunkHasChanged(x, y);
    const bool oldDrops = !old->dropOnChange.empty();
    // A ground that covers what lies beneath keeps the old ground under it, unless the old one gives
    // something up as it goes (its own kept ground then stays) or cannot lie under another. A covering
    // laid over another covering (watering tilled ground, fertilising it, a floor over a path) keeps
    // the ground that already lies under both: were the old covering kept instead, whatever brings the
    // kept ground back (bare soil overnight, a dug-up path) would bring back that covering, again and
    // again, and the grass beneath would never return.
    const bool newKeepsUnder =
        !requested.dropOnChange.empty() || requested.saveUnderTile || requested.changeToUnderTileAndChangeHeight;
    const bool oldCovers = old->saveUnderTile || old->changeTileKeepUnderTile;
    if (newKeepsUnder && !oldDrops && !old->changeToUnderTileAndChangeHeight && old->canBeSavedUnder &&
        !(oldCovers && w->validGroundId(w->tileTypeStatusMap(x, y))))
        w->tileTypeStatusMap(x, y) = w->tileTypeMap(x, y);
    int result = newTileType;
    if (raining() && result == TileTypes::TilledDirt) result = TileTypes::WetTilledDirt;
    if (raining() && result == TileTypes::TilledDirtFertilizer) result = TileTypes::WetTilledDirtFertilizer;
    const int kept = w->tileTypeStatusMap(x, y);
    if (oldDrops) {
        // A ground that holds something gives it up where it lay as it is taken away, and what lay
        // under it comes back.
        const Inventory* catalogue = Inventory::instance();
        const int item = catalogue ? catalogue->idOfKey(old->dropOnChange) : -1;
        if (item >= 0)
            sharer()->spawnAServerDrop(item, 1, vec3(2.0f * x, static_cast<float>(w->heightMap(x, y)), 2.0f * y),
                                       nullptr, false, -1);
        if (w->validGroundId(kept)) result = kept;
    } else if (!requested.changeTileKeepUnderTile && oldCovers && w->validGroundId(kept)) {
        result = kept;
    }
    sharer()->RpcUpdateTileType(result, x, y);
}

void CharInteract::hostChangeTileHeight(std::int32_t heightDif, std::int32_t newTileType, std::int32_t x,
                                        std::int32_t y) {
    const auto c = CmdChangeTileHeight.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y) || !check::inRange(c, "height change", heightDif, -3, 3)) return;
    if (heightDif > 0 && !check::groundType(c, newTileType)) return;
    if (!CheckIfCanDamage({x, y})) {
        check::refuse(c, "the held item cannot work that tile");
        return;
    }
    if (heightDif > 0) sharer()->RpcUpdateTileType(newTileType, x, y);
    sharer()->changeTileHeight(heightDif, x, y, sender());
}

void CharInteract::hostChangeOnTile(std::int32_t newTileType, std::int32_t x, std::int32_t y) {
    const auto c = CmdChangeOnTile.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y) || !check::tileObject(c, newTileType, true)) return;
    if (!CheckIfCanDamage({x, y})) {
        check::refuse(c, "the held item cannot work that tile");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    auto* buried = buriedRecords();
    const int current = w->onTileMap(x, y);
    const TileObjectSettings* rules = w->settingsOf(current);
    if (rules && rules->isMultiTileObject) {
        sharer()->RpcRemoveMultiTiledObject(current, x, y, w->rotationMap(x, y));
        return;
    }
    // An object that goes leaves a mound where something lies buried, and now and then by chance.
    if (newTileType == -1 && current >= 0 && current != edits::kBuriedMound && buried &&
        (buried->checkIfBuriedItem(x, y) || buried->checkIfShouldTurnIntoBuriedItem(x, y)))
        newTileType = edits::kBuriedMound;
    sharer()->RpcUpdateOnTileObject(newTileType, x, y);
}

void CharInteract::hostGiveStatus(std::int32_t newStatus, std::int32_t x, std::int32_t y) {
    const auto c = CmdGiveStatus.name();
    auto* w = grids();
    const Inventory* catalogue = Inventory::instance();
    if (!w || !sharer() || !catalogue || !check::tile(c, x, y)) return;
    // The request follows the placing of the object it names: let the host's own copy of that placing
    // land first, so the object is on the tile when it is checked.
    Network::runQueuedCalls();
    // An object that fills up (a log crib) takes its count: more than it holds now, never past full.
    {
        const ivec2 origin(w->findMultiTileObjectPos(x, y));
        const TileObjectSettings* rules = w->settingsOf(w->onTileMap(origin.x, origin.y));
        if (rules && !rules->parts.fillsWith.empty() && rules->parts.fillCapacity > 0) {
            const int now = w->onTileStatusMap(origin.x, origin.y);
            if (newStatus <= now || newStatus > rules->parts.fillCapacity) {
                check::refuse(c, "a fill outside what the object holds");
                return;
            }
            w->onTileChunkHasChanged(origin.x, origin.y);
            sharer()->RpcGiveOnTileStatus(newStatus, origin.x, origin.y);
            return;
        }
    }
    if (!check::item(c, newStatus)) return;
    // The status is the item a thing was made from, which it gives back when it is taken up. Only an
    // object that keeps such an item takes one, only the item that places it, and only from the hand.
    const ivec2 origin(w->findMultiTileObjectPos(x, y));
    const int onTile = w->onTileMap(origin.x, origin.y);
    const TileObjectSettings* rules = w->settingsOf(onTile);
    if (!rules || !rules->death.dropsStatusNumberOnDeath) {
        check::refuse(c, "the object on the tile keeps no item");
        return;
    }
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!held || catalogue->getInvItemId(held) != newStatus || placeableIdOf(*held) != onTile) {
        check::refuse(c, "the player does not hold the item that placed it");
        return;
    }
    w->onTileChunkHasChanged(origin.x, origin.y);
    sharer()->RpcGiveOnTileStatus(newStatus, origin.x, origin.y);
}

void CharInteract::hostSetRotation(std::int32_t x, std::int32_t y, std::int32_t rotation) {
    const auto c = CmdSetRotation.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y) || !check::inRange(c, "rotation", rotation, 1, 4)) return;
    // A rotation goes with a one-tile thing being put down, or one that stands turned by the map. The
    // rotation of a large object names its footprint: turning it would leave its covered tiles behind.
    const int onTile = w->onTileMap(x, y);
    const TileObjectSettings* rules = w->settingsOf(onTile);
    if (onTile != -1 && (!rules || !rules->getRotationFromMap || rules->isMultiTileObject || rules->hasBridge)) {
        check::refuse(c, "the object on the tile is not turned by the map");
        return;
    }
    sharer()->RpcSetRotation(x, y, rotation);
}

void CharInteract::hostPlaceMultiTiledObject(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t rotation) {
    const auto c = CmdPlaceMultiTiledObject.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y) || !check::tileObject(c, id) ||
        !check::inRange(c, "rotation", rotation, 1, 4))
        return;
    const TileObjectSettings& rules = w->allObjectSettings[static_cast<std::size_t>(id)];
    if (!rules.isMultiTileObject || rules.inert) {
        check::refuse(c, "that object does not cover several tiles");
        return;
    }
    // The footprint must lie on the map and be free as the host sees it now.
    if (!rules.checkIfMultiTileObjectCanBePlaced(x, y, rotation)) {
        check::refuse(c, "the footprint does not fit there");
        return;
    }
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    // A trolley places the chest it carries, whatever this peer's copy of its item says.
    auto* trolley = held && CharChestCarrier::standsInForChest(*held) ? object().get<CharChestCarrier>() : nullptr;
    if (trolley ? !trolley->carries(id) : !held || placeableIdOf(*held) != id) {
        check::refuse(c, "the player does not hold that object");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer()->RpcPlaceMultiTiledObject(id, x, y, rotation);
    if (trolley) trolley->notePlacementAccepted(x, y);
}

void CharInteract::hostPlaceBridgeTileObject(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t rotation,
                                             std::int32_t length) {
    const auto c = CmdPlaceBridgeTileObject.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y) || !check::tileObject(c, id) ||
        !check::inRange(c, "rotation", rotation, 1, 4) || !check::inRange(c, "bridge length", length, 3, 15))
        return;
    const TileObjectSettings& rules = w->allObjectSettings[static_cast<std::size_t>(id)];
    if (!rules.hasBridge || rules.inert) {
        check::refuse(c, "that object is not a bridge");
        return;
    }
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!held || placeableIdOf(*held) != id) {
        check::refuse(c, "the player does not hold that bridge");
        return;
    }
    // The span is measured again here: a bridge only reaches the bank the host sees.
    const ivec2 dir = TileObjectSettings::bridgeDirection(rotation);
    if (!rules.checkIfBridgeCanBePlaced(x, y, rotation) ||
        TileObjectSettings::CheckBridgeLength(x, y, dir.x, dir.y) != length) {
        check::refuse(c, "the bridge does not fit there");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer()->RpcPlaceBridgeTiledObject(id, x, y, rotation, length);
    rules.placeBridgeTiledObject(x, y, rotation, length);
}

void CharInteract::hostPlaceItemInToTileObject(std::int32_t newStatus, std::int32_t x, std::int32_t y) {
    const auto c = CmdPlaceItemInToTileObject.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y)) return;
    // Only what the player holds goes in, with the status that item gives, into an object that takes
    // it and holds nothing yet.
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    const int onTile = w->onTileMap(x, y);
    const bool takesIt = held && onTile >= 0 &&
                         std::any_of(held->canBePlacedOnToTileObject.begin(), held->canBePlacedOnToTileObject.end(),
                                     [&](const std::string& key) { return ObjectTables::objectId(key) == onTile; });
    if (!takesIt || newStatus != held->statusToChangeToWhenPlacedOnTop) {
        check::refuse(c, "the held item does not go into the object on that tile");
        return;
    }
    // The status must be one the object can hold: a place of its list when it keeps one.
    if (!w->canTakeItemInto(newStatus, x, y)) {
        check::refuse(c, "the object has no place for that status");
        return;
    }
    if (w->onTileStatusMap(x, y) >= 1) {
        check::refuse(c, "the object holds something already");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer()->RpcPlaceItemOnToTileObject(newStatus, x, y);
}

void CharInteract::hostPickUpOnTile(std::int32_t x, std::int32_t y) {
    const auto c = CmdPickUpOnTile.name();
    auto* w = grids();
    auto* catalogue = Inventory::instance();
    auto* buried = buriedRecords();
    if (!w || !sharer() || !catalogue || !check::tile(c, x, y)) return;
    const int id = w->onTileMap(x, y);
    const TileObjectSettings* rules = w->settingsOf(id);
    if (!rules || !rules->canBePickedUp) {
        check::refuse(c, "nothing there can be picked up");
        return;
    }
    const bool fullChest =
        rules->hasChest && (!ContainerManager::manage || !ContainerManager::manage->checkIfEmpty(x, y, -1, -1));
    // Furniture goes only once what stands on it has been taken off.
    if (rules->canBePlacedOn() && ItemOnTopManager::manage && ItemOnTopManager::manage->hasItemsOnTop(x, y)) {
        check::refuse(c, "things stand on it");
        return;
    }
    // A machine at work stays; one left busy without a countdown (a lost save record) is emptied first.
    const bool busyMachine = rules->hasChanger && w->onTileStatusMap(x, y) >= 1;
    if (busyMachine) w->checkIfTileHasChanger(x, y, nullptr);
    if (busyMachine || fullChest) {
        check::refuse(c, "it must be empty first");
        if (const NetworkIdentity* own = identity(); own && own->owner() != kNoConnection)
            TargetSendMustBeEmptyPrompt(own->owner());
        return;
    }
    w->onTileChunkHasChanged(x, y);
    // What is set into the object (a flower in a bed) comes out first; the object stays for the next press.
    if (takeOutFirst(*rules, x, y)) return;
    if (rules->isMultiTileObject)
        sharer()->RpcRemoveMultiTiledObject(id, x, y, w->rotationMap(x, y));
    else
        sharer()->RpcUpdateOnTileObject(buried && buried->checkIfBuriedItem(x, y) ? edits::kBuriedMound : -1, x, y);
}

bool CharInteract::takeOutFirst(const TileObjectSettings& rules, int x, int y) {
    auto* w = grids();
    const Inventory* catalogue = Inventory::instance();
    const auto& held = rules.death.statusObjectsPickUpFirst;
    const int status = w->onTileStatusMap(x, y);
    if (!catalogue || held.empty() || status <= 0) return false;
    const std::string& key = held[static_cast<std::size_t>(std::clamp(status, 0, static_cast<int>(held.size()) - 1))];
    const int item = catalogue->idOfKey(key);
    if (const InventoryItem* def = catalogue->item(item)) {
        if (const TileObjectSettings* placed = w->settingsOf(placeableIdOf(*def))) placed->removeBeauty();
        sharer()->spawnAServerDrop(item, 1, vec3(2.0f * x, static_cast<float>(w->heightMap(x, y)), 2.0f * y), nullptr,
                                   true, -1);
    }
    sharer()->RpcGiveOnTileStatus(0, x, y);
    return true;
}

void CharInteract::hostHarvestOnTileDeath(std::int32_t x, std::int32_t y) {
    const auto c = CmdHarvestOnTileDeath.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y)) return;
    const TileObjectSettings* rules = w->settingsOf(w->onTileMap(x, y));
    // Harvest by hitting needs something that grows, grown far enough.
    if (!rules || rules->growthStages <= 0 ||
        !TileObjectGrowthStages(*rules).canBeHarvested(w->onTileStatusMap(x, y), true)) {
        check::refuse(c, "nothing there can be harvested by hitting it");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    if (rules->growth.diesOnHarvest) {
        sharer()->RpcHarvestObject(-1, x, y, true);
        return;
    }
    // A plant that bears again steps back by its harvest change and stays.
    const int stage = std::max(0, w->onTileStatusMap(x, y) + rules->growth.takeOrAddFromStateOnHarvest);
    w->onTileStatusMap(x, y) = stage;
    sharer()->RpcHarvestObject(stage, x, y, true);
}

void CharInteract::hostOpenClose(std::int32_t x, std::int32_t y) {
    const auto c = CmdOpenClose.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y)) return;
    const TileObjectSettings* rules = w->settingsOf(w->onTileMap(x, y));
    if (!rules || !rules->hasOnOff) {
        check::refuse(c, "no gate or door there");
        return;
    }
    if (rules->onOff.needsKey()) {
        check::refuse(c, "that gate opens only with its key");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer()->RpcOpenCloseTile(x, y, w->onTileStatusMap(x, y) == 0 ? 1 : 0);
}

void CharInteract::hostFillFood(std::int32_t x, std::int32_t y) {
    const auto c = CmdFillFood.name();
    auto* w = grids();
    if (!w || !sharer() || !check::tile(c, x, y)) return;
    const TileObjectSettings* rules = w->settingsOf(w->onTileMap(x, y));
    if (!rules || !rules->hasOnOff || !rules->onOff.needsKey()) {
        check::refuse(c, "nothing there opens with a key");
        return;
    }
    if (w->onTileStatusMap(x, y) != 0) {
        check::refuse(c, "it is open already");
        return;
    }
    // The key is used standing at the gate.
    const vec3 p = object().position();
    if (glm::length(vec2(2.0f * x - p.x, 2.0f * y - p.z)) > kKeyReach) {
        check::refuse(c, "the gate is out of the player's reach");
        return;
    }
    w->onTileChunkHasChanged(x, y);
    sharer()->RpcOpenCloseTile(x, y, 1);
}

void CharInteract::hostCurrentlyAttackingPos(std::int32_t x, std::int32_t y) {
    if (!check::tile(CmdCurrentlyAttackingPos.name(), x, y)) return;
    currentlyAttackingPos = vec2(static_cast<float>(x), static_cast<float>(y));
}

void CharInteract::hostPlayPlaceableAnimation() { RpcPlayPlaceableAnimation(); }

void CharInteract::onUnlockClient(std::int32_t x, std::int32_t y) {
    if (auto* w = grids(); w && WorldManager::isPositionOnMap(x, y)) w->unlockClientTile(x, y);
}

void CharInteract::onPlayPlaceableAnimation() {
    if (myEquip) myEquip->playPlaceableAnimation();
}

// --- The host's height operation

void NetworkMapSharer::changeTileHeight(int heightDif, int x, int y, ConnectionId con) {
    auto* w = grids();
    if (!w || !WorldManager::isPositionOnMap(x, y)) return;
    w->heightChunkHasChanged(x, y);
    if (heightDif < 0 && w->onTileMap(x, y) == edits::kBuriedMound) digUpMound(x, y, con);
    if (heightDif > 0) buryDropOnTile(x, y, con);
    const TileTypes* g = groundAt(*w, x, y);
    if (!g) return;
    const int kept = w->tileTypeStatusMap(x, y);
    // A covering that gives something back, or keeps the ground under it, is lifted instead of moved.
    if (!g->changeTileKeepUnderTile && g->dropOnChange.empty()) {
        if (g->changeToUnderTileAndChangeHeight && w->validGroundId(kept)) RpcUpdateTileType(kept, x, y);
        RpcUpdateTileHeight(heightDif, x, y);
    } else if (w->validGroundId(kept)) {
        RpcUpdateTileType(kept, x, y);
    }
}

} // namespace fm
