// Requests about the town that the host decides itself: teleporting between the town's teleporters,
// paying toward the town debt, the pocket watch's clock speed and the highlight of map points. Each is
// checked before anything changes; a request the host cannot honour is dropped.
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "time/RealWorldTimeLight.h"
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
} // namespace

void CharMovement::hostTeleport(std::string teledir) {
    if (teledir.size() > ChannelTables::current().nameBytes) return;
    const std::optional<ivec2> tile = teleportTile(teledir);
    if (!tile) return;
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
