// The night's pass over the changed chunks: regrowth on bare ground, growth and seasonal death of
// growing things, flowers spreading between beds, and wet ground drying. Every peer runs it alike:
// each chunk re-seeds the global generator from the night's seed and its indices, and every draw is
// made on every peer in the same order, also where only the host acts on the result.
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "time/SeasonManager.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/sprinklers/SprinklerTile.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {
namespace {
constexpr int kGrass = 1, kSand = 3, kTropicalGrass = 4, kDesert = 5, kDryTilled = 7, kWetTilled = 8,
              kDryFertilised = 12, kWetFertilised = 13, kMangroveMud = 14, kPineGrass = 15, kQuarryFloor = 18,
              kDryTilledDeep = 43, kWetTilledDeep = 44;
constexpr int kQuarryBiome = 12, kShellBiome = 16;
/// A thing that stands one night only (a dropped mark) and is gone by morning.
constexpr int kOneNightObject = 28;

/// The pass wrote a tile's object or status: the chunk changed today, and its object layer must travel
/// with the chunk (to the save and to joiners) even when only its ground or height had changed before.
void objectWritten(WorldManager& w, int x, int y) {
    w.setChunkHasChangedToday(x, y);
    w.onTileChunkHasChanged(x, y);
}
/// The pass wrote a tile's ground.
void groundWritten(WorldManager& w, int x, int y) {
    w.setChunkHasChangedToday(x, y);
    w.tileTypeChunkHasChanged(x, y);
}

bool holdsCropNeedingSoil(const WorldManager& w, int x, int y) {
    const auto* rules = w.settingsOf(w.onTileMap(x, y));
    return rules && rules->growthStages > 0 && rules->growth.needsTilledSoil;
}
} // namespace

bool WorldManager::checkAllNeighboursAreEmpty(int x, int y) const {
    const auto at = [&](int tx, int ty) {
        return onTileMap(std::clamp(tx, 0, mapSize - 1), std::clamp(ty, 0, mapSize - 1));
    };
    return at(x, y + 1) == -1 && at(x, y - 1) == -1 && at(x + 1, y) == -1 && at(x - 1, y) == -1;
}

void WorldManager::doNextDayChange() { startRoutine(nextDayChanges(false, Random::range(-200000, 200000))); }

Routine WorldManager::nextDayChanges(bool raining, int mineSeed, std::optional<bool> rainedToday) {
    sprinklerPos.clear();
    waterTankPos.clear();
    // A day that rained at any hour leaves its soil wet for the night's growth, also soil tilled after
    // the rain had stopped; the walk below then dries it again on a dry night.
    if (rainedToday.value_or(WeatherManager::IsItRainingToday())) wetChangedChunks();
    chunkHasChangedToday = Grid<bool>(chunksPerSide, chunksPerSide, false);
    completedCropChecker = 0;
    int chunkCounter = 0;
    for (int chunkY = 0; chunkY < chunksPerSide; ++chunkY)
        for (int chunkX = 0; chunkX < chunksPerSide; ++chunkX) {
            if (!chunkChangedMap(chunkX, chunkY)) continue;
            Random::seed(math::wrapAdd(mineSeed, math::wrapMul(chunkX, chunkY)));
            for (int y = chunkY * chunkSize; y < chunkY * chunkSize + chunkSize; ++y)
                for (int x = chunkX * chunkSize; x < chunkX * chunkSize + chunkSize; ++x)
                    nextDayTile(x, y, raining, {chunkX, chunkY});
            if (chunkCounter >= 10) {
                chunkCounter = 0;
                co_await nextFrame();
            } else {
                ++chunkCounter;
            }
        }
    // Sprinklers act after the walk, so they wet ground that the walk has just dried.
    for (const ivec2 at : std::vector<ivec2>(sprinklerPos)) SprinklerTile::waterTiles(at.x, at.y, waterTankPos);
    if (ContainerManager* containers = ContainerManager::manage) containers->fishPondManager.DoFishPondNextDay();
    startRoutine(refreshAllChunksNewDay());
}

void WorldManager::nextDayTile(int x, int y, bool raining, ivec2 chunk) {
    const int id = onTileMap(x, y);
    if (id == -1)
        regrowEmptyTile(x, y, raining, chunk);
    else if (id >= 0)
        growObjectTile(x, y, chunk);
    autumnMushroomTile(x, y, chunk);
    wetOrDryTile(x, y, raining, chunk);
}

void WorldManager::regrowEmptyTile(int x, int y, bool raining, ivec2 chunk) {
    const auto* generator = GenerateMap::instance();
    if (!generator) return;
    const int ground = tileTypeMap(x, y);
    const bool dryOrShallow = !waterMap(x, y) || heightMap(x, y) >= -1;
    const auto placeFrom = [&](const BiomSpawnTable& table) {
        table.getRandomObjectAndPlaceWithGrowth(x, y);
        if (onTileMap(x, y) >= 0) objectWritten(*this, x, y);
    };
    if (raining && ground == kDesert && dryOrShallow) return placeFrom(generator->desertRainGrowBack);
    if (ground == kMangroveMud && dryOrShallow) return placeFrom(generator->mangroveGrowback);
    // The biome costs a noise look-up, so it is asked only of the two grounds whose regrowth depends on it.
    const int biome = ground == kSand || ground == kQuarryFloor ? generator->checkBiomType(x, y) : -1;
    if (ground == kSand && biome == kShellBiome) return placeFrom(generator->beachGrowBack);
    if (biome == kQuarryBiome && ground == kQuarryFloor && checkAllNeighboursAreEmpty(x, y)) {
        // A higher mining licence of the host makes richer rock grow back in the quarry.
        const int level = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->miningLevel.get() : 0;
        const BiomSpawnTable& table = level == 2   ? generator->quaryGrowBack1
                                      : level == 3 ? generator->quaryGrowBack2
                                                   : generator->quaryGrowBack0;
        onTileMap(x, y) = table.getBiomObject(nullptr);
        if (onTileMap(x, y) != -1) objectWritten(*this, x, y);
        return;
    }
    if (ground == kGrass) generator->bushLandGrowBack.getRandomObjectAndPlaceWithGrowth(x, y);
    if (ground == kTropicalGrass) onTileMap(x, y) = generator->tropicalGrowBack.getBiomObject(nullptr);
    if (ground == kPineGrass) onTileMap(x, y) = generator->coldLandGrowBack.getBiomObject(nullptr);
    if ((ground == kGrass || ground == kTropicalGrass || ground == kPineGrass) && onTileMap(x, y) >= 0) {
        const auto* rules = settingsOf(onTileMap(x, y));
        if (rules && rules->growthStages > 0) onTileStatusMap(x, y) = 0;
        objectWritten(*this, x, y);
    }
}

void WorldManager::growObjectTile(int x, int y, ivec2 chunk) {
    const int id = onTileMap(x, y);
    const auto* rules = settingsOf(id);
    if (!rules) return;
    if (rules->isFlowerBed && onTileStatusMap(x, y) <= 0) {
        if (x < 1 || y < 1) return;
        const int pick = Random::range(0, 7);
        const int dx = pick == 0 ? 1 : pick == 1 ? -1 : 0, dy = pick == 2 ? 1 : pick == 3 ? -1 : 0;
        if (pick > 3 || !isPositionOnMap(x + dx, y + dy)) return;
        const auto* other = settingsOf(onTileMap(x + dx, y + dy));
        if (other && other->isFlowerBed && onTileStatusMap(x + dx, y + dy) >= 1) {
            onTileStatusMap(x, y) = onTileStatusMap(x + dx, y + dy);
            objectWritten(*this, x, y);
        }
        return;
    }
    if (rules->hasSprinkler) {
        (rules->sprinkler.isTank ? waterTankPos : sprinklerPos).push_back({x, y});
        return;
    }
    if (rules->hasChest) {
        ContainerManager* containers = ContainerManager::manage;
        if (containers && containers->containerKindAt(x, y, -1, -1).fishPond)
            containers->fishPondManager.AddToPondToEndOfDayList(x, y);
        return;
    }
    if (!rules->hasExtensions()) return;
    if (id == kOneNightObject) {
        onTileMap(x, y) = -1;
        objectWritten(*this, x, y);
        return;
    }
    if (rules->growthStages <= 0) return;
    const TileObjectGrowthStages growth(*rules);
    growth.checkIfShouldGrow(x, y);
    objectWritten(*this, x, y);
    // The death step is the grown thing's own: a site that has just become its building, or a plant
    // that has become its grown form, does not die as the object it was.
    if (onTileMap(x, y) != id || !growth.checkIfShouldDie(x, y)) return;
    const auto* dead = settingsOf(ObjectTables::objectId(rules->growth.changeToWhenDead));
    if (dead) {
        onTileMap(x, y) = dead->tileObjectId;
        // The status may reach the stage count itself; the views and harvest tests bound it to the
        // last stage when they read it.
        onTileStatusMap(x, y) = std::clamp(onTileStatusMap(x, y), 0, dead->growthStages);
        if (tileTypeMap(x, y) == kDryFertilised || tileTypeMap(x, y) == kWetFertilised) {
            tileTypeMap(x, y) = kDryTilled;
            groundWritten(*this, x, y);
        }
    } else {
        onTileMap(x, y) = -1;
        onTileStatusMap(x, y) = -1;
    }
}

// In autumn mushrooms come up on bare or grassy ground beside anything that fells into a trunk.
void WorldManager::autumnMushroomTile(int x, int y, ivec2 chunk) {
    if (RealWorldTimeLight::getTomorrowsMonth() != 2 || waterMap(x, y)) return;
    const int ground = tileTypeMap(x, y);
    if (validGroundId(ground) && tileTypes[static_cast<std::size_t>(ground)].isPath) return;
    if (Random::range(0, 5) != 1 || x < 11 || y < 11 || x > 989 || y > 989) return;
    const int here = onTileMap(x, y);
    const auto* rules = here >= 0 ? settingsOf(here) : nullptr;
    if (here != -1 && !(rules && rules->isGrass)) return;
    const int dx = Random::range(-1, 2);
    const int dy = Random::range(-1, 2);
    const auto* beside = settingsOf(onTileMap(x + dx, y + dy));
    if (!beside || beside->dropsObjectOnDeath.empty()) return;
    const int mushroom = SeasonManager::GetRandomMushroomId(ground);
    if (mushroom != -1) {
        onTileMap(x, y) = mushroom;
        onTileStatusMap(x, y) = 0;
        objectWritten(*this, x, y);
    }
    chunkHasChangedToday(chunk.x, chunk.y) = true;
}

void WorldManager::wetOrDryTile(int x, int y, bool raining, ivec2 chunk) {
    int ground = tileTypeMap(x, y);
    if (!validGroundId(ground)) return;
    const TileTypes& type = tileTypes[static_cast<std::size_t>(ground)];
    if (raining) {
        if (type.wetVersion != -1 && validGroundId(type.wetVersion)) {
            tileTypeMap(x, y) = type.wetVersion;
            groundWritten(*this, x, y);
        }
        return;
    }
    if (type.dryVersion != -1 && validGroundId(type.dryVersion)) {
        ground = tileTypeMap(x, y) = type.dryVersion;
        groundWritten(*this, x, y);
    }
    const bool crop = holdsCropNeedingSoil(*this, x, y);
    if (ground == kDryFertilised || ground == kWetFertilised || ground == kDryTilledDeep || ground == kWetTilledDeep) {
        if (!crop && Random::range(0, 4) == 2) {
            tileTypeMap(x, y) = kDryTilled;
            groundWritten(*this, x, y);
        }
    } else if (ground == kDryTilled || ground == kWetTilled) {
        // Bare tilled ground returns to what lay under it. Every peer draws; the host alone decides and
        // sends the change, which every peer (the host too) applies through the tile edit handler.
        const bool reverts = !crop && Random::range(0, 3) == 2;
        const int under = tileTypeStatusMap(x, y);
        if (!reverts || !validGroundId(under)) return;
        if (Network::isActive() && Network::isHost() && NetworkMapSharer::Instance) {
            NetworkMapSharer::Instance->RpcUpdateTileType(under, x, y);
        } else if (!Network::isActive()) {
            tileTypeMap(x, y) = under;
            groundWritten(*this, x, y);
        }
    }
}

void WorldManager::releaseHeldNightChanges() {
    holdNightChanges = false;
    const std::vector<HeldNightChange> held = std::move(heldNightChanges);
    heldNightChanges.clear();
    for (const HeldNightChange& change : held) {
        if (change.ground)
            updateTileType(change.value, change.x, change.y);
        else
            updateOnTileObject(change.value, change.x, change.y);
    }
    if (wetWhenNightChangesRelease) {
        wetWhenNightChangesRelease = false;
        WetTilledTilesWhenRainStarts();
    }
}

Routine WorldManager::refreshAllChunksNewDay() {
    for (std::size_t i = 0;; ++i) {
        auto* loader = ChunkLoader::instance();
        if (!loader || i >= loader->chunksInUse().size()) break;
        Chunk* chunk = loader->chunksInUse()[i];
        // Open-sea views off the map have no chunk flags to read.
        if (!chunk->object().activeSelf() || chunk->showsOpenSea() ||
            !isChunkOrigin(chunk->showingChunkX, chunk->showingChunkY))
            continue;
        const int cx = chunk->showingChunkX / chunkSize, cy = chunk->showingChunkY / chunkSize;
        if (!chunkChangedMap(cx, cy) || !chunkHasChangedToday(cx, cy)) continue;
        chunk->refreshChunk();
        co_await nextFrame();
    }
}

} // namespace fm
