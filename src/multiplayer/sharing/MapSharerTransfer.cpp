// Join-time world transfer, chunk by chunk. A client regenerates the level from the shared seed and
// asks the host, once per level, for each chunk it shows; the host answers with only the layers that
// differ from the generated map, or says no change. The client keeps a pending record per chunk and
// redraws the chunk when every announced layer is in. Everything received is checked before the first
// cell is written: a chunk corner must be a multiple of 10 from 0 to 990, a layer exactly 100 values,
// object and ground ids known, and a status list exactly as long as the objects need.
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/MapSharerCallTable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "time/RealWorldTimeLight.h"
#include "town/signs/SignManager.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ShowObjectOnTop.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <string_view>

namespace fm {
namespace check = callcheck;

namespace {
using MapType = WorldManager::MapType;
constexpr std::size_t kMostSignsInChunk = 100, kMostItemsOnTopInChunk = 400;

/// The world a layer of one chunk from the host lands in, once the chunk corner and the layer's length
/// are checked; null when the layer is dropped. Layers of a level this guest has left are late: they
/// must not land on the new one.
WorldManager* layerTarget(bool levelRebuilt, std::string_view call, int chunkX, int chunkY, const char* what,
                          std::size_t size) {
    if (!levelRebuilt) return nullptr;
    WorldManager* world = WorldManager::instance();
    if (!world || !check::chunk(call, chunkX, chunkY) || !check::length(call, what, size, 100)) return nullptr;
    return world;
}
} // namespace

// --- Host: one answer per request

void NetworkMapSharer::callRequest(ConnectionId connection, int chunkX, int chunkY) {
    if (!serverActive()) return;
    if (!WorldManager::isChunkOrigin(chunkX, chunkY)) {
        log::warn("chunk request ({}, {}) from connection {} refused: not a chunk corner of the map", chunkX, chunkY,
                  connection);
        return;
    }
    auto* world = WorldManager::instance();
    if (!world) return;
    // Edits already sent to this guest are still queued for the host's own grids (a command handled
    // earlier in this frame, a call that sent another). Applied first, they are in the answer too;
    // else the answer would arrive after them and put the old tiles back on the guest.
    Network::runQueuedCalls();
    const int cx = chunkX / WorldManager::chunkSize, cy = chunkY / WorldManager::chunkSize;
    if (!world->chunkChangedMap(cx, cy)) {
        TargetRefreshNotNeeded(connection, chunkX, chunkY);
        return;
    }
    const bool sendType = world->changedMapTileType(cx, cy);
    const bool sendOnTile = world->changedMapOnTile(cx, cy);
    const bool sendHeight = world->changedMapHeight(cx, cy);
    const bool sendWater = world->changedMapWater(cx, cy);
    if (sendType)
        TargetGiveChunkTileTypeDetails(connection, chunkX, chunkY,
                                       *world->getChunkDetails(chunkX, chunkY, MapType::TileTypeMap));
    if (sendOnTile) {
        TargetGiveChunkOnTileDetails(connection, chunkX, chunkY,
                                     *world->getChunkDetails(chunkX, chunkY, MapType::OnTileMap),
                                     world->getChunkStatusDetails(chunkX, chunkY));
        if (SignManager::areThereSignsInThisChunk(chunkX, chunkY))
            TargetGiveSignDetailsForChunk(connection, SignManager::collectSignsInChunk(chunkX, chunkY));
    }
    if (sendHeight)
        TargetGiveChunkHeightDetails(connection, chunkX, chunkY,
                                     *world->getChunkDetails(chunkX, chunkY, MapType::HeightMap));
    if (sendWater) TargetGiveChunkWaterDetails(connection, chunkX, chunkY, world->getWaterChunkDetails(chunkX, chunkY));
    TargetRefreshChunkAfterSent(connection, chunkX, chunkY, sendOnTile, sendType, sendHeight, sendWater);
}

void NetworkMapSharer::sendItemsOnTop(ConnectionId connection, int chunkX, int chunkY) {
    if (!serverActive() || !WorldManager::isChunkOrigin(chunkX, chunkY)) return;
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    // Only what stands on the chunk's furniture: a record left where no furniture is now stays unsent.
    std::vector<ItemOnTop> inChunkItems = world->getItemsOnTopInChunk(chunkX, chunkY);
    if (!inChunkItems.empty()) TargetGiveChunkOnTopDetails(connection, inChunkItems);
}

// --- Client: asking

void NetworkMapSharer::requestChunk(int chunkX, int chunkY) {
    if (!localChar || serverActive() || !Network::isActive() || !levelRebuilt) return;
    auto* world = WorldManager::instance();
    if (!world || !WorldManager::isChunkOrigin(chunkX, chunkY)) return;
    bool& requested = world->clientRequestedMap(chunkX / WorldManager::chunkSize, chunkY / WorldManager::chunkSize);
    if (requested) return;
    requested = true;
    addChunkRequestedDelay(chunkX, chunkY);
    sendChunkRequest(chunkX, chunkY);
}

void NetworkMapSharer::addChunkRequestedDelay(int chunkX, int chunkY) {
    chunkRequested.push_back(ChunkUpdateDelay{chunkX, chunkY});
}

ChunkUpdateDelay* NetworkMapSharer::getDelayForChunk(int chunkX, int chunkY) {
    for (auto& delay : chunkRequested)
        if (delay.chunkX == chunkX && delay.chunkY == chunkY) return &delay;
    return nullptr;
}

void NetworkMapSharer::delayRefresh(int chunkX, int chunkY) {
    startRoutine(
        [](NetworkMapSharer* self, int x, int y) -> Routine {
            for (int i = 0; i < 3; ++i) co_await nextFrame();
            self->refreshChunkFromHost(x, y);
        }(this, chunkX, chunkY),
        "delayRefresh");
}

// --- Client: applying the answers

void NetworkMapSharer::onGiveChunkTileTypeDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY,
                                                  IntArray details) {
    const auto c = calls_->TargetGiveChunkTileTypeDetails.name();
    WorldManager* world = layerTarget(levelRebuilt, c, chunkX, chunkY, "the ground types", details.size());
    if (!world) return;
    if (!world->fillTileTypeChunkDetails(chunkX, chunkY, details)) {
        check::refuse(c, "a ground type is not in the table");
        return;
    }
    world->tileTypeChunkHasChanged(chunkX, chunkY);
    layerArrived(chunkX, chunkY, &ChunkUpdateDelay::needsTileType);
}

void NetworkMapSharer::onGiveChunkOnTileDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY, IntArray onTile,
                                                IntArray other) {
    const auto c = calls_->TargetGiveChunkOnTileDetails.name();
    WorldManager* world = layerTarget(levelRebuilt, c, chunkX, chunkY, "the objects", onTile.size());
    if (!world) return;
    if (!world->fillOnTileChunkDetails(chunkX, chunkY, onTile, other)) {
        check::refuse(c, "an object id is unknown or the status list does not match the objects");
        return;
    }
    world->onTileChunkHasChanged(chunkX, chunkY);
    const bool holdsItems = std::any_of(onTile.begin(), onTile.end(), [&](int id) {
        const auto* rules = world->settingsOf(id);
        return rules && rules->canBePlacedOn();
    });
    if (holdsItems) requestItemsOnTop(chunkX, chunkY);
    layerArrived(chunkX, chunkY, &ChunkUpdateDelay::needsOnTile);
}

void NetworkMapSharer::onGiveChunkHeightDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY,
                                                IntArray details) {
    const auto c = calls_->TargetGiveChunkHeightDetails.name();
    WorldManager* world = layerTarget(levelRebuilt, c, chunkX, chunkY, "the heights", details.size());
    if (!world) return;
    for (int h : details)
        if (!check::inRange(c, "height", h, -1000, 1000)) return;
    world->fillHeightChunkDetails(chunkX, chunkY, details);
    world->heightChunkHasChanged(chunkX, chunkY);
    layerArrived(chunkX, chunkY, &ChunkUpdateDelay::needsHeight);
}

void NetworkMapSharer::onGiveChunkWaterDetails(ConnectionId, std::int32_t chunkX, std::int32_t chunkY,
                                               BoolArray details) {
    const auto c = calls_->TargetGiveChunkWaterDetails.name();
    WorldManager* world = layerTarget(levelRebuilt, c, chunkX, chunkY, "the water flags", details.size());
    if (!world) return;
    world->fillWaterChunkDetails(chunkX, chunkY, details);
    world->waterChunkHasChanged(chunkX, chunkY);
    layerArrived(chunkX, chunkY, &ChunkUpdateDelay::needsWater);
}

void NetworkMapSharer::onGiveSignDetailsForChunk(ConnectionId, std::vector<SignDetails> received) {
    const auto c = calls_->TargetGiveSignDetailsForChunk.name();
    if (!check::atMost(c, "the signs", received.size(), kMostSignsInChunk)) return;
    for (const auto& sign : received)
        if (!check::tile(c, sign.xPos, sign.yPos) || !check::atMost(c, "a sign", sign.signSays.size(), 1000)) return;
    for (const auto& sign : received) SignManager::changeSignDetails(sign.xPos, sign.yPos, sign.signSays);
}

void NetworkMapSharer::onGiveChunkOnTopDetails(ConnectionId, std::vector<ItemOnTop> items) {
    const auto c = calls_->TargetGiveChunkOnTopDetails.name();
    ItemOnTopManager* manager = ItemOnTopManager::manage;
    WorldManager* world = WorldManager::instance();
    if (!manager || !world || !check::atMost(c, "the items on top", items.size(), kMostItemsOnTopInChunk)) return;
    // Each thing is one that may stand on furniture, on a place the island object underneath has.
    for (const auto& item : items) {
        if (!item.outdoors()) {
            check::refuse(c, "a chunk holds island things only");
            return;
        }
        if (const std::string why = ItemOnTopManager::whyCannotStand(item, true); !why.empty()) {
            check::refuse(c, why);
            return;
        }
    }
    // One thing a place: a second record for a place already listed leaves the first as it is.
    for (const auto& item : items) {
        if (!manager->addOnTopObject(item)) continue;
        if (TileObjectView* under = world->findTileObjectInUse(item.sittingOnX, item.sittingOnY))
            ShowObjectOnTop::bindOutdoors(*under, item.sittingOnX, item.sittingOnY);
    }
}

void NetworkMapSharer::onRefreshChunkAfterSent(ConnectionId, std::int32_t chunkX, std::int32_t chunkY,
                                               bool waitForOnTile, bool waitForType, bool waitForHeight,
                                               bool waitForWater) {
    if (!check::chunk(calls_->TargetRefreshChunkAfterSent.name(), chunkX, chunkY)) return;
    ChunkUpdateDelay* delay = getDelayForChunk(chunkX, chunkY);
    if (!delay) return;
    if (!waitForOnTile) delay->needsOnTile = false;
    if (!waitForType) delay->needsTileType = false;
    if (!waitForHeight) delay->needsHeight = false;
    if (!waitForWater) delay->needsWater = false;
    if (delay->satisfied()) finishChunk(chunkX, chunkY);
    // The map screen shows the home island: a chunk of the mine or the visiting island never paints it.
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (!clock || (!clock->underGround.get() && !clock->offIsland.get())) RenderMap::repaintChangedChunks();
}

void NetworkMapSharer::onRefreshNotNeeded(ConnectionId, std::int32_t chunkX, std::int32_t chunkY) {
    if (!check::chunk(calls_->TargetRefreshNotNeeded.name(), chunkX, chunkY)) return;
    std::erase_if(chunkRequested, [&](const ChunkUpdateDelay& d) { return d.chunkX == chunkX && d.chunkY == chunkY; });
}

void NetworkMapSharer::layerArrived(int chunkX, int chunkY, bool ChunkUpdateDelay::*need) {
    ChunkUpdateDelay* delay = getDelayForChunk(chunkX, chunkY);
    if (!delay || !(delay->*need)) return;
    delay->*need = false;
    if (delay->satisfied()) finishChunk(chunkX, chunkY);
}

void NetworkMapSharer::finishChunk(int chunkX, int chunkY) {
    refreshChunkFromHost(chunkX, chunkY);
    // A finished record goes, so a chunk asked for again after level travel starts afresh.
    std::erase_if(chunkRequested, [&](const ChunkUpdateDelay& d) { return d.chunkX == chunkX && d.chunkY == chunkY; });
    ++chunksReceived;
}

void NetworkMapSharer::refreshChunkFromHost(int chunkX, int chunkY) {
    // The neighbours' border tiles follow too: cliffs, ground edges and fences across the chunk edge.
    if (auto* world = WorldManager::instance()) world->refreshAllChunksInUse(chunkX, chunkY, true);
}

} // namespace fm
