// Picking ripe plants by hand: the interact button on a grown crop, bush or fruit tree. The picker locks
// the plant's own tile and asks the host; the host re-checks that the plant is ripe and answers every
// peer with the plant's new stage (or its end), dropping the picking at the plant unless the picker took
// it straight into its pockets. A plant that is no longer ripe when the request arrives (another player
// was quicker) is sent back to the picker as the host sees it, which also frees its lock.
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"

#include <algorithm>

namespace fm {
namespace check = callcheck;

namespace {

constexpr int kTaskHarvest = 1, kTaskHarvestCrops = 27;
using Skill = CharLevelManager::SkillTypes;

/// The plant on (x, y) can be picked now, without destroying it, and its picking is a real item.
bool ripeForPicking(const WorldManager& w, int x, int y) {
    const TileObjectSettings* rules = w.settingsOf(w.onTileMap(x, y));
    if (!rules || rules->growthStages <= 0) return false;
    const TileObjectGrowthStages growth(*rules);
    return growth.harvestItem() >= 0 && growth.canBeHarvested(w.onTileStatusMap(x, y), false);
}

/// Experience for picking a plant that is not a crop: water plants teach fishing, wild pickings foraging.
void givePickingXp(const TileObjectSettings& rules) {
    if (rules.growth.mustBeInWater) {
        CharLevelManager::addXp(Skill::Fishing, 3);
        return;
    }
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* drop = catalogue ? catalogue->item(catalogue->idOfKey(rules.growth.harvestDrop)) : nullptr;
    if (drop && ObjectTables::objectId(drop->placeable) != rules.tileObjectId)
        CharLevelManager::addXp(Skill::Foraging, 1);
}

void harvestRumble() {
    if (InputMaster::input) InputMaster::input->harvestRumble();
}

} // namespace

void CharInteract::giveHarvestXp(const TileObjectSettings& rules) {
    const int xp = std::clamp(rules.growthStages / (rules.growth.diesOnHarvest ? 3 : 8), 1, 12);
    if (rules.growth.diesOnHarvest) CharLevelManager::addXp(Skill::Farming, xp);
    DailyTaskGenerator::doATask(kTaskHarvestCrops, 1);
    if (!rules.growth.diesOnHarvest) CharLevelManager::addXp(Skill::Farming, xp);
}

bool CharInteract::harvestTileByHand(int x, int y) {
    auto* w = WorldManager::instance();
    // The lock tested is the plant's own: a neighbour picked a moment ago stays locked until the host
    // has answered for it, so it cannot be pocketed twice.
    if (!w || !WorldManager::isPositionOnMap(x, y) || w->checkTileClientLock(x, y) || !ripeForPicking(*w, x, y))
        return false;
    const TileObjectSettings& rules = *w->settingsOf(w->onTileMap(x, y));
    const int item = TileObjectGrowthStages(rules).harvestItem();
    w->lockTileClient(x, y);
    if (rules.growth.needsTilledSoil)
        giveHarvestXp(rules);
    else
        givePickingXp(rules);
    if (!rules.growth.autoPickUpOnHarvest) {
        harvestRumble();
        CmdHarvestOnTile(x, y, false);
        DailyTaskGenerator::doATaskTileObject(kTaskHarvest, rules.tileObjectId, std::max(rules.growth.harvestSpots, 1));
        return true;
    }
    Inventory* pockets = Inventory::instance();
    const bool picked = pockets && pockets->addItemToInventory(item, 1, true);
    if (picked) {
        // Picked straight into the pockets: the day's foraging tally counts it here, not at a drop.
        CharLevelManager::addToDayTally(item, 1, static_cast<int>(Skill::Foraging));
        if (auto* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.pickUpItem.get());
    } else if (NotificationManager::manage) {
        NotificationManager::manage->turnOnPocketsFullNotification(false);
    }
    harvestRumble();
    CmdHarvestOnTile(x, y, picked);
    DailyTaskGenerator::doATaskTileObject(kTaskHarvest, rules.tileObjectId, 1);
    return true;
}

void CharInteract::hostHarvestOnTile(std::int32_t x, std::int32_t y, bool pickedUpAuto) {
    const auto c = CmdHarvestOnTile.name();
    auto* w = WorldManager::instance();
    auto* sharer = NetworkMapSharer::Instance;
    if (!w || !sharer || !check::tile(c, x, y)) return;
    if (!ripeForPicking(*w, x, y)) {
        // Picked already (the plant stepped back, or is gone): the picker gets the tile as the host has
        // it, which frees its lock. A tile that never held a plant is no stale view, and gets nothing.
        const TileObjectSettings* there = w->settingsOf(w->onTileMap(x, y));
        if (!there || (there->growthStages > 0 && TileObjectGrowthStages(*there).harvestItem() >= 0))
            sharer->RpcUpdateOnTileObjectForDesync(w->onTileMap(x, y), w->onTileStatusMap(x, y), x, y);
        check::refuse(c, "nothing there is ripe for picking");
        return;
    }
    const TileObjectSettings& rules = *w->settingsOf(w->onTileMap(x, y));
    w->onTileChunkHasChanged(x, y);
    if (rules.growth.diesOnHarvest) {
        sharer->RpcHarvestObject(-1, x, y, !pickedUpAuto);
        return;
    }
    const int stage = std::max(0, w->onTileStatusMap(x, y) + rules.growth.takeOrAddFromStateOnHarvest);
    w->onTileStatusMap(x, y) = stage;
    sharer->RpcHarvestObject(stage, x, y, !pickedUpAuto);
}

} // namespace fm
