// The use step at the hit moment of the held item: from the item, the selected tile and the object on
// it, it decides what the use does (work the ground, place, hit, dig) and asks the host. The tile is
// locked on this peer until the host's answer arrives; then stamina and wear are charged. Other peers'
// copies of the player only show the hit on their own view of the tile.
#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "player/status/StatusManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "town/deeds/DeedManager.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

namespace {

/// Task numbers the use step reports.
constexpr int kTaskHarvest = 1, kTaskPlantSeeds = 10, kTaskWaterCrops = 11, kTaskSoilMover = 60;
/// Hit particles at a worked object (effects table number).
constexpr int kHitEffect = 35;

void report(int task) {
    if (task != 0) DailyTaskGenerator::doATask(task, 1);
}

void rumble(float strength, float fade) {
    if (InputMaster::input) InputMaster::input->doRumble(strength, fade);
}

void hitParticles(const TileObjectView& view) {
    auto* particles = ParticleManager::manage;
    if (particles && kHitEffect < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[kHitEffect], view.object().position() + vec3(0, 1, 0), 5);
}

using Skill = CharLevelManager::SkillTypes;

/// Experience for destroying a tile object: mining for rock, foraging for wood, by its toughness.
void giveObjectXp(const TileObjectSettings& rules) {
    // A placed thing taken back teaches nothing.
    if (rules.canBePickedUp || rules.dropPlacesItself()) return;
    const int amount = math::roundHalfEven(rules.fullHealth / 10) + 1;
    if (rules.isStone || rules.isHardStone)
        CharLevelManager::addXp(Skill::Mining, amount);
    else if (rules.isWood || rules.isHardWood)
        CharLevelManager::addXp(Skill::Foraging, amount);
}

/// One hit of the held item on an object: the logging buff sharpens it on wood, the mining buff on stone,
/// by a third of the item's damage per level.
float hitDamage(const InventoryItem& item, const TileObjectSettings& rules) {
    const StatusManager* status = StatusManager::manage;
    int level = 0;
    if (status && (rules.isWood || rules.isHardWood)) level = status->getBuffLevel(BuffType::loggingBuff);
    if (status && (rules.isStone || rules.isHardStone)) level = status->getBuffLevel(BuffType::miningBuff);
    return item.damagePerAttack + item.damagePerAttack / 3 * static_cast<float>(level);
}

const TileTypes* groundAt(const WorldManager& w, int x, int y) {
    const int id = w.tileTypeMap(x, y);
    return w.validGroundId(id) ? &w.tileTypes[static_cast<std::size_t>(id)] : nullptr;
}

} // namespace

void CharInteract::doDamage(bool useStamina) {
    if (!isLocalPlayer()) {
        showRemoteHit(useStamina);
        return;
    }
    auto* w = WorldManager::instance();
    if (!w || !myEquip) return;
    if (useStamina) RefreshTileSelection(selectedTile.x, selectedTile.y);
    // Inside a house the held thing is put down on the house's own grids; tools work nothing there, nor
    // anything inside other buildings.
    if (_isInsidePlayerHouse) {
        if (const InventoryItem* held = myEquip->itemCurrentlyHolding; held && !held->isATool) useInsideHouse(*held);
        return;
    }
    if (myEquip->IsInsidePlayerHouse || myEquip->IsInsideBuilding) return;
    const InventoryItem* item = myEquip->itemCurrentlyHolding;
    const int x = selectedTile.x, y = selectedTile.y;
    if (!item || !WorldManager::isPositionOnMap(x, y)) return;
    if (!item->spawnPlaceable.empty()) {
        spawnPlaceableObject(*item);
        return;
    }
    const bool unlocked = CheckClientLocked();
    const int placeId = placeableIdOf(*item);
    const TileObjectSettings* placing = w->settingsOf(placeId);
    const auto charge = [&] {
        UseStaminaForTool(useStamina);
        chargeFuel();
    };
    // A thing that stands on furniture aimed at furniture goes on top of it rather than anywhere else.
    if (aimsThingAtFurniture()) {
        if (placeOnFurniture(*item, x, y)) charge();
        return;
    }
    if (canAttackSelectedTile && item->placeableTileType != -1 && unlocked) {
        groundWork(*item, x, y);
        if (!item->isATool && Inventory::instance()) Inventory::instance()->consumeItemInHand();
        charge();
        return;
    }
    if (placing && !placing->isMultiTileObject && !item->burriedPlaceable && unlocked && canAttackSelectedTile) {
        // A vehicle or a carried thing in the way: nothing is put down, and nothing is spent.
        if (IsHighlighterBlockedByVehicleOrCarryItem()) return;
        if (placeSingle(*item, x, y)) charge();
        return;
    }
    if (placing && placing->isMultiTileObject && unlocked) {
        if (placeMulti(*item, x, y)) charge();
        return;
    }
    if (unlocked && checkIfPlaceableOnSelectedTileObject()) {
        CmdPlaceItemInToTileObject(item->statusToChangeToWhenPlacedOnTop, x, y);
        w->lockTileClient(x, y);
        if (Inventory::instance()) Inventory::instance()->consumeItemInHand();
        charge();
        return;
    }
    if (objectAttacking && canAttackSelectedTile) {
        hitObject(*item, x, y);
        if (item->changeToHeightTiles != 0 && !item->onlyChangeHeightPaths) digTile(*item, x, y);
        charge();
        return;
    }
    if (!objectAttacking && canAttackSelectedTile && item->changeToHeightTiles != 0) {
        const int ground = w->tileTypeMap(x, y);
        const InventoryItem& used = *item;
        const bool moved = digTile(used, x, y);
        charge();
        if (moved) swapShovelAfterDig(used, ground);
        return;
    }
    if (const TileObjectSettings* on = w->settingsOf(w->onTileMap(x, y)); on && on->hasOnOff && unlocked) {
        unlockWithKey(*item, *on, x, y);
        charge();
        return;
    }
    chargeFuel();
}

void CharInteract::unlockWithKey(const InventoryItem& item, const TileObjectSettings& rules, int x, int y) {
    auto& w = *WorldManager::instance();
    Inventory* pockets = Inventory::instance();
    // Only a shut object, and only its own key; anything else held does nothing here.
    if (!pockets || !rules.onOff.needsKey() || item.key != rules.onOff.requiredToOpen || w.onTileStatusMap(x, y) != 0)
        return;
    report(rules.onOff.taskWhenUnlocked);
    pockets->consumeItemInHand();
    CmdPlayPlaceableAnimation();
    w.lockTileClient(x, y);
    CmdFillFood(x, y);
}

bool CharInteract::holdsKeyForSelectedTile(const InventoryItem& item) const {
    const auto* w = WorldManager::instance();
    if (!w || !WorldManager::isPositionOnMap(selectedTile.x, selectedTile.y)) return false;
    const TileObjectSettings* rules = w->settingsOf(w->onTileMap(selectedTile.x, selectedTile.y));
    return rules && rules->hasOnOff && rules->onOff.needsKey() && item.key == rules->onOff.requiredToOpen;
}

void CharInteract::groundWork(const InventoryItem& item, int x, int y) {
    auto& w = *WorldManager::instance();
    const int result = item.getResultingPlaceableTileType(w.tileTypeMap(x, y));
    if (!w.validGroundId(result)) return;
    const TileTypes& made = w.tileTypes[static_cast<std::size_t>(result)];
    const TileObjectSettings* on = w.settingsOf(w.onTileMap(x, y));
    if ((made.isWetTilledDirt || made.isWetFertilizedDirt) && on && on->growth.needsTilledSoil) {
        report(kTaskWaterCrops);
        if (Random::range(0, 5) == 2) CharLevelManager::addXp(Skill::Farming, 1);
    }
    if (on && on->isGrass && !item.ignoreOnTileObject) ChangeTile(-1, -1);
    report(item.assosiatedTask);
    CmdChangeTileType(result, x, y);
    ScheduleForRefreshSelection = true;
    CmdPlayPlaceableAnimation();
    w.lockTileClient(x, y);
}

bool CharInteract::placeSingle(const InventoryItem& item, int x, int y) {
    auto& w = *WorldManager::instance();
    const int id = placeableIdOf(item);
    const TileObjectSettings* rules = w.settingsOf(id);
    if (!rules) return false;
    w.lockTileClient(x, y);
    if (rules->growthStages > 0 && rules->growth.needsTilledSoil) report(kTaskPlantSeeds);
    CmdPlayPlaceableAnimation();
    ChangeTile(id, rules->getRotationFromMap ? placingObjectRotation : -1);
    if (rules->death.dropsStatusNumberOnDeath) CmdGiveStatus(item.getItemId(), x, y);
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
    ScheduleForRefreshSelection = true;
    return true;
}

bool CharInteract::placeMulti(const InventoryItem& item, int x, int y) {
    auto& w = *WorldManager::instance();
    const int id = placeableIdOf(item);
    const TileObjectSettings* rules = w.settingsOf(id);
    if (!rules || IsHighlighterBlockedByVehicleOrCarryItem()) return false;
    // The first use only shows where it would go; the second puts it there.
    if (!IsPlacingDeed) {
        SetPlacingDeed();
        return true;
    }
    if (rules->hasBridge) return placeBridge(item, x, y);
    if (item.isDeed) {
        // A deed that fits asks first; the conversation's yes calls this step again, and then it is placed.
        if (!rules->checkIfDeedCanBePlaced(x, y, placingObjectRotation)) return true;
        if (!ConversationManager::IsConversationActive()) {
            DeedManager::confirmDeedPlacement(id);
            return true;
        }
    } else {
        if (!rules->checkIfMultiTileObjectCanBePlaced(x, y, placingObjectRotation)) return true;
        if (item.placeOnWaterOnly && !rules->checkIfMultiTileObjectIsUnderWater(x, y, placingObjectRotation))
            return true;
    }
    w.lockTileClient(x, y);
    CmdPlayPlaceableAnimation();
    CmdPlaceMultiTiledObject(id, x, y, placingObjectRotation);
    if (rules->death.dropsStatusNumberOnDeath) CmdGiveStatus(item.getItemId(), x, y);
    // A trolley only sets down the chest it carries; it stays in hand.
    if (Inventory* pockets = Inventory::instance(); pockets && !CharChestCarrier::standsInForChest(item))
        pockets->consumeItemInHand();
    ScheduleForRefreshSelection = true;
    return true;
}

bool CharInteract::placeBridge(const InventoryItem& item, int x, int y) {
    auto& w = *WorldManager::instance();
    const int id = placeableIdOf(item);
    const TileObjectSettings* rules = w.settingsOf(id);
    if (!rules || !rules->checkIfBridgeCanBePlaced(x, y, placingObjectRotation)) return true;
    const ivec2 dir = TileObjectSettings::bridgeDirection(placingObjectRotation);
    const int length = dir == ivec2(0) ? 2 : TileObjectSettings::CheckBridgeLength(x, y, dir.x, dir.y);
    w.lockTileClient(x, y);
    CmdPlayPlaceableAnimation();
    CmdPlaceBridgeTileObject(id, x, y, placingObjectRotation, length);
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
    ScheduleForRefreshSelection = true;
    return true;
}

void CharInteract::hitObject(const InventoryItem& item, int x, int y) {
    auto& w = *WorldManager::instance();
    TileObjectView* view = objectAttacking.get();
    const TileObjectSettings* rules = w.settingsOf(view->tileObjectId);
    if (!rules) return;
    view->health -= hitDamage(item, *rules);
    rumble(0.2f, 3);
    if (CameraController::control) CameraController::control->shakeScreenMax(0.05f, 0.05f);
    // Anything that grows is harvested by a hit once it is grown; crops (and the runners they put
    // out) teach farming, other plants count toward the day's picking.
    const bool grows = rules->growthStages > 0;
    const bool farmPlant = grows && (rules->growth.needsTilledSoil ||
                                     TileObjectGrowthStages::isAPlantSproutFromAFarmPlant(rules->tileObjectId));
    if (grows && CheckClientLocked() && TileObjectGrowthStages(*rules).canBeHarvested(w.onTileStatusMap(x, y), true)) {
        w.lockTileClient(x, y);
        if (farmPlant)
            CharLevelManager::addXp(Skill::Farming, 1);
        else
            DailyTaskGenerator::doATaskTileObject(kTaskHarvest, rules->tileObjectId, 1);
        CmdHarvestOnTileDeath(x, y);
    }
    hitParticles(*view);
    view->damage(true, true);
    if (view->health > 0) return;
    rumble(std::clamp(rules->fullHealth / 15, 0.1f, 0.5f), 1.5f);
    if (farmPlant) giveHarvestXp(*rules);
    ChangeTile(rules->changeToTileObjectOnDeath, -1);
    ScheduleForRefreshSelection = true;
}

bool CharInteract::digTile(const InventoryItem& item, int x, int y) {
    auto& w = *WorldManager::instance();
    const TileTypes* g = groundAt(w, x, y);
    if (!g) return false;
    // A covering that gives something back (a path) is lifted first, whichever way the item moves the
    // ground; digging also lifts any covering that keeps the ground under it.
    if (!g->dropOnChange.empty() ||
        (item.changeToHeightTiles < 0 && (g->saveUnderTile || g->changeTileKeepUnderTile))) {
        CmdChangeTileType(0, x, y);
        ScheduleForRefreshSelection = true;
        return false;
    }
    ChangeTileHeigh(item.changeToHeightTiles);
    return true;
}

void CharInteract::swapShovelAfterDig(const InventoryItem& item, int dugGround) {
    Inventory* pockets = Inventory::instance();
    const WorldManager* w = WorldManager::instance();
    if (!pockets || !w || item.myAnimType != InventoryItem::AnimType::ShovelAnimation) return;
    // The tool may have broken on this very dig; only the shovel still in hand changes.
    if (!myEquip || myEquip->itemCurrentlyHolding != &item) return;
    if (item.changeToHeightTiles < 0 && item.tag == "shovel_empty" && w->validGroundId(dugGround)) {
        const int filled = pockets->idOfKey(w->tileTypes[static_cast<std::size_t>(dugGround)].uniqueShovel);
        if (filled >= 0) pockets->changeItemInHand(filled);
    } else if (item.changeToHeightTiles > 0 && !item.hasFuel && !item.resultingTileType.empty()) {
        if (const int emptied = pockets->idOfKey(item.changeToWhenUsed); emptied >= 0)
            pockets->changeItemInHand(emptied);
    }
}

void CharInteract::ChangeTileHeigh(int heightDif) {
    auto& w = *WorldManager::instance();
    const InventoryItem* item = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    const int x = selectedTile.x, y = selectedTile.y;
    report(kTaskSoilMover);
    rumble(0.15f, 1.5f);
    int type = w.tileTypeMap(x, y);
    if (heightDif > 0 && item && item->useRightHandAnim &&
        item->myAnimType == InventoryItem::AnimType::ShovelAnimation && !item->resultingTileType.empty())
        type = item->resultingTileType.front();
    CmdChangeTileHeight(heightDif, type, x, y);
    w.lockTileClient(x, y);
    ScheduleForRefreshSelection = true;
}

void CharInteract::FollowingNPCKillsItem(int x, int y, const TileObjectView& view) {
    if (!isLocalPlayer()) return;
    WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(view.tileObjectId) : nullptr;
    if (!rules || !WorldManager::isPositionOnMap(x, y)) return;
    giveObjectXp(*rules);
    CmdChangeOnTile(rules->changeToTileObjectOnDeath, x, y);
    world->lockTileClient(x, y);
}

void CharInteract::ChangeTile(int newOnTile, int rotation) {
    const int x = selectedTile.x, y = selectedTile.y;
    if (TileObjectView* view = objectAttacking.get()) {
        if (const TileObjectSettings* rules = WorldManager::instance()->settingsOf(view->tileObjectId))
            giveObjectXp(*rules);
    }
    if (rotation != -1) CmdSetRotation(x, y, rotation);
    CmdChangeOnTile(newOnTile, x, y);
    WorldManager::instance()->lockTileClient(x, y);
    ScheduleForRefreshSelection = true;
}

void CharInteract::UseStaminaForTool(bool useStamina) {
    const InventoryItem* item = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!item || !item->isATool || !useStamina || !StatusManager::manage) return;
    const auto* w = WorldManager::instance();
    const TileObjectSettings* on = w ? w->getTileObjectSettings(selectedTile.x, selectedTile.y) : nullptr;
    const int skill = on && on->isGrass ? -1 : static_cast<int>(item->staminaTypeUse) - 1;
    float cost = CharLevelManager::getStaminaCost(skill);
    if (item->isPowerTool) cost /= 3;
    StatusManager::manage->changeStamina(-cost);
}

void CharInteract::chargeFuel() {
    const InventoryItem* item = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!item || !item->hasFuel || !CheckIfCanDamage(selectedTile)) return;
    if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
}

void CharInteract::doDamageToolPos(vec3 newToolPos) {
    if (!isLocalPlayer()) return;
    selectedTileBeforeToolUse = selectedTile;
    const ivec2 at(math::roundHalfEven(newToolPos.x * 0.5f), math::roundHalfEven(newToolPos.z * 0.5f));
    if (WorldManager::isPositionOnMap(at.x, at.y)) {
        selectedTile = at;
        RefreshTileSelection(at.x, at.y);
        doDamage(false);
    }
    selectedTile = selectedTileBeforeToolUse;
    RefreshTileSelection(selectedTile.x, selectedTile.y);
    ScheduleForRefreshSelection = true;
}

void CharInteract::showRemoteHit(bool useStamina) {
    auto* w = WorldManager::instance();
    const int x = static_cast<int>(currentlyAttackingPos.get().x), y = static_cast<int>(currentlyAttackingPos.get().y);
    if (!w || !WorldManager::isPositionOnMap(x, y)) return;
    if (w->onTileMap(x, y) != currentlyAttackingId)
        onChangeAttackingPos(currentlyAttackingPos.get(), currentlyAttackingPos.get());
    TileObjectView* view = objectAttacking.get();
    const InventoryItem* item = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!view || !item || !CheckIfCanDamage({x, y})) return;
    // Another player worn out by the work sweats with each swing.
    if (useStamina && myMove && myMove->stamina.get() <= 10 && StatusManager::manage)
        StatusManager::manage->sweatParticlesNotLocal(object().position());
    view->damage(true, true);
    view->health -= item->damagePerAttack;
    hitParticles(*view);
}

} // namespace fm
