/*
 * Wets the ground around sprinklers, fills feeders from silos and draws the turning spray. The
 * pieces meet in the on-tile status grid: the night's action writes 1 on a supplied sprinkler's
 * square and 0 on a dry one, the view's routine sprays only if it finds 1, and the host's
 * repeating loop runs until it reads 0. That status must therefore be written before either
 * routine starts. For a silo the same grid holds its stock, and for a feeder 1 means filled. Both
 * routines also stop once the clock leaves the morning hours.
 */
#include "world/sprinklers/SprinklerTile.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <cmath>
#include <cstdlib>

namespace fm {
namespace {
constexpr int kBushGrass = 1, kTropicalGrass = 4, kPineGrass = 15;
constexpr int kBushRegrowth = 403, kTropicalRegrowth = 407, kPineRegrowth = 402;
constexpr int kRegrowthStatus = 2;
constexpr int kWetTilled = 8, kWetFertilised = 13;
constexpr float kSprayEvery = 0.12f;

// Without a clock the hour reads 12, which lies outside the morning, so nothing sprays or keeps
// watering.
int clockHour() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 12; }

const SprinklerRules* sprinklerRulesAt(const WorldManager& world, int x, int y) {
    const TileObjectSettings* rules = world.settingsOf(world.onTileMap(x, y));
    return rules && rules->hasSprinkler ? &rules->sprinkler : nullptr;
}

// Gives -1 both for an unknown ground id and for ground with no wet version, so callers need just
// one test before writing the result to the grid.
int wetVersionOf(const WorldManager& world, int ground) {
    return world.validGroundId(ground) ? world.tileTypes[static_cast<std::size_t>(ground)].wetVersion : -1;
}

// An empty grass tile in a watered square may sprout: on the host one time in `odds` a young plant that
// every peer is told of, otherwise (always on a client) the first plant of the grass's grow-back table.
void regrowOnGrass(WorldManager& world, int x, int y, bool host) {
    const GenerateMap* generator = GenerateMap::instance();
    const int ground = world.tileTypeMap(x, y);
    const BiomSpawnTable* table = nullptr;
    int odds = 0, plant = -1;
    bool givesStatus = false;
    if (ground == kBushGrass) {
        table = generator ? &generator->bushLandGrowBack : nullptr;
        odds = 10, plant = kBushRegrowth, givesStatus = true;
    } else if (ground == kTropicalGrass) {
        table = generator ? &generator->tropicalGrowBack : nullptr;
        odds = 7, plant = kTropicalRegrowth, givesStatus = true;
    } else if (ground == kPineGrass) {
        table = generator ? &generator->coldLandGrowBack : nullptr;
        odds = 10, plant = kPineRegrowth;
    } else {
        return;
    }
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // The test order matters: a client stops at `host` and draws no random number. The draw is
    // compared with 5, so `odds` has to stay above 5 for a young plant ever to come; 7 and 10 both
    // do. On a hit the grid is not written here, the change goes out through the two calls.
    if (host && sharer && Random::range(0, odds) == 5 && world.validObjectId(plant)) {
        sharer->RpcUpdateOnTileObject(plant, x, y);
        sharer->RpcGiveOnTileStatus(kRegrowthStatus, x, y);
    } else if (world.onTileMap(x, y) == -1 && table && !table->objectsInBiom.empty()) {
        world.onTileMap(x, y) = table->objectsInBiom[0];
        if (ground != kPineGrass) world.onTileStatusMap(x, y) = kRegrowthStatus;
    }
    // Reached for each of the three grasses, even when nothing sprouted; other grounds have
    // already returned.
    world.setChunkHasChangedToday(x, y);
}

void waterSprinkler(WorldManager& world, const SprinklerRules& own, int x, int y, const std::vector<ivec2>& tanks) {
    bool supplied = false;
    // One tank in reach is enough. The rules are looked up again from the grid, so a listed square
    // that no longer holds a sprinkler object is passed over.
    for (const ivec2 tank : tanks) {
        const SprinklerRules* rules = sprinklerRulesAt(world, tank.x, tank.y);
        if (rules && SprinklerTile::tankReaches(*rules, tank.x, tank.y, x, y)) {
            supplied = true;
            break;
        }
    }
    world.onTileStatusMap(x, y) = supplied ? 1 : 0;
    if (!supplied) return;
    const bool host = edits::actsAsHost();
    // Both ends are included, so a size of 2 covers 2 + 1 + 2 = 5 tiles along that axis, the
    // sprinkler's own tile among them.
    for (int i = -own.horizontalSize; i <= own.horizontalSize; ++i)
        for (int j = -own.verticlSize; j <= own.verticlSize; ++j) {
            const int tx = x + i, ty = y + j;
            // Sprinklers stand well inside the map; a square reaching past its edge waters what lies on it.
            if (!WorldManager::isPositionOnMap(tx, ty)) continue;
            const int wet = wetVersionOf(world, world.tileTypeMap(tx, ty));
            if (wet != -1) {
                world.tileTypeMap(tx, ty) = wet;
                world.setChunkHasChangedToday(tx, ty);
            }
            // Runs after the ground was replaced above, so regrowth judges the tile by its new
            // ground.
            if (world.onTileMap(tx, ty) == -1) regrowOnGrass(world, tx, ty, host);
        }
    // The loop this starts tests the status on entry, so it relies on the 1 written above.
    if (host) world.sprinkerContinuesToWater(x, y);
}

// Spends one unit of the silo's status on each feeder it fills. With a stock of 3 and five
// unfilled feeders, the first three in scan order (x, then y) are filled and the silo ends at 0.
void fillFromSilo(WorldManager& world, const SprinklerRules& silo, int x, int y) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!edits::actsAsHost() || !sharer) return;
    std::vector<int> feeders;
    for (const std::string& key : silo.toFill) feeders.push_back(ObjectTables::objectId(key));
    for (int i = -silo.horizontalSize; i <= silo.horizontalSize; ++i)
        for (int j = -silo.verticlSize; j <= silo.verticlSize; ++j) {
            const int tx = x + i, ty = y + j;
            if (!WorldManager::isPositionOnMap(tx, ty) || world.onTileStatusMap(x, y) < 1) continue;
            const int id = world.onTileMap(tx, ty);
            // The `id < 0` test keeps empty tiles from matching, whatever the name lookup gave for
            // an unknown feeder.
            if (id < 0 || std::find(feeders.begin(), feeders.end(), id) == feeders.end()) continue;
            // A feeder that is already full costs the silo nothing.
            if (world.onTileStatusMap(tx, ty) == 1) continue;
            sharer->RpcGiveOnTileStatus(1, tx, ty);
            world.onTileStatusMap(tx, ty) = 1;
            world.onTileStatusMap(x, y) -= 1;
        }
    // The remaining stock is sent once, after the scan, rather than for each feeder.
    sharer->RpcGiveOnTileStatus(world.onTileStatusMap(x, y), x, y);
}

} // namespace

// Reach is one tile longer toward higher coordinates. With a horizontalSize of 3, a tank at x = 10
// reaches a sprinkler at x = 14 (4 <= 3 + 1) but not one at x = 6 (4 > 3). Both axes must pass.
bool SprinklerTile::tankReaches(const SprinklerRules& tank, int tx, int ty, int xPos, int yPos) {
    return std::abs(tx - xPos) <= tank.horizontalSize + (tx < xPos ? 1 : 0) &&
           std::abs(ty - yPos) <= tank.verticlSize + (ty < yPos ? 1 : 0);
}

void SprinklerTile::waterTiles(int xPos, int yPos, const std::vector<ivec2>& waterTanks) {
    WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    const SprinklerRules* own = sprinklerRulesAt(*world, xPos, yPos);
    if (!own || own->isTank) return;
    if (own->isSilo)
        fillFromSilo(*world, *own, xPos, yPos);
    else
        waterSprinkler(*world, *own, xPos, yPos, waterTanks);
}

// --- The spraying look on every peer that shows the sprinkler.

void SprinklerTile::setTile(int xPos, int yPos) {
    // Being given the same tile again starts nothing. The position and `bound_` are stored before
    // the start because the routine waits for `bound_` and then reads the position.
    const bool moved = !bound_ || xPos != x_ || yPos != y_;
    x_ = xPos;
    y_ = yPos;
    bound_ = true;
    if (moved) startSprinkler();
}

void SprinklerTile::startSprinkler() {
    const WorldManager* world = WorldManager::instance();
    const auto* view = object().get<TileObjectView>();
    const TileObjectSettings* rules = world && view ? world->settingsOf(view->tileObjectId) : nullptr;
    // `routineRunning` keeps a view to one routine, since both a new tile and a day change lead
    // here.
    if (!rules || rules->sprinkler.isTank || rules->sprinkler.isSilo || routineRunning) return;
    routineRunning = true;
    startRoutine(sprinklerAnim());
}

Routine SprinklerTile::sprinklerAnim() {
    // A view taken again from the pool sprays only once it has been given its new tile.
    while (!bound_) co_await nextFrame();
    WorldManager* world = WorldManager::instance();
    // Tested once, on starting: a dry sprinkler, or one shown after the morning, gives up here and
    // clears the flag, so that the next day change can try again.
    if (!world || !morningHour(clockHour()) || world->onTileStatusMap(x_, y_) != 1) {
        routineRunning = false;
        if (world && WorldManager::isPositionOnMap(x_, y_)) world->onTileStatusMap(x_, y_) = 0;
        co_return;
    }
    // A random start within the interval keeps sprinklers that begin together from all emitting on
    // the same frame.
    sprayClock_ = Random::range(0.0f, kSprayEvery);
    while (morningHour(clockHour())) {
        sprayOnce();
        co_await nextFrame();
    }
    // Sprinklers fall silent up to 1.5 seconds apart. The world is fetched again afterwards, as it
    // may have changed during the wait.
    co_await seconds(Random::range(0.0f, 1.5f));
    routineRunning = false;
    world = WorldManager::instance();
    if (world && WorldManager::isPositionOnMap(x_, y_)) world->onTileStatusMap(x_, y_) = 0;
}

void SprinklerTile::sprayOnce() {
    sprayClock_ += Time::delta();
    // At 60 frames a second a burst comes about every eighth frame, as 0.12 s is 7.2 frames.
    if (sprayClock_ < kSprayEvery) return;
    sprayClock_ = 0;
    // The head turns round once every three seconds, throwing its water outward as it goes.
    const float turn = std::fmod(static_cast<float>(Time::time()) / 3.0f, 1.0f) * 6.2831853f;
    ParticleManager* particles = ParticleManager::manage;
    ParticleManager::Emitter spray = particles ? particles->find("sprinkler_spray") : nullptr;
    if (!spray) return;
    const vec3 head = object().position() + vec3(0, 0.7f, 0);
    for (int arm = 0; arm < 2; ++arm) {
        const float a = turn + 3.14159265f * static_cast<float>(arm);
        particles->emitParticleAtPosition(spray, head + vec3(std::cos(a), 0, std::sin(a)) * 0.35f, 2);
    }
}

void SprinklerTile::onEnable() {
    if (WorldManager* world = WorldManager::instance())
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { startSprinkler(); });
}

// Clearing both flags lets a reused view start afresh: the next `setTile` counts as a move even
// onto the same tile.
void SprinklerTile::onDisable() {
    if (WorldManager* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(dayChange_);
    routineRunning = false;
    bound_ = false;
}

REGISTER_BEHAVIOUR(SprinklerTile)

// --- The host's morning watering, the restart after a load, and the watered query.

void WorldManager::sprinkerContinuesToWater(int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos) || !sprinklerRulesAt(*this, xPos, yPos)) return;
    startRoutine(continueWateringSprinkler(xPos, yPos));
}

Routine WorldManager::continueWateringSprinkler(int xPos, int yPos) {
    const SprinklerRules* first = sprinklerRulesAt(*this, xPos, yPos);
    if (!first) co_return;
    // Ends when the object is gone, the status is 0 or the hour passes 8. Each round looks the
    // rules up anew after its wait, because the object may have been replaced meanwhile.
    while (onTileMap(xPos, yPos) >= 0 && onTileStatusMap(xPos, yPos) != 0 && SprinklerTile::morningHour(clockHour())) {
        co_await seconds(0.25);
        const SprinklerRules* rules = sprinklerRulesAt(*this, xPos, yPos);
        NetworkMapSharer* sharer = NetworkMapSharer::Instance;
        // The wait comes first in the loop, so skipping a round here cannot spin without yielding.
        if (!rules || !sharer) continue;
        for (int i = -rules->horizontalSize; i <= rules->horizontalSize; ++i)
            for (int j = -rules->verticlSize; j <= rules->verticlSize; ++j) {
                const int tx = xPos + i, ty = yPos + j;
                if (!isPositionOnMap(tx, ty)) continue;
                const int wet = wetVersionOf(*this, tileTypeMap(tx, ty));
                // Repeating this four times a second also wets ground that gained a wet version
                // after the night's pass, such as a newly changed tile.
                if (wet != -1) sharer->RpcUpdateTileType(wet, tx, ty);
            }
    }
}

// Scans just the chunks marked as changed. The status is not tested here: a dry sprinkler's loop,
// or one started outside the morning, ends at its first check.
void WorldManager::restartSprinklersAfterLoad() {
    for (int cy = 0; cy < chunksPerSide; ++cy)
        for (int cx = 0; cx < chunksPerSide; ++cx) {
            if (!chunkChangedMap(cx, cy)) continue;
            for (int y = cy * chunkSize; y < cy * chunkSize + chunkSize; ++y)
                for (int x = cx * chunkSize; x < cx * chunkSize + chunkSize; ++x) {
                    const SprinklerRules* rules = sprinklerRulesAt(*this, x, y);
                    if (rules && !rules->isTank && !rules->isSilo) sprinkerContinuesToWater(x, y);
                }
        }
}

// A tile is two world units wide, so x = 25.7 becomes 25 and then tile 12. Just the two wet tilled
// grounds count; any other ground answers false.
bool WorldManager::hasSquareBeenWatered(vec3 cropPos) const {
    const int x = static_cast<int>(cropPos.x) / 2, y = static_cast<int>(cropPos.z) / 2;
    if (!isPositionOnMap(x, y)) return false;
    const int ground = tileTypeMap(x, y);
    return ground == kWetTilled || ground == kWetFertilised;
}

} // namespace fm
