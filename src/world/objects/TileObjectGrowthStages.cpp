#include "world/objects/TileObjectGrowthStages.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "generation/island/MapRand.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/moving/BuildingManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
constexpr int kDryTilled = 7, kWetTilled = 8, kDryFertilised = 12, kWetFertilised = 13, kDryTilledDeep = 43,
              kWetTilledDeep = 44;

WorldManager& world() { return *WorldManager::instance(); }
bool actsAsHost() { return !Network::isActive() || Network::isHost(); }
/// The host's own draws for what only it decides (a plant sprouting onto a neighbour tile). They stay
/// out of the shared generator, which every peer re-seeds per chunk and must use up alike.
MapRand& hostDraws() {
    static MapRand random(static_cast<std::int32_t>(Time::clockNanoseconds() & 0x7fffffff));
    return random;
}
const int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
} // namespace

TileObjectGrowthStages::TileObjectGrowthStages(const TileObjectSettings& rules) : rules_(rules) {}

int TileObjectGrowthStages::stageCount() const { return std::max(rules_.growthStages, 0); }

int TileObjectGrowthStages::stageShown(int status, int stages) {
    if (status < 0 || stages <= 0) return -1;
    return std::min(status, stages - 1);
}

bool TileObjectGrowthStages::canBeHarvested(int stage, bool deathCheck) const {
    return (rules_.growth.harvestableByHand || deathCheck) && stage >= stageCount() - 1;
}

bool TileObjectGrowthStages::growsAllYear() const {
    const GrowthRules& g = rules_.growth;
    return g.growsInSummer && g.growsInAutum && g.growsInWinter && g.growsInSpring;
}

bool TileObjectGrowthStages::isTilledTile(int x, int y) {
    const int ground = world().tileTypeMap(x, y);
    return ground == kDryTilled || ground == kWetTilled || ground == kDryTilledDeep || ground == kWetTilledDeep;
}

bool TileObjectGrowthStages::isFertilisedTile(int x, int y) {
    const int ground = world().tileTypeMap(x, y);
    return ground == kDryFertilised || ground == kWetFertilised;
}

bool TileObjectGrowthStages::isOnNormalTilledDirtInWater(int x, int y) const {
    return rules_.growth.canGrowInTilledWater && isTilledTile(x, y) && world().heightMap(x, y) == 0 &&
           world().waterMap(x, y);
}

bool TileObjectGrowthStages::isOnFertilisedTilledDirtInWater(int x, int y) const {
    return rules_.growth.canGrowInTilledWater && isFertilisedTile(x, y) && world().heightMap(x, y) == 0 &&
           world().waterMap(x, y);
}

bool TileObjectGrowthStages::spreads() const { return !rules_.growth.steamsOutInto.empty(); }

void TileObjectGrowthStages::advance(int x, int y, int by) const {
    auto& status = world().onTileStatusMap(x, y);
    status = std::clamp(status + by, 0, std::max(stageCount() - 1, 0));
}

void TileObjectGrowthStages::checkIfShouldGrow(int x, int y) const {
    auto& w = world();
    const int status = w.onTileStatusMap(x, y);
    if (status >= 0 && status < rules_.growth.onlyGrowIfAboveStage) return;
    // A house grows only into its paid-for upgrade: never by itself.
    if (rules_.hasHouseDisplay) {
        upgradeHouseIfDue(x, y);
        return;
    }
    const int last = stageCount() - 1;
    if (rules_.growth.isADeed) {
        growBuildingSite(x, y);
        return;
    }
    if (rules_.growth.needsTilledSoil) {
        const int ground = w.tileTypeMap(x, y);
        if (ground == kWetTilled || ground == kWetTilledDeep || isOnNormalTilledDirtInWater(x, y)) {
            advance(x, y, 1);
            if (spreads() && w.onTileStatusMap(x, y) == last) tryAndSpoutOut(x, y);
        } else if (ground == kWetFertilised || isOnFertilisedTilledDirtInWater(x, y)) {
            advance(x, y, status % 3 == 0 ? 2 : 1);
            if (w.onTileStatusMap(x, y) == last) {
                w.addToCropChecker();
                if (spreads()) {
                    tryAndSpoutOut(x, y);
                    tryAndSpoutOut(x, y);
                }
            }
        }
        return;
    }
    if (rules_.growth.mustBeInWater && !(w.heightMap(x, y) < 0 && w.waterMap(x, y))) return;
    advance(x, y, 1);
    if (spreads() && w.onTileStatusMap(x, y) == last) tryAndSpoutOut(x, y);
    if (w.onTileStatusMap(x, y) >= last) becomeGrown(x, y);
}

// A wild thing at its last stage becomes what it grows into, on every peer alike.
void TileObjectGrowthStages::becomeGrown(int x, int y) const {
    auto& w = world();
    const int grown = ObjectTables::objectId(rules_.growth.changeToWhenGrown);
    const auto* next = w.settingsOf(grown);
    if (!next) return;
    w.onTileMap(x, y) = grown;
    w.onTileStatusMap(x, y) = next->growthStages > 0 ? 0 : -1;
}

// A site advances only once its materials are in; until the town's deeds are kept, none is complete,
// so a site waits at its stage. At its last stage it becomes its building and keeps status -1.
void TileObjectGrowthStages::growBuildingSite(int x, int y) const {
    if (!actsAsHost()) return;
    // The deed of a building being moved needs no materials: overnight the building comes to it.
    if (BuildingManager* moves = BuildingManager::manage) {
        const int building = BuildingManager::grownBuildingOf(rules_.tileObjectId);
        if (building >= 0 && building == moves->currentlyMoving) {
            moves->moveBuildingToNewSite(building, x, y);
            return;
        }
    }
    if (!DeedManager::checkIfDeedMaterialsComplete(x, y)) return;
    auto& w = world();
    advance(x, y, 1);
    const int building = ObjectTables::objectId(rules_.growth.changeToWhenGrown);
    if (!w.settingsOf(building) || w.onTileStatusMap(x, y) < stageCount() - 1) return;
    w.onTileStatusMap(x, y) = -1;
    writeObject(building, x, y);
    TownManager::buildingStood(building, x, y);
    // The residents it was built for move into town with it.
    if (NPCManager* roster = NPCManager::manage)
        for (const int npc : rules_.growth.npcMovesInWhenBuilt) roster->moveInNPC(npc);
}

// A house whose upgrade was paid (status 1) becomes its next stage overnight on every peer, keeping
// its furniture; the player's own house counts as a house upgrade for the day's tasks.
void TileObjectGrowthStages::upgradeHouseIfDue(int x, int y) const {
    if (!actsAsHost() || world().onTileStatusMap(x, y) != 1) return;
    const int next = ObjectTables::objectId(rules_.growth.changeToWhenGrown);
    const TileObjectSettings* grown = world().settingsOf(next);
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!grown || !grown->hasHouseDisplay || !sharer) return;
    if (rules_.houseDisplay.isPlayerHouse) DailyTaskGenerator::doATask(DailyTaskGenerator::UpgradeHouse, 1);
    sharer->RpcUpgradeHouse(next, x, y);
    if (NPCManager* roster = NPCManager::manage)
        for (const int npc : rules_.growth.npcMovesInWhenBuilt) roster->moveInNPC(npc);
}

bool TileObjectGrowthStages::checkIfShouldDie(int x, int y) const {
    const GrowthRules& g = rules_.growth;
    if (!g.needsTilledSoil && !g.diesOutOfSeason) return false;
    const int ground = world().tileTypeMap(x, y);
    if (ground == kDryTilledDeep || ground == kWetTilledDeep) return false;
    switch (world().month) {
    case 1:
        return !g.growsInSummer;
    case 2:
        return !g.growsInAutum;
    case 3:
        return !g.growsInWinter;
    case 4:
        return !g.growsInSpring;
    default:
        return false;
    }
}

int TileObjectGrowthStages::countSprouts(int x, int y) const {
    const int into = ObjectTables::objectId(rules_.growth.steamsOutInto);
    int count = 0;
    for (const auto& d : kDirections) count += world().onTileMap.get(x + d[0], y + d[1], -1) == into;
    return count;
}

bool TileObjectGrowthStages::checkIfCanSproutToTile(int x, int y, int centreX, int centreY) {
    auto& w = world();
    if (!WorldManager::isPositionOnMap(x, y) || w.heightMap(x, y) != w.heightMap(centreX, centreY)) return false;
    const int id = w.onTileMap(x, y);
    const auto* rules = w.settingsOf(id);
    return id == -1 || (rules && rules->isGrass);
}

void TileObjectGrowthStages::tryAndSpoutOut(int x, int y) const {
    constexpr int size = WorldManager::mapSize;
    if (!actsAsHost() || x < 2 || y < 2 || x > size - 2 || y > size - 2) return;
    const int into = ObjectTables::objectId(rules_.growth.steamsOutInto);
    if (!world().settingsOf(into)) return;
    const int neighbours = countSprouts(x, y);
    if (neighbours >= 4) return;
    if (neighbours >= 1) {
        if (hostDraws().range(0, 3 * neighbours) != 1) return;
        const int d = hostDraws().range(0, 4);
        const int tx = x + kDirections[d][0], ty = y + kDirections[d][1];
        if (checkIfCanSproutToTile(tx, ty, x, y)) writeObject(into, tx, ty);
        return;
    }
    bool any = false;
    for (const auto& d : kDirections) any = any || checkIfCanSproutToTile(x + d[0], y + d[1], x, y);
    if (!any) return;
    for (;;) {
        const int d = hostDraws().range(0, 4);
        const int tx = x + kDirections[d][0], ty = y + kDirections[d][1];
        if (!checkIfCanSproutToTile(tx, ty, x, y)) continue;
        writeObject(into, tx, ty);
        return;
    }
}

int TileObjectGrowthStages::harvestItem() const {
    const Inventory* catalogue = Inventory::instance();
    if (!catalogue || rules_.growth.harvestDrop.empty()) return -1;
    const int id = catalogue->idOfKey(rules_.growth.harvestDrop);
    return catalogue->item(id) ? id : -1;
}

// A crop's picking lands on its own tile, where the player reaches for it; a tree's falls round its
// trunk, under the crown.
void TileObjectGrowthStages::harvest(int x, int y) const {
    auto* sharer = NetworkMapSharer::Instance;
    const int item = harvestItem();
    if (!actsAsHost() || !sharer || item < 0 || !WorldManager::isPositionOnMap(x, y)) return;
    const float reach = rules_.height > 2 ? 1.3f : 0.0f;
    const vec3 centre(2.0f * x, static_cast<float>(world().heightMap(x, y)) + 1, 2.0f * y);
    const int spots = std::max(rules_.growth.harvestSpots, 1);
    for (int i = 0; i < spots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(spots) + 0.6f;
        const vec3 at = centre + vec3(std::cos(angle) * reach, 0, std::sin(angle) * reach);
        sharer->spawnAServerDrop(item, 1, at, nullptr, false, rules_.getXpTallyType());
    }
}

void TileObjectGrowthStages::writeObject(int id, int x, int y) {
    auto& w = world();
    // Only the host decides a sprout or a finished site. In shared play it sends the change, which every
    // peer, the host too, applies once its own night pass is over, so no pass meets it half-way.
    if (Network::isActive() && Network::isHost() && NetworkMapSharer::Instance) {
        NetworkMapSharer::Instance->RpcUpdateOnTileObject(id, x, y);
        return;
    }
    w.onTileMap(x, y) = id;
    const auto* rules = w.settingsOf(id);
    if (rules && rules->growthStages > 0) w.onTileStatusMap(x, y) = 0;
    w.onTileChunkHasChanged(x, y);
    w.setChunkHasChangedToday(x, y);
    w.addToChunksToRefreshList(x, y);
}

} // namespace fm
