// The auto-sorter: after a player closes it, the host takes its stacks one by one, a second apart,
// into nearby containers that already hold the same item, and every peer sees each item fly there.
// Items no container in reach holds stay in the sorter.
#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/display/AutoStackDropFly.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace fm {
namespace {
constexpr int sortReach = 10;

bool inReach(const Chest& sorter, const Chest& candidate) {
    if (sorter.insideX != -1 && sorter.insideY != -1)
        return candidate.insideX == sorter.insideX && candidate.insideY == sorter.insideY;
    return candidate.insideX == -1 && std::abs(candidate.xPos - sorter.xPos) <= sortReach &&
           std::abs(candidate.yPos - sorter.yPos) <= sortReach;
}

int firstSlotHolding(const Chest& chest, int id) {
    for (int i = 0; i < Chest::slots; ++i)
        if (chest.idAt(i) == id) return i;
    return -1;
}

int firstEmptySlot(const Chest& chest) { return firstSlotHolding(chest, -1); }

// A stacked sum that never passes the largest amount a slot holds.
int addStacks(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}
} // namespace

Routine ContainerManager::AutoSortItemsIntoNearbyChests(Chest* sorter) {
    co_await seconds(0.5);
    // The sorter is found again by its place after every wait: it may have been carried away.
    const int sx = sorter->xPos, sy = sorter->yPos, hx = sorter->insideX, hy = sorter->insideY;
    auto stillHere = [&]() -> Chest* {
        for (Chest& chest : activeChests)
            if (&chest == sorter && chest.isAt(sx, sy, hx, hy)) return &chest;
        return nullptr;
    };
    const Inventory* pockets = Inventory::instance();
    for (int i = 0; i < Chest::slots; ++i) {
        if (!stillHere() || sorter->playingLookingInside > 0) co_return;
        const int id = sorter->idAt(i);
        const InventoryItem* def = pockets ? pockets->item(id) : nullptr;
        if (!def) continue;
        const bool stacks = def->checkIfStackable();
        Chest* target = nullptr;
        int targetSlot = -1;
        for (Chest& candidate : activeChests) {
            if (&candidate == sorter || !inReach(*sorter, candidate) || candidate.IsAutoSorter() ||
                candidate.GetAmountOfItemInside(id) < 1)
                continue;
            targetSlot = stacks ? firstSlotHolding(candidate, id) : firstEmptySlot(candidate);
            if (targetSlot < 0) continue;
            target = &candidate;
            break;
        }
        if (!target) continue;
        const int amount = stacks ? addStacks(target->stackAt(targetSlot), sorter->stackAt(i)) : sorter->stackAt(i);
        const int tx = target->xPos, ty = target->yPos;
        changeSlotInChest(tx, ty, targetSlot, id, amount, hx, hy);
        changeSlotInChest(sx, sy, i, -1, 0, hx, hy);
        RpcShowObjectGettingSorted(id, sx, sy, tx, ty, hx, hy);
        co_await seconds(1);
    }
}

void ContainerManager::onShowObjectGettingSorted(int itemId, int startX, int startY, int endX, int endY, int houseX,
                                                 int houseY) {
    const WorldManager* world = WorldManager::instance();
    const Inventory* pockets = Inventory::instance();
    if (!world || !pockets || !pockets->item(itemId) || world->heightMap.empty()) return;
    // Interiors are not shown on this peer yet; their moves are seen through the slot refreshes alone.
    if (houseX != -1 || houseY != -1) return;
    if (!WorldManager::isPositionOnMap(startX, startY) || !WorldManager::isPositionOnMap(endX, endY)) return;
    const vec3 start(startX * 2.0f, static_cast<float>(world->heightMap(startX, startY)), startY * 2.0f);
    const vec3 end(endX * 2.0f, static_cast<float>(world->heightMap(endX, endY)), endY * 2.0f);
    if (!CameraController::withinOf(start, 200)) return;
    FireProjectileFromSorter(itemId, start, end);
    if (ParticleManager::manage && ParticleManager::manage->allParts.size() > 3)
        ParticleManager::manage->emitParticleAtPosition(ParticleManager::manage->allParts[3], start + vec3(0, 1.5f, 0),
                                                        3);
}

void ContainerManager::FireProjectileFromSorter(int itemId, vec3 startPos, vec3 endPos) {
    if (SoundManager::Instance)
        if (ASound* fire = SoundManager::Instance->find(autoStackerFire))
            SoundManager::Instance->playASoundAtPoint(fire, startPos, 1, 1);
    // The sorted item flies in an arc to the outdoor container on the tile under its end.
    AutoStackDropFly::launch(itemId, startPos, endPos, static_cast<int>(std::lround(endPos.x / 2)),
                             static_cast<int>(std::lround(endPos.z / 2)), -1, -1);
}

} // namespace fm
