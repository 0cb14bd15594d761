// Searches over a square of tiles round a world position: what creatures look for (food, water, the
// objects they like), what residents look for (dry crops, free seats), and where a trap may be let go.
// The square of distance d runs from -d to d - 1 tiles either way from the start tile, which is the
// position truncated to whole units and halved. Nothing found is the zero vector.
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "items/drops/DroppedItem.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {
namespace {

ivec2 searchStart(vec3 position) { return {math::truncate(position.x) / 2, math::truncate(position.z) / 2}; }

vec3 resultPoint(const WorldManager& w, int x, int y) {
    return {2.0f * x, static_cast<float>(w.heightMap(x, y)), 2.0f * y};
}

/// Runs `visit(x, y)` over the on-map tiles of the square round `start`, x the outer loop.
template <class Visit> void eachInSquare(ivec2 start, int distance, Visit&& visit) {
    for (int dx = -distance; dx < distance; ++dx)
        for (int dy = -distance; dy < distance; ++dy) {
            const int x = start.x + dx, y = start.y + dy;
            if (WorldManager::isPositionOnMap(x, y)) visit(x, y);
        }
}

/// The result point of the qualifying tile nearest `position`, starting from a best distance of
/// `best`; with `ties` a later tile at an equal distance replaces an earlier one.
template <class Qualifies>
vec3 nearestInSquare(const WorldManager& w, vec3 position, int distance, float best, bool ties, Qualifies&& qualifies) {
    vec3 found(0);
    eachInSquare(searchStart(position), distance, [&](int x, int y) {
        if (!qualifies(x, y)) return;
        const vec3 at = resultPoint(w, x, y);
        const float d = glm::distance(position, at);
        if (d < best || (ties && d == best)) {
            best = d;
            found = at;
        }
    });
    return found;
}

} // namespace

bool WorldManager::holdsWanted(int x, int y, const std::vector<int>& lookingFor) const {
    const int id = onTileMap(x, y);
    if (id < 0 || std::find(lookingFor.begin(), lookingFor.end(), id) == lookingFor.end()) return false;
    // A gate or door counts only while it stands open.
    const TileObjectSettings* rules = settingsOf(id);
    return !rules || !rules->hasOnOff || onTileStatusMap(x, y) == 1;
}

vec3 WorldManager::findTileObjectAround(vec3 position, const std::vector<int>& lookingFor, int distance,
                                        bool checkIfFencedOff) const {
    const ivec2 start = searchStart(position);
    const int pen = isPositionOnMap(start.x, start.y) ? fencedOffMap(start.x, start.y) : 0;
    vec3 found(0);
    bool done = false;
    eachInSquare(start, distance, [&](int x, int y) {
        if (done || !holdsWanted(x, y, lookingFor)) return;
        if (checkIfFencedOff && fencedOffMap(x, y) != pen) return;
        found = resultPoint(*this, x, y);
        // Inside a pen the first will do; elsewhere the last of the walk is taken.
        done = checkIfFencedOff;
    });
    return found;
}

vec3 WorldManager::findClosestTileObjectToPosition(vec3 position, const std::vector<int>& lookingFor, int distance,
                                                   bool checkIfFencedOff) const {
    const ivec2 start = searchStart(position);
    const int pen = isPositionOnMap(start.x, start.y) ? fencedOffMap(start.x, start.y) : 0;
    return nearestInSquare(*this, position, distance, 3.5f * static_cast<float>(distance), true, [&](int x, int y) {
        return holdsWanted(x, y, lookingFor) && (!checkIfFencedOff || fencedOffMap(x, y) == pen);
    });
}

vec3 WorldManager::findClosestTileObjectAround(vec3 position, const std::vector<int>& lookingFor, int distance,
                                               bool checkIfWatered, bool checkIfSeatEmpty) const {
    return nearestInSquare(*this, position, distance, 2.0f * static_cast<float>(distance), false, [&](int x, int y) {
        if (!holdsWanted(x, y, lookingFor)) return false;
        const TileObjectSettings* rules = settingsOf(onTileMap(x, y));
        // A toilet is chosen only now and then.
        if (rules && rules->hasFurniture && rules->furniture.isToilet && Random::range(0, 10) < 8) return false;
        const vec3 at = resultPoint(*this, x, y);
        return checkIfWatered ? !hasSquareBeenWatered(at) : !(checkIfSeatEmpty && isSeatTaken(at, -1));
    });
}

vec3 WorldManager::findClosestWaterTile(vec3 position, int distance, bool checkIfFencedOff, int depth) const {
    const ivec2 start = searchStart(position);
    const int pen = isPositionOnMap(start.x, start.y) ? fencedOffMap(start.x, start.y) : 0;
    return nearestInSquare(*this, position, distance, 3.5f * static_cast<float>(distance), false, [&](int x, int y) {
        return waterMap(x, y) && heightMap(x, y) <= depth && (!checkIfFencedOff || fencedOffMap(x, y) == pen);
    });
}

vec3 WorldManager::findDroppedObjectAround(vec3 position, const std::vector<int>& lookingFor, float distance,
                                           bool checkIfFencedOff) const {
    const ivec2 start = searchStart(position);
    const int pen = isPositionOnMap(start.x, start.y) ? fencedOffMap(start.x, start.y) : 0;
    vec3 found(0);
    float best = distance + 2;
    for (const auto& drop : itemsOnGround) {
        if (!drop || drop->pickedUp || !drop->object().activeInHierarchy()) continue;
        const vec3 at = drop->object().position();
        const float d = glm::distance(position, at);
        if (d > distance || d >= best) continue;
        const ivec2 tile = searchStart(at);
        if (checkIfFencedOff && (!isPositionOnMap(tile.x, tile.y) || fencedOffMap(tile.x, tile.y) != pen)) continue;
        if (std::find(lookingFor.begin(), lookingFor.end(), drop->myItemId.get()) == lookingFor.end()) continue;
        const ivec2 on(static_cast<int>(drop->onTile.x), static_cast<int>(drop->onTile.y));
        const ivec2 rest(math::roundHalfEven(at.x) / 2, math::roundHalfEven(at.z) / 2);
        const int h = isPositionOnMap(rest.x, rest.y) ? heightMap(rest.x, rest.y) : 0;
        found = {2.0f * on.x, static_cast<float>(h), 2.0f * on.y};
        best = d;
    }
    return found;
}

bool WorldManager::canReleaseTrapHere(int xPos, int yPos, float height) const {
    if (!isPositionOnMap(xPos, yPos)) return false;
    const int h = math::truncate(height), ground = heightMap(xPos, yPos);
    if (h < ground || h > ground + 2) return false;
    const int id = onTileMap(xPos, yPos);
    const TileObjectSettings* rules = settingsOf(id);
    return id == -1 || id == 30 || (rules && rules->walkable);
}

bool WorldManager::isSeatTaken(vec3 seatPos, int desiredPos) const {
    const ivec2 tile = searchStart(seatPos);
    if (!isPositionOnMap(tile.x, tile.y)) return true;
    const int id = onTileMap(tile.x, tile.y), status = onTileStatusMap(tile.x, tile.y);
    const TileObjectSettings* rules = settingsOf(id);
    if (id < 0 || status == 3 || !rules || !rules->hasFurniture) return true;
    const bool twoSeats = rules->furniture.seatPoints.size() >= 2;
    switch (desiredPos) {
    case 2:
        return !twoSeats || status == 2 || status == 3;
    case 1:
        return status == 1 || status == 3;
    case -1:
        return twoSeats ? status == 3 : status == 1;
    default:
        return false;
    }
}

vec3 WorldManager::seatPointPosition(int x, int y, int seat) const {
    const TileObjectSettings* rules = isPositionOnMap(x, y) ? settingsOf(onTileMap(x, y)) : nullptr;
    const vec3 centre(static_cast<float>(x) * 2, isPositionOnMap(x, y) ? static_cast<float>(heightMap(x, y)) : 0,
                      static_cast<float>(y) * 2);
    if (!rules || !rules->hasFurniture || rules->furniture.seatPoints.empty()) return centre;
    const auto& points = rules->furniture.seatPoints;
    const vec3 local = points[static_cast<std::size_t>(std::clamp(seat - 1, 0, static_cast<int>(points.size()) - 1))];
    const int turn = std::clamp(rotationMap(x, y), 1, 4);
    // Turns of 90 degrees about y, as the view turns the model (yaw 90 faces +x).
    vec3 turned = local;
    for (int i = 1; i < turn; ++i) turned = vec3(turned.z, turned.y, -turned.x);
    return centre + turned;
}

quat WorldManager::seatFacing(int x, int y) const {
    const int turn = isPositionOnMap(x, y) ? std::clamp(rotationMap(x, y), 1, 4) : 1;
    return math::euler(0, 90.0f * static_cast<float>(turn - 1) + 180.0f, 0);
}

int WorldManager::seatPlaces(int x, int y) const {
    const TileObjectSettings* rules = isPositionOnMap(x, y) ? settingsOf(onTileMap(x, y)) : nullptr;
    return rules && rules->hasFurniture ? static_cast<int>(rules->furniture.seatPoints.size()) : 0;
}

} // namespace fm
