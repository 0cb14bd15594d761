/*
 * Decides which side pieces of a tile object are shown, by reading the object, height, rotation,
 * status and water grids around its tile. connectToTiles runs connectOne for the part and then
 * along its chain of second parts, until one of them returns true to end the call. connectOne
 * records the tile in the myTile fields first, since the neighbour tests, the water edges and the
 * height matching all read them. Height matching also runs by itself through a shared event, and
 * it writes its result back into the status grid. House interiors take a shorter path that looks
 * at joins alone.
 */
#include "world/objects/TileObjectConnect.h"

#include "engine/core/Grid.h"
#include "engine/scene/Registry.h"
#include "player/movement/Ladder.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(TileObjectConnect)

void moveSelectionToMainTileForMultiTiledObject(const Grid<std::int32_t>& objects, int xSize, int ySize, int& x,
                                                int& y) {
    const auto inside = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < xSize && cy < ySize; };
    int cx = x;
    // Finds the column first, then the row. On -4 the walk goes left, and on -3 it goes down. For
    // example, with an id at (5, 5), -3 at (5, 6) and -4 at (6, 6), a start at (6, 6) sees a left
    // neighbour that is not -4, steps to x = 5 and stops; the second loop then steps from y = 6 to
    // 5, where the id ends it.
    while (true) {
        if (!inside(cx, y)) {
            cx = x;
            break;
        }
        const int here = objects(cx, y);
        if (here == -3) break;
        if (here == -4 && inside(cx - 1, y) && objects(cx - 1, y) != -4) {
            --cx;
            break;
        }
        --cx;
    }
    int cy = y;
    while (true) {
        if (!inside(cx, cy)) {
            cy = y;
            break;
        }
        if (objects(cx, cy) != -3) break;
        --cy;
    }
    x = cx;
    y = cy;
}

Event<>& TileObjectConnect::heightPlaceChange() {
    // A local static is made on first use and shared by every part, so one raise reaches all the
    // subscribers.
    static Event<> shared;
    return shared;
}

bool TileObjectConnect::checkNeighbourIsConnectable(int id) const {
    // Tested before the own-type match, so two tiles that both read -1 do not count as joined.
    if (id == -1) return false;
    if (id == myTileType) return true;
    if (id >= 0 && isFence) {
        const auto* world = WorldManager::instance();
        const auto* rules = world ? world->settingsOf(id) : nullptr;
        if (rules && rules->isFence && !rules->connect.piece.empty()) return true;
    }
    return id >= 0 && std::find(canConnectTo.begin(), canConnectTo.end(), id) != canConnectTo.end();
}

bool TileObjectConnect::neighbourSame(int nx, int ny) const {
    if (!WorldManager::isPositionOnMap(nx, ny)) return false;
    const auto& world = *WorldManager::instance();
    // A covered tile holds a code below -1 instead of an object id. Moving nx and ny to the origin
    // means that both the id and the height compared below are the origin's.
    if (world.onTileMap(nx, ny) < -1)
        moveSelectionToMainTileForMultiTiledObject(world.onTileMap, WorldManager::mapSize, WorldManager::mapSize, nx,
                                                   ny);
    if (!checkNeighbourIsConnectable(world.onTileMap(nx, ny))) return false;
    if (matchHeight || secondConnectUseNeighbourHeight) return true;
    return world.heightMap(nx, ny) == myTileHeight;
}

void TileObjectConnect::setPieces(bool left, bool right, bool up, bool down) {
    const std::array<std::pair<Object*, bool>, 4> pieces{
        {{leftConnect, left}, {rightConnect, right}, {upConnect, up}, {downConnect, down}}};
    for (const auto& [piece, on] : pieces)
        if (piece) piece->setActive(on);
}

void TileObjectConnect::connectToTiles(int xTile, int yTile, int rotPreview) {
    if (!WorldManager::instance() || !WorldManager::isPositionOnMap(xTile, yTile)) return;
    // A surrounded part that shows its whole piece ends the call: its second parts stay hidden.
    if (connectOne(xTile, yTile, rotPreview)) return;
    int guard = 8; // second parts form a short chain; a loop in authored data must not hang the view
    // Second parts are passed -1, so they take the rotation stored at the tile even when the first
    // part was given a preview.
    for (TileObjectConnect* next = secondConnect; next && next != this && guard-- > 0; next = next->secondConnect)
        if (next->connectOne(xTile, yTile, -1)) return;
}

void TileObjectConnect::dealByRotation(int r) {
    // Deals from the authored order, which stays unchanged, so repeated calls do not add up. The
    // pieces turn with the object, so each world side needs a different authored piece: at
    // rotation 2 the authored down piece is the one that serves x - 1.
    auto [up, left, right, down] = connections;
    switch (r) {
    case 1:
        leftConnect = left, rightConnect = right, upConnect = up, downConnect = down;
        break;
    case 2:
        leftConnect = down, rightConnect = up, upConnect = left, downConnect = right;
        break;
    case 3:
        leftConnect = right, rightConnect = left, upConnect = down, downConnect = up;
        break;
    default:
        leftConnect = up, rightConnect = down, upConnect = right, downConnect = left;
        break;
    }
}

// The tile a ladder faces: +y for rotation 0 or 1, +x for 2, -y for 3 and -x for 4.
void TileObjectConnect::reachStepInFront(int x, int y, int r) {
    if (r < 0 || r > 4) return;
    static constexpr ivec2 fronts[5] = {{0, 1}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const ivec2 front = ivec2(x, y) + fronts[r];
    // A ladder facing off the map keeps the level it has.
    if (!WorldManager::isPositionOnMap(front.x, front.y)) return;
    const auto& world = *WorldManager::instance();
    // The level is the difference in height: a front tile at 3 seen from a tile at 1 gives 2.
    IsLadder->SetToLevel(world.heightMap(front.x, front.y) - world.heightMap(x, y));
}

bool TileObjectConnect::connectOne(int x, int y, int rotPreview) {
    auto& world = *WorldManager::instance();
    const int r = rotPreview == -1 ? world.rotationMap(x, y) : rotPreview;
    if (IsLadder) {
        reachStepInFront(x, y, r);
        return true;
    }
    if (connectToNeighbours && myTileObject) {
        const auto* rules = world.settingsOf(myTileObject->tileObjectId);
        if (rules && rules->getRotationFromMap) dealByRotation(r);
    }
    myTileType = world.onTileMap(x, y);
    myTileHeight = world.heightMap(x, y);
    myTileX = x;
    myTileY = y;
    if (waterConnect) { // its second part carries the waterfalls, decided here
        doWaterConnect();
        return true;
    }
    if (connectToNeighbours) {
        const bool left = neighbourSame(x - 1, y), right = neighbourSame(x + 1, y);
        const bool up = neighbourSame(x, y + 1), down = neighbourSame(x, y - 1);
        if (showInsteadOfAllConnect && left && right && up && down) {
            showInsteadOfAllConnect->setActive(true);
            if (colliderWhenNotAllOn) colliderWhenNotAllOn->setActive(false);
            setPieces(false, false, false, false);
            if (secondConnect) secondConnect->setPieces(false, false, false, false);
            return true;
        }
        // Undoes an earlier swap, so a part that has lost a neighbour gets its usual collider back
        // before its own pieces are chosen.
        if (showInsteadOfAllConnect) {
            showInsteadOfAllConnect->setActive(false);
            if (colliderWhenNotAllOn) colliderWhenNotAllOn->setActive(true);
        }
        // With inverted set, a piece shows on the sides that are not joined, as for an outline.
        setPieces(left != inverted, right != inverted, up != inverted, down != inverted);
    }
    if (specialWhenNoNeighbour) shapeRuns(r);
    if (matchHeight && object().activeSelf()) getHighestNeighbour();
    return false;
}

// A run is drawn straight through its joined pieces; a lone piece stands along its rotation.
void TileObjectConnect::shapeRuns(int r) {
    const auto on = [](Object* piece) { return piece && piece->activeSelf(); };
    const int x = myTileX, y = myTileY;
    const bool any =
        neighbourSame(x - 1, y) || neighbourSame(x + 1, y) || neighbourSame(x, y + 1) || neighbourSame(x, y - 1);
    // This reads what setPieces has just shown, so it must run after it. One joined side is enough
    // to light its opposite: a neighbour at x - 1 alone shows both left and right, while a corner
    // with left and up shows all four.
    if (any) {
        const bool across = on(rightConnect) || on(leftConnect);
        const bool along = on(upConnect) || on(downConnect);
        setPieces(across || on(leftConnect), across || on(rightConnect), along || on(upConnect),
                  along || on(downConnect));
    } else if (r == 1 || r == 3) {
        setPieces(true, true, false, false);
    } else {
        setPieces(false, false, true, true);
    }
}

void TileObjectConnect::doWaterConnect() {
    const auto& world = *WorldManager::instance();
    const int x = myTileX, y = myTileY;
    const std::array<std::pair<int, int>, 4> sides{{{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}}};
    std::array<bool, 4> fall{}, edge{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto [nx, ny] = sides[i];
        if (!WorldManager::isPositionOnMap(nx, ny)) continue;
        const int h = world.heightMap(nx, ny);
        // A lower neighbour of the same type, or one with water, gets a fall; any other unjoined
        // neighbour at or below this height gets an edge. From height 2, water at 1 is a fall and
        // a different, unjoined object at 2 is an edge. A higher neighbour gets neither, and so
        // does a side off the map.
        fall[i] = h < myTileHeight && (world.onTileMap(nx, ny) == myTileType || world.waterMap(nx, ny));
        edge[i] = !fall[i] && h <= myTileHeight && !neighbourSame(nx, ny);
    }
    setPieces(edge[0], edge[1], edge[2], edge[3]);
    if (secondConnect) secondConnect->setPieces(fall[0], fall[1], fall[2], fall[3]);
}

void TileObjectConnect::getHighestNeighbour() {
    auto* world = WorldManager::instance();
    if (!matchHeight || !myTileObject || !world || myTileX == 0 || myTileY == 0) return;
    if (!WorldManager::isPositionOnMap(myTileX, myTileY)) return;
    // The status grid is written below, so the tile must still hold this object; otherwise a part
    // with an outdated tile would overwrite the status of something else.
    if (world->onTileMap(myTileX, myTileY) != myTileObject->tileObjectId) return;
    int h = myTileHeight, s = world->onTileStatusMap(myTileX, myTileY);
    const std::array<std::pair<int, int>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    // Walks outward in each direction until the first tile that does not join, taking the largest
    // height and status on the way. With heights 1, 2, 4 along the line and no status above 4, the
    // result is 4.
    for (const auto& [dx, dy] : steps)
        for (int x = myTileX + dx, y = myTileY + dy;
             WorldManager::isPositionOnMap(x, y) && checkNeighbourIsConnectable(world->onTileMap(x, y));
             x += dx, y += dy) {
            h = std::max(h, world->heightMap(x, y));
            s = std::max(s, world->onTileStatusMap(x, y));
        }
    const int top = std::max(h, s);
    if (heighTrans) {
        const vec3 at = heighTrans->position();
        heighTrans->setPosition({at.x, static_cast<float>(top), at.z});
    }
    world->onTileStatusMap(myTileX, myTileY) = top;
}

void TileObjectConnect::connectToTilesInside(int xTile, int yTile, const Grid<std::int32_t>& house, int xSize,
                                             int ySize) {
    const auto joins = [&](int cx, int cy) {
        // Beyond the house's cells a side counts as joined, the reverse of the map's edge
        // outdoors, so a piece against the outer wall still reaches toward it. The test also has
        // to precede the grid reads below.
        if (cx < 0 || cy < 0 || cx >= xSize || cy >= ySize) return true;
        if (house(cx, cy) < -1) moveSelectionToMainTileForMultiTiledObject(house, xSize, ySize, cx, cy);
        return checkNeighbourIsConnectable(house(cx, cy));
    };
    setPieces(joins(xTile - 1, yTile), joins(xTile + 1, yTile), joins(xTile, yTile + 1), joins(xTile, yTile - 1));
}

void TileObjectConnect::onEnable() {
    // A nonzero heightWatch_ means the part is already subscribed. buildPieces may call this again
    // once the rules have set matchHeight, and the check prevents a second subscription.
    if (!matchHeight || heightWatch_) return;
    heightWatch_ = heightPlaceChange().subscribe(this, [this] { getHighestNeighbour(); });
    // Raised after subscribing, so this part recomputes along with the others.
    heightPlaceChange().raise();
}

void TileObjectConnect::onDisable() {
    if (heightWatch_) heightPlaceChange().unsubscribe(heightWatch_);
    // Back to 0, so that the next onEnable subscribes afresh.
    heightWatch_ = 0;
}

} // namespace fm
