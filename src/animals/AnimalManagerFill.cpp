// The population rules that fill a chunk's records: the island's (deep water, the biome tables, dens,
// nests, rain, the holiday creature and bait boxes), the mine's two floors and the visiting island's.
// Every chance is an integer draw from the global source; R(n) is a draw from 0 to n - 1.
#include "animals/AnimalManager.h"

#include "animals/AnimalAI.h"
#include "engine/math/Random.h"
#include "generation/island/GenerateMap.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileTypes.h"

#include <cmath>

namespace fm {
namespace {

constexpr int kBountifulWish = 3, kSpotlessWish = 4, kFortuitousWish = 5;
// These are record codes, the kind times ten plus its variation, so 140 is kind 14 in variation 0.
// kDenDweller is the exception: it is a bare kind, multiplied by ten where a code is needed,
// because its variation is drawn separately.
constexpr int kFish = 10, kBug = 20, kStillWaterHunter = 30, kHerd = 40, kShark = 50, kDenDweller = 6,
              kDenAndMineDweller = 140, kRainWalker = 150, kNestBird = 160, kSeaShoal = 180, kMineDweller = 200,
              kSeaFloor = 230, kMineSwarm = 270, kHolidayCreature = 290, kForestCommon = 300, kForestRare = 310,
              kForestCompanion = 340, kForestElder = 350;
/// Ground types with a creature rule of their own: the deep-water bed, the underground forest's moss.
constexpr int kDeepBed = 2, kForestMoss = 38;
/// A mine chunk this near the entrance (tiles) stays empty, so the way in is quiet.
constexpr float kQuietNearEntrance = 30;

bool raining() { return RealWorldTimeLight::time && RealWorldTimeLight::time->rainOn(); }
// True once in n draws, whichever `hit` is named, as long as it lies from 0 to n - 1. So
// chance(1500, 2) is one in 1500, not two in 1500.
bool chance(int n, int hit) { return Random::range(0, n) == hit; }

bool holidayTime() {
    const RealWorldEventChecker* events = RealWorldEventChecker::check;
    return events && events->getCurrentEvent() == RealWorldEventChecker::TimedEvent::Chrissy;
}

/// One draw of a group: a member joins when R(n) comes up `hit`.
struct Draw {
    int n, hit;
};
/// The three draws of a small group, and the longer run a mine swarm grows by.
constexpr Draw kGroupDraws[] = {{2, 1}, {5, 3}, {9, 7}};
// The draws are independent, so a swarm grows by about one creature on average (1/2 + 1/5 + 1/9 +
// 1/13 + 1/20 + 1/28 is roughly 0.97), and by all six only very rarely.
constexpr Draw kSwarmDraws[] = {{2, 1}, {5, 3}, {9, 7}, {13, 7}, {20, 7}, {28, 7}};

/// Adds one creature of `kind` for each draw that comes up, in order, so the group may be empty.
template <std::size_t N> void addByDraws(AnimalChunk& chunk, int kind, int x, int y, const Draw (&draws)[N]) {
    // A missed draw does not end the group: every entry is rolled, so the number of random draws
    // stays the same whatever comes up.
    for (const Draw& d : draws)
        if (chance(d.n, d.hit)) chunk.addAnimalToChunk(kind, x, y);
}

/// The bug group of the mine floors.
void bugGroup(AnimalChunk& chunk, int x, int y) { addByDraws(chunk, kBug, x, y, kGroupDraws); }

/// Visits every tile of a chunk that lies on the map, row by row, with its height; `emptyOnly` keeps
/// to tiles with nothing standing on them. The draws of a chunk follow this order.
template <class Visit> void eachTileOf(int chunkX, int chunkY, bool emptyOnly, Visit&& visit) {
    const WorldManager& world = *WorldManager::instance();
    const int size = WorldManager::chunkSize;
    // chunkX and chunkY are the tile coordinates of the chunk's first corner, not its index among
    // the chunks.
    for (int y = chunkY; y < chunkY + size; ++y)
        for (int x = chunkX; x < chunkX + size; ++x) {
            // The bounds test stands first so that the maps are not read outside their range. A
            // tile object of -1 means that nothing stands there.
            if (!WorldManager::isPositionOnMap(x, y) || (emptyOnly && world.onTileMap(x, y) != -1)) continue;
            visit(x, y, world.heightMap(x, y));
        }
}

/// What the first pass over an island chunk finds: dens and bait boxes.
struct ChunkMarks {
    bool dingoDen = false, bunyipDen = false;
    std::vector<std::pair<ivec2, int>> baitBoxes;
};

} // namespace

// A creature may stand where the navigation area counts a tile as walkable.
bool AnimalManager::checkIfTileIsWalkable(int x, int y) { return NetworkNavMesh::IsTileWalkable(x, y); }

// The bounds test must come before the map reads below it. Only the island's tile rules ask this;
// the mine and the visiting island choose their tiles through eachTileOf.
bool AnimalManager::canSpawnOnTile(int x, int y) const {
    const WorldManager& world = *WorldManager::instance();
    if (!WorldManager::isPositionOnMap(x, y)) return false;
    if (world.fencedOffMap(x, y) >= 1) return false;
    if (WishManager::IsWishActive(kSpotlessWish)) {
        const int ground = world.tileTypeMap(x, y);
        // The ground id is checked before it indexes tileTypes. While the wish holds, paths and
        // mown grass take no creatures.
        if (world.validGroundId(ground) && (world.tileTypes[ground].isPath || world.tileTypes[ground].isMowedGrass))
            return false;
    }
    return checkIfTileIsWalkable(x, y);
}

// Gives the record code a bait box draws, or -1 for any other object; populateChunk relies on the
// sign to tell the two apart. Empty tiles leave at once, before any box id is looked up.
int AnimalManager::baitBoxCreature(int tileObject) const {
    if (tileObject < 0) return -1;
    if (tileObject == ObjectTables::objectId(crocoBerleyBox)) return kStillWaterHunter;
    if (tileObject == ObjectTables::objectId(devilBerleyBox)) return kDenAndMineDweller;
    if (tileObject == ObjectTables::objectId(sharkBerleyBox)) return kShark;
    return -1;
}

// Works in two passes because a den wall may stand on a later tile than the one being filled: the
// whole chunk is searched for walls and boxes before the first creature is drawn. Bait boxes come
// last and add to what the tiles brought.
void AnimalManager::populateChunk(AnimalChunk& chunk, int chunkX, int chunkY) {
    const bool bountiful = WishManager::IsWishActive(kBountifulWish);
    // Ranges from 1 to 3. It is compared inclusively with a draw of 0 to 99, so over the deep bed
    // a level of 1 gives fish on 2 tiles in 100, and 3 gives them on 4 in 100.
    const int fishLevel = (bountiful ? 2 : 1) + (raining() ? 1 : 0);
    const WorldManager& world = *WorldManager::instance();
    const int bugLevel = (bountiful ? 1 : 0) + (world.month == 4 ? 1 : 0);
    const int size = WorldManager::chunkSize;
    const GenerateMap* generator = GenerateMap::instance();
    // Only the first object of the den wall list counts as a wall. The fallback is not -1, because
    // that marks an empty tile and bare ground in a den biome would then pass for a wall.
    const int denWall = generator && !generator->denWallObjects.objectsInBiom.empty()
                            ? generator->denWallObjects.objectsInBiom.front()
                            : -2;
    ChunkMarks marks;
    for (int y = chunkY; y < chunkY + size; ++y)
        for (int x = chunkX; x < chunkX + size; ++x) {
            if (!WorldManager::isPositionOnMap(x, y)) continue;
            const int object = world.onTileMap(x, y);
            const int biome = generator ? generator->checkBiomType(x, y) : -1;
            if (object == denWall && biome == GenerateMap::DingoDen) marks.dingoDen = true;
            if (object == denWall && biome == GenerateMap::BunyipDen) marks.bunyipDen = true;
            // Boxes are noted whether or not their tile could hold a creature, since
            // canSpawnOnTile is asked only in the second pass.
            if (const int code = baitBoxCreature(object); code >= 0) marks.baitBoxes.push_back({ivec2(x, y), code});
        }
    for (int y = chunkY; y < chunkY + size; ++y)
        for (int x = chunkX; x < chunkX + size; ++x)
            populateTile(chunk, x, y, fishLevel, bugLevel, marks.dingoDen, marks.bunyipDen);
    for (const auto& [box, code] : marks.baitBoxes) drawToBaitBox(chunk, box, code);
}

// The rules after the water test are not exclusive: one tile may get a creature from its biome
// table, a herd and a bug in the same fill. Their order also fixes the order of the random draws.
void AnimalManager::populateTile(AnimalChunk& chunk, int x, int y, int fishLevel, int bugLevel, bool dingoDen,
                                 bool bunyipDen) {
    if (!canSpawnOnTile(x, y)) return;
    const WorldManager& world = *WorldManager::instance();
    const int height = world.heightMap(x, y);
    const GenerateMap* generator = GenerateMap::instance();
    const int biome = generator ? generator->checkBiomType(x, y) : -1;
    // Deep water has its own rules and ends here. Water at height 0 or above goes on to the biome
    // rules like land.
    if (world.waterMap(x, y) && height < 0) {
        populateDeepWater(chunk, x, y, fishLevel, biome);
        return;
    }
    const AnimalBiomeTable* table = nullptr;
    bool holidayRule = true;
    switch (biome) {
    case GenerateMap::Tropical:
        table = &tropicalAnimals;
        // The warm and billabong biomes have a table but no holiday creature, so the flag is
        // cleared by hand in their cases.
        holidayRule = false;
        break;
    case GenerateMap::BillabongWater:
    case GenerateMap::BillabongBank:
        table = &billabongAnimals;
        holidayRule = false;
        break;
    case GenerateMap::Bushland:
        table = &bushlandAnimals;
        break;
    case GenerateMap::Desert:
        table = &desertAnimals;
        break;
    case GenerateMap::PineForest:
    case GenerateMap::RockyIsland:
        table = &pineForestAnimals;
        break;
    case GenerateMap::Plains:
        table = &plainsAnimals;
        break;
    // Also taken when there is no generator and the biome is -1: no table and no holiday draw.
    default:
        holidayRule = false;
        break;
    }
    if (table) chunk.addAnimalToChunk(table->getBiomeAnimal(), x, y);
    if (holidayRule) checkForWhiteBoomer(chunk, x, y);
    if (biome == GenerateMap::Bushland && chance(2000, 2)) {
        // The bushland herd keeps together: one, and up to three more beside it.
        chunk.addAnimalToChunk(kHerd, x, y);
        if (chance(2, 1)) chunk.addAnimalToChunk(kHerd, x, y);
        if (chance(5, 3)) chunk.addAnimalToChunk(kHerd, x, y);
        if (chance(9, 7)) chunk.addAnimalToChunk(kHerd, x, y);
    }
    // A refill meets the same nest again. addNestToList ignores a tile it already knows, while the
    // bird is added on each fill.
    if (biome == GenerateMap::CassowaryNest && generator &&
        world.onTileMap(x, y) == generator->cassowaryNestObjects.getBiomObject(nullptr)) {
        addNestToList(x, y);
        chunk.addAnimalToChunk(kNestBird, x, y);
    }
    // The den needs its wall somewhere in this chunk, and the rule stops once one such creature is
    // counted. The draw comes last, so it is spent only on tiles that pass the other tests.
    if (biome == GenerateMap::BunyipDen && bunyipDen && chunk.checkAmountAlreadyInChunk(kDenAndMineDweller) == 0 &&
        chance(10, 2))
        chunk.addAnimalToChunk(kDenAndMineDweller, x, y);
    // Works like the rule above, but lets a second creature in: it stops when the count reaches
    // two.
    if (biome == GenerateMap::DingoDen && dingoDen && chunk.checkAmountAlreadyInChunk(kDenDweller * 10) <= 1 &&
        chance(15, 2))
        chunk.addAnimalToChunk(denDwellerCode(), x, y);
    if (biome >= 0 && height > 0) {
        // The comparison is inclusive, so level 0 still gives a bug on 1 tile in 500 and level 2
        // on 3 in 500. The rain walker is rolled only where no bug came.
        if (Random::range(0, 500) <= bugLevel)
            chunk.addAnimalToChunk(kBug, x, y);
        else if (raining() && chance(1500, 1))
            chunk.addAnimalToChunk(kRainWalker, x, y);
    }
}

// One draw, f, decides the fish on both kinds of bed. The deep bed returns early, so the shark and
// shoal rules below apply to other water only.
void AnimalManager::populateDeepWater(AnimalChunk& chunk, int x, int y, int fishLevel, int biome) {
    const WorldManager& world = *WorldManager::instance();
    const int f = Random::range(0, 100);
    if (world.tileTypeMap(x, y) == kDeepBed) {
        if (f <= fishLevel) chunk.addAnimalToChunk(kFish, x, y);
        if (Random::range(0, 250) <= 1) chunk.addAnimalToChunk(kSeaFloor, x, y);
        const bool still = biome == GenerateMap::BillabongWater;
        // Exactly one of the four draws is made. A croc day raises still water from 1 in 300 to 1
        // in 50, and other deep water from 1 in 1500 to 1 in 100.
        const bool hunter =
            crocDay ? (still ? chance(50, 25) : chance(100, 50)) : (still ? chance(300, 100) : chance(1500, 100));
        if (hunter) chunk.addAnimalToChunk(kStillWaterHunter, x, y);
        return;
    }
    // Integer division: levels 1, 2 and 3 become 0, 1 and 1, which gives fish on 1, 2 and 2 tiles
    // in 100.
    if (f <= fishLevel / 2) chunk.addAnimalToChunk(kFish, x, y);
    if (chance(5000, 1)) chunk.addAnimalToChunk(kShark, x, y);
    if (Random::range(0, 600) < 2) chunk.addAnimalToChunk(kSeaFloor, x, y);
    if (chance(260, 1)) {
        chunk.addAnimalToChunk(kSeaShoal, x, y);
        if (chance(2, 1)) chunk.addAnimalToChunk(kSeaShoal, x, y);
        if (chance(4, 3)) chunk.addAnimalToChunk(kSeaShoal, x, y);
    }
}

int AnimalManager::denDwellerCode() const {
    // Variations 3 to 6 are rare finds, and 7 shows only while fortune smiles.
    const bool fortuitous = WishManager::IsWishActive(kFortuitousWish);
    // The wish adds a second try to the first, which lifts the odds from 1 in 3000 to about 1 in
    // 857.
    const bool rare = chance(3000, 6) || (fortuitous && chance(1200, 6));
    // The upper bound is exclusive, so the codes run from 63 to 66, or to 67 with the wish.
    if (rare) return kDenDweller * 10 + Random::range(3, fortuitous ? 8 : 7);
    const Object* source = templateOf(kDenDweller);
    const AnimalAI* kind = source ? source->get<AnimalAI>() : nullptr;
    // An ordinary find leaves the variation to the kind's own draw. Without a template the code is
    // plain 60.
    return kDenDweller * 10 + (kind ? kind->getRandomVariationNo() : 0);
}

void AnimalManager::checkForWhiteBoomer(AnimalChunk& chunk, int x, int y) {
    if (holidayTime() && chance(5500, 100)) chunk.addAnimalToChunk(kHolidayCreature, x, y);
}

void AnimalManager::drawToBaitBox(AnimalChunk& chunk, ivec2 box, int code) {
    // Two or three creatures, as the upper bound is exclusive.
    int left = Random::range(2, 4);
    // The box is eaten up by what it drew.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcClearOnTileObjectNoDrop(box.x, box.y);
    // Sweeps the 11 by 11 square again until all are placed, so a sweep with too few hits does not
    // cut the number short. At 1 in 5 per tile, they mostly land in the first rows swept. The box
    // must lie on the map, or a square wholly outside it would never end the loop.
    while (left > 0)
        for (int y = box.y - 5; y <= box.y + 5 && left > 0; ++y)
            for (int x = box.x - 5; x <= box.x + 5 && left > 0; ++x)
                if (chance(5, 3) && WorldManager::isPositionOnMap(x, y)) {
                    chunk.addAnimalToChunk(code, x, y);
                    --left;
                }
}

// --- The mine

void AnimalManager::populateMineChunk(AnimalChunk& chunk, int chunkX, int chunkY) {
    const GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
    // Without a generator the entrance is put at (-1000, -1000), too far from any chunk on the map
    // to keep it quiet.
    const vec2 entrance = mine ? mine->entrancePosition : vec2(-1000);
    const float dx = entrance.x - static_cast<float>(chunkX), dy = entrance.y - static_cast<float>(chunkY);
    // Measured from the chunk's corner, limit included: offsets of 18 and 24 tiles make exactly
    // 30, and that chunk stays empty.
    if (std::sqrt(dx * dx + dy * dy) <= kQuietNearEntrance) return;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // Level 1 is the forest floor. Any other level, or no clock, gets the normal floor.
    if (clock && clock->mineLevel.get() == 1)
        populateChunkForestUnderground(chunk, chunkX, chunkY);
    else
        populateChunkNormalUnderground(chunk, chunkX, chunkY);
}

void AnimalManager::populateChunkNormalUnderground(AnimalChunk& chunk, int chunkX, int chunkY) {
    eachTileOf(chunkX, chunkY, true, [&](int x, int y, int height) {
        // The one rule here without a height test, so this kind can appear at any height.
        if (chance(1500, 2)) chunk.addAnimalToChunk(kMineDweller, x, y);
        if (height > 0 && chance(1600, 2)) chunk.addAnimalToChunk(kDenAndMineDweller, x, y);
        // bugGroup may add nothing: all three draws miss in about 36 cases out of 100, so bugs
        // turn up on roughly 1 tile in 310.
        if (height > 0 && chance(200, 2)) bugGroup(chunk, x, y);
        if (height < 0 && chance(600, 1)) chunk.addAnimalToChunk(kFish, x, y);
        // The draw is made before the height test, so it is spent on every empty tile. Swapping
        // the two would shift all the draws that follow.
        if (chance(800, 2) && height > 0) {
            // A swarm: two at once, and up to six more.
            chunk.addAnimalToChunk(kMineSwarm, x, y);
            chunk.addAnimalToChunk(kMineSwarm, x, y);
            addByDraws(chunk, kMineSwarm, x, y, kSwarmDraws);
        }
    });
}

void AnimalManager::populateChunkForestUnderground(AnimalChunk& chunk, int chunkX, int chunkY) {
    const WorldManager& world = *WorldManager::instance();
    // Each rule below wants a height above or below 0, so a tile at exactly 0 stays empty on this
    // floor.
    eachTileOf(chunkX, chunkY, true, [&](int x, int y, int height) {
        if (height > 0 && chance(400, 2)) chunk.addAnimalToChunk(kForestCommon, x, y);
        if (height > 0 && chance(1000, 2)) chunk.addAnimalToChunk(kForestRare, x, y);
        if (height > 0 && chance(200, 2)) bugGroup(chunk, x, y);
        if (height < 0 && chance(600, 1)) chunk.addAnimalToChunk(kFish, x, y);
        // Moss is tested before the draw, so only raised moss tiles roll for the elder. It comes
        // on 1 in 50 of them, with up to three companions.
        if (world.tileTypeMap(x, y) == kForestMoss && height > 0 && chance(50, 2)) {
            chunk.addAnimalToChunk(kForestElder, x, y);
            addByDraws(chunk, kForestCompanion, x, y, kGroupDraws);
        }
    });
}

// --- The visiting island

void AnimalManager::populateChunkOffIsland(AnimalChunk& chunk, int chunkX, int chunkY) {
    const WorldManager& world = *WorldManager::instance();
    // Unlike in the mine, tiles with something standing on them count too.
    eachTileOf(chunkX, chunkY, false, [&](int x, int y, int height) {
        if (world.waterMap(x, y) && height < 0 && chance(100, 1)) {
            chunk.addAnimalToChunk(kFish, x, y);
            // Comes only along with a fish, so on about 1 deep tile in 200.
            if (chance(2, 1)) chunk.addAnimalToChunk(kSeaFloor, x, y);
        }
        if (height > 0 && chance(100, 1)) chunk.addAnimalToChunk(kBug, x, y);
    });
}

} // namespace fm
