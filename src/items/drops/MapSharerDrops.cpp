// The host's drop spawners on the world-sharing object: every item that comes to lie on the ground is
// made here, placed by the world's drop rules and then spawned, so every peer sees it.
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {

ivec2 standardTile(vec3 pos) { return {math::roundHalfEven(pos.x / 2), math::roundHalfEven(pos.z / 2)}; }

void finishAndSpawn(DroppedItem& drop, int xpType) {
    if (xpType != -1) drop.endOfDayTallyType = xpType;
    Network::spawn(drop.object());
}

/// A new drop made where it was asked for; when it would merge, the drop it joins is given instead
/// through `joined` (so a drop meant to be saved can mark the one it joined).
DroppedItem* makeDrop(int itemId, int stackAmount, vec3 position, const HouseDetails* inside, bool tryNotToStack,
                      DroppedItem** joined = nullptr) {
    WorldManager* world = WorldManager::instance();
    if (!world) return nullptr;
    if (joined && !tryNotToStack) {
        const ivec2 tile = standardTile(position);
        *joined = world->dropToStackOnto(itemId, tile.x, tile.y, inside);
    }
    return world->dropAnItem(itemId, stackAmount, position, inside, tryNotToStack);
}

void spreadApart(DroppedItem& drop, vec3 position) {
    // Drops made one by one at one point (a felled tree's logs) each take a spot of their own.
    const int a = Random::range(-1, 1);
    const int b = Random::range(-1, 1);
    const vec3 near(position.x + a, static_cast<float>(math::truncate(position.y)), position.z + b);
    const vec3 p = WorldManager::instance()->moveDropPosToSafeOutside(near, true);
    drop.setDesiredPos(p.y, p.x, p.z);
}

} // namespace

void NetworkMapSharer::spawnAServerDrop(int itemId, int stackAmount, vec3 position, const HouseDetails* inside,
                                        bool tryNotToStack, int xpType) {
    if (!serverActive()) return;
    DroppedItem* drop = makeDrop(itemId, stackAmount, position, inside, tryNotToStack);
    if (!drop) return;
    if (!inside && tryNotToStack) spreadApart(*drop, position);
    finishAndSpawn(*drop, xpType);
}

void NetworkMapSharer::spawnAServerDropToSave(int itemId, int stackAmount, vec3 position, const HouseDetails* inside,
                                              bool tryNotToStack, int xpType) {
    if (!serverActive()) return;
    DroppedItem* joined = nullptr;
    DroppedItem* drop = makeDrop(itemId, stackAmount, position, inside, tryNotToStack, &joined);
    if (!drop) {
        // Merged: the drop it joined now holds items that must survive a save, so it is saved too.
        if (joined) joined->saveDrop = true;
        return;
    }
    drop->saveDrop = true;
    if (!inside && tryNotToStack) spreadApart(*drop, position);
    finishAndSpawn(*drop, xpType);
}

void NetworkMapSharer::spawnAServerDrop(int itemId, int stackAmount, vec3 position, vec3 restingPosition,
                                        const HouseDetails* inside, bool tryNotToStack, int xpType) {
    CharDropsAServerDrop(itemId, stackAmount, position, restingPosition, inside, tryNotToStack, xpType);
}

void NetworkMapSharer::CharDropsAServerDrop(int itemId, int stackAmount, vec3 position, vec3 restingPosition,
                                            const HouseDetails* inside, bool tryNotToStack, int xpType) {
    WorldManager* world = WorldManager::instance();
    if (!serverActive() || !world) return;
    if (!tryNotToStack) {
        const ivec2 tile = standardTile(restingPosition);
        if (world->tryAndStackItem(itemId, stackAmount, tile.x, tile.y, inside)) return;
    }
    DroppedItem* drop = world->dropAnItem(itemId, stackAmount, position, inside, tryNotToStack);
    if (!drop) return;
    if (!inside) {
        const vec3 p = world->moveDropPosToSafeOutside(restingPosition, true);
        drop->setDesiredPos(p.y, p.x, p.z);
    }
    finishAndSpawn(*drop, xpType);
}

} // namespace fm
