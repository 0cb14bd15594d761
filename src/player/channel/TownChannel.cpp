// Requests about the town that the host decides itself: teleporting between the town's teleporters,
// paying toward the town debt, the pocket watch's clock speed and the highlight of map points. Each is
// checked before anything changes; a request the host cannot honour is dropped.
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "time/RealWorldTimeLight.h"
#include "town/deeds/DeedManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fm {

using namespace channel;

namespace {
/// The pocket watch's three speeds, in real seconds per game minute: normal, slowed, hurried.
constexpr float kWatchSpeeds[] = {2.0f, 4.0f, 0.05f};

bool watchSpeed(float speed) {
    return std::any_of(std::begin(kWatchSpeeds), std::end(kWatchSpeeds), [&](float s) { return s == speed; });
}

/// The teleporter tile that a direction names, when it names one on the map.
std::optional<ivec2> teleportTile(const std::string& teledir) {
    const GenerateMap* generator = GenerateMap::instance();
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    std::optional<ivec2> tile;
    if (generator) {
        const auto& marks = generator->landmarks;
        if (teledir == "north") tile = marks.northTowerPos;
        if (teledir == "east") tile = marks.eastTowerPos;
        if (teledir == "south") tile = marks.southTowerPos;
        if (teledir == "west") tile = marks.westTowerPos;
    }
    if (teledir == "private" && sharer) {
        const vec2 at = sharer->privateTowerPos.get();
        if (std::isfinite(at.x) && std::isfinite(at.y))
            tile = ivec2(static_cast<int>(std::trunc(at.x)), static_cast<int>(std::trunc(at.y)));
    }
    if (!tile || !WorldManager::isPositionOnMap(tile->x, tile->y)) return std::nullopt;
    return tile;
}

/// The switch of a compass tower; none for any other word.
SyncVar<bool>* towerSwitch(NetworkMapSharer& sharer, const std::string& direction) {
    if (direction == "north") return &sharer.northOn;
    if (direction == "east") return &sharer.eastOn;
    if (direction == "south") return &sharer.southOn;
    if (direction == "west") return &sharer.westOn;
    return nullptr;
}

/// A pad sends players only to a tower that works: a compass tower switched on, or a player's own.
bool towerWorks(const std::string& direction) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return false;
    if (direction == "private") return sharer->privateTowerPos.get() != vec2(0, 0);
    const SyncVar<bool>* on = towerSwitch(*sharer, direction);
    return on && on->get();
}

/// The broken tower of each direction, and the tower it is mended into.
constexpr int kBrokenNorth = 288, kBrokenEast = 289, kBrokenSouth = 290, kBrokenWest = 291, kWorkingTower = 292;

int brokenTowerOf(const std::string& direction) {
    if (direction == "north") return kBrokenNorth;
    if (direction == "east") return kBrokenEast;
    if (direction == "south") return kBrokenSouth;
    if (direction == "west") return kBrokenWest;
    return -1;
}
} // namespace

// A tower is mended only once everything its repair asked for has been given; asked again for a tower
// already mended, the host only makes sure its switch is on.
void CharMovement::hostFixTeleport(std::string direction) {
    if (direction.size() > ChannelTables::current().nameBytes) return;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    WorldManager* world = WorldManager::instance();
    const int broken = brokenTowerOf(direction);
    const std::optional<ivec2> tile = teleportTile(direction);
    if (!sharer || !world || broken < 0 || !tile || world->onTileMap.empty()) return;
    const int standing = world->onTileMap(tile->x, tile->y);
    if (standing != kWorkingTower) {
        if (standing != broken || !DeedManager::hasAllMaterials(tile->x, tile->y)) return;
        sharer->RpcUpdateOnTileObject(kWorkingTower, tile->x, tile->y);
    }
    *towerSwitch(*sharer, direction) = true;
}

void CharMovement::hostTeleport(std::string teledir) {
    if (teledir.size() > ChannelTables::current().nameBytes) return;
    const std::optional<ivec2> tile = teleportTile(teledir);
    if (!tile || !towerWorks(teledir)) return;
    RpcTeleportChar({tile->x, tile->y});
}

void CharMovement::hostPayTownDebt(std::int32_t payment) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // A payment of nothing, or below nothing, would raise the debt: it is dropped.
    if (payment <= 0 || !sharer) return;
    sharer->townDebt = std::max(sharer->townDebt.get() - payment, 0);
    sharer->RpcPayTownDebt(payment, netId());
}

void CharMovement::hostChangeClockTickSpeed(float newWorldSpeed) {
    if (!watchSpeed(newWorldSpeed)) return;
    RpcChangeWorldSpeed(newWorldSpeed);
}

void CharMovement::onChangeWorldSpeed(float newWorldSpeed) {
    if (!watchSpeed(newWorldSpeed)) return;
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time) clock->ChangeSpeedByPlayerItem(newWorldSpeed);
}

void CharMovement::hostToggleHighlightForAutomaticallySetMapIcon(std::int32_t tileX, std::int32_t tileY) {
    if (!validTile(tileX, tileY)) return;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    const MapPoint point{tileX, tileY};
    for (int i = 0; i < sharer->mapPoints.size(); ++i)
        if (sharer->mapPoints[i] == point) {
            sharer->mapPoints.removeAt(i);
            return;
        }
    sharer->mapPoints.add(point);
}

} // namespace fm
