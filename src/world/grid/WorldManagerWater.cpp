// Water on the island: whether a swimmer is under it, and how it runs into ground dug below the
// water line. A flood advances one ring of tiles every `waterSec` until the low ground joined to the
// water is full; the host decides it and every peer is told tile by tile.
#include "engine/math/Maths.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

namespace fm {

bool WorldManager::checkIfUnderWater(vec3 world) const {
    if (world.y >= -1) return false;
    const int x = math::roundHalfEven(world.x / 2);
    const int y = math::roundHalfEven(world.z / 2);
    if (!isPositionOnMap(x, y)) return false;
    const int height = heightMap(x, y);
    return waterMap(x, y) && height < 0 && world.y > static_cast<float>(height) - 1;
}

bool WorldManager::checkNeighbourIsWater(int xPos, int yPos) const {
    return waterMap(xPos + 1, yPos) || waterMap(xPos - 1, yPos) || waterMap(xPos, yPos + 1) || waterMap(xPos, yPos - 1);
}

void WorldManager::doWaterCheckOnHeightChange(int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos)) return;
    startRoutine(checkWaterAndFlow(xPos, yPos), "checkWaterAndFlow");
}

Routine WorldManager::checkWaterAndFlow(int xPos, int yPos) {
    co_await seconds(waterSec);
    // The layers may have been replaced during the wait (a level switch): read them again now.
    if (xPos <= 0 || yPos <= 0 || xPos >= mapSize - 1 || yPos >= mapSize - 1) co_return;
    if (heightMap(xPos, yPos) >= 1 || waterMap(xPos, yPos) || !checkNeighbourIsWater(xPos, yPos)) co_return;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) co_return;
    sharer->RpcFillWithWater(xPos, yPos);
    // Set at once on the host, so a second step reaching this tile finds it water.
    waterMap(xPos, yPos) = true;
    constexpr ivec2 kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const ivec2 d : kNeighbours) {
        const int x = xPos + d.x, y = yPos + d.y;
        if (heightMap(x, y) < 1 && !waterMap(x, y)) startRoutine(checkWaterAndFlow(x, y), "checkWaterAndFlow");
    }
}

} // namespace fm
