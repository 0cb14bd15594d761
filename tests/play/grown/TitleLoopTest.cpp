// A grown town saved, then title, game, title twenty times over in one process by real input, each
// game its slot loaded from the title's list. Nothing the games made outlives them: from the fourth
// return to the title on, the process's resident memory and heap stay within a small bound, and the
// title's live objects, physics bodies, behaviours and threads come back to what they were.
#include "../saves/SaveStage.h"
#include "../week/WeekStage.h"

#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/assets/Assets.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Image.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "player/CharMovement.h"
#include "presentation/photos/PhotoFiles.h"
#include "presentation/photos/PhotoManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/IslandSpots.h"
#include "town/houses/HouseManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleSave.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace fm::test {
namespace {

/// What the process holds while the title shows.
struct Holding {
    long residentMb = 0, heapMb = 0;
    std::size_t objects = 0, behaviours = 0;
    int threads = 0;
    /// What only a game makes: spawned network objects, players, residents, creatures, farm animals,
    /// vehicles and physics bodies, as "a b c d e f g".
    std::string gameThings;
};

std::size_t objectsUnder(const Object& o) {
    std::size_t n = 1;
    for (int i = 0; i < o.childCount(); ++i)
        if (const Object* child = o.child(i)) n += objectsUnder(*child);
    return n;
}

int entriesIn(const char* folder) {
    int n = 0;
    if (DIR* dir = opendir(folder)) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++n;
        closedir(dir);
    }
    return n;
}

template <class T> std::size_t live() { return Scene::current().findObjectsOfType<T>(true).size(); }

Holding holdingNow() {
    Holding h;
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    h.residentMb = resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
    h.heapMb = static_cast<long>(mallinfo2().uordblks / (1024 * 1024));
    for (const Object* root : Scene::current().roots()) h.objects += objectsUnder(*root);
    h.behaviours = Scene::current().behaviours().size();
    h.threads = entriesIn("/proc/self/task");
    const PhysicsWorld* physics = PhysicsWorld::find();
    h.gameThings =
        fmt::format("{} {} {} {} {} {} {}", live<NetworkIdentity>(), live<CharMovement>(), live<NPCAI>(),
                    live<AnimalAI>(), live<FarmAnimal>(), live<Vehicle>(), physics ? physics->bodies().size() : 0);
    return h;
}

/// Level, dry, empty land of `size` by `size` tiles from its corner, clear of every corner in `taken`.
bool roomFor(ivec2 corner, int size, const std::vector<ivec2>& taken) {
    const WorldManager& w = *WorldManager::instance();
    if (!WorldManager::isPositionOnMap(corner.x, corner.y)) return false;
    const int h = w.heightMap(corner.x, corner.y);
    for (int dy = -1; dy <= size; ++dy)
        for (int dx = -1; dx <= size; ++dx) {
            const ivec2 t = corner + ivec2(dx, dy);
            if (!WorldManager::isPositionOnMap(t.x, t.y) || h < 1 || w.heightMap(t.x, t.y) != h ||
                w.waterMap(t.x, t.y) || w.onTileMap(t.x, t.y) != -1)
                return false;
        }
    return std::none_of(taken.begin(), taken.end(), [&](ivec2 t) {
        return std::abs(t.x - corner.x) < size + 3 && std::abs(t.y - corner.y) < size + 3;
    });
}

/// The host's island grown into a town: residents moved in, houses raised for three of them, farm
/// animals, vehicles and photos in the album. What was made, as "residents houses animals vehicles photos".
std::string growTown(Game& game) {
    WorldManager& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    int residents = 0, houses = 0, animals = 0, vehicles = 0;
    NPCManager& roster = *NPCManager::manage;
    for (int npc = 1; npc < static_cast<int>(roster.npcStatus.size()) && residents < 6; ++npc, ++residents)
        roster.moveInNPC(npc);
    std::vector<ivec2> taken;
    for (const char* key : {"residentHouse1", "residentHouse2", "residentHouse3"}) {
        const TileObjectSettings* house = w.settingsOf(ObjectTables::objectId(key));
        const auto at = nearestWhere(
            dock, 80, [&](ivec2 t) { return roomFor(t, 3, taken); }, 6);
        if (!house || !at) continue;
        house->placeMultiTiledObject(at->x, at->y, 1);
        HouseManager::manage->getHouseInfo(at->x, at->y);
        HouseManager::manage->getHouseExterior(at->x, at->y);
        w.refreshTileObjectsOnChunksInUse(at->x, at->y, false);
        taken.push_back(*at);
        ++houses;
    }
    const auto ground = [&](ivec2 t) {
        return vec3(2.0f * t.x, static_cast<float>(w.heightMap(t.x, t.y)), 2.0f * t.y);
    };
    constexpr int kChick = 9, kHen = 10, kCow = 12;
    for (const int kind : {kHen, kChick, kCow})
        if (const auto at = nearestWhere(
                dock, 80, [&](ivec2 t) { return roomFor(t, 1, taken); }, 4)) {
            FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(kind, -1, "Pip" + std::to_string(kind),
                                                                     ground(*at));
            taken.push_back(*at);
            ++animals;
        }
    for (const int kind : {0, 1})
        if (const auto at = nearestWhere(
                dock, 80, [&](ivec2 t) { return roomFor(t, 2, taken); }, 4)) {
            VehicleSavable entry;
            entry.vehicleId = kind;
            const vec3 p = ground(*at) + vec3(0, 0.2f, 0);
            entry.position = {p.x, p.y, p.z};
            if (entry.spawn()) ++vehicles;
            taken.push_back(*at);
        }
    PhotoManager& photos = *PhotoManager::manage;
    for (int i = 0; i < 4; ++i) {
        Image picture(320, 256);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.set(x, y, {static_cast<std::uint8_t>(x + i * 40), static_cast<std::uint8_t>(y), 90, 255});
        const std::string name = "1.1.1.1.1" + std::to_string(i) + ".0";
        files::writeBytes(photofiles::folder(PhotoManager::slotFolder()) + "/" + name + ".png", encodeJpeg(picture));
        photos.addToAlbum(PhotoDetails(name, {}, vec3(0)));
    }
    game.step(120);
    return fmt::format("{} {} {} {} {}", residents, houses, animals, vehicles, photos.savedPhotos.size());
}

TEST(Grown, TitleGameTitleTwentyTimesWithAGrownTownLeavesNothingBehind) {
    FaultWatch faults;
    Game game;
    const Frame frame = [&] { game.step(); };
    ASSERT_TRUE(startNewIsland(game, "Rook"));
    EXPECT_EQ(growTown(game), "6 3 3 2 4") << "residents, houses, animals, vehicles and photos";
    ASSERT_EQ(throughJournalOptions(frame, {"SaveGame"}), "");
    ASSERT_EQ(leaveForTitle(frame), "");
    Holding reference;
    std::vector<Holding> later;
    std::string inGame;
    for (int round = 1; round <= 20; ++round) {
        ASSERT_TRUE(loadFromTitle(game, 0)) << "round " << round;
        game.stepUnseen(240);
        if (round == 1) inGame = holdingNow().gameThings;
        ASSERT_EQ(leaveForTitle(frame), "") << "round " << round;
        game.stepUnseen(120);
        if (round == 3) {
            // What the loading worker prepares once for the whole run is in before the reference.
            Assets::settle(60000);
            game.stepUnseen(2);
            reference = holdingNow();
        } else if (round > 3) {
            // A worker the game handed a last job to (the save's commit, a navigation tile) ends by itself.
            for (int f = 0; f < 600 && holdingNow().threads > reference.threads; ++f) game.stepUnseen(1);
            later.push_back(holdingNow());
        }
    }
    EXPECT_NE(inGame, reference.gameThings) << "the loaded town's things are counted: " << inGame;
    std::vector<std::size_t> earlyObjects, lateObjects, earlyBehaviours, lateBehaviours;
    for (std::size_t i = 0; i < later.size(); ++i) {
        const Holding& h = later[i];
        SCOPED_TRACE("round " + std::to_string(i + 4));
        EXPECT_LT(h.residentMb - reference.residentMb, 48) << "resident memory stays level";
        EXPECT_LT(h.heapMb - reference.heapMb, 24) << "the heap stays level";
        EXPECT_LE(h.threads, reference.threads) << "no thread is left running";
        EXPECT_EQ(h.gameThings, reference.gameThings) << "nothing of the game outlives it";
        const bool early = i < later.size() / 2;
        (early ? earlyObjects : lateObjects).push_back(h.objects);
        (early ? earlyBehaviours : lateBehaviours).push_back(h.behaviours);
    }
    // The title's own island shows more or fewer things by its seed and where its camera drifts, so one
    // round's count can stand a third above another's; a leak lifts the run of later rounds, so their
    // middle count is held to the earlier rounds' middle one.
    const auto middle = [](std::vector<std::size_t> counts) {
        std::sort(counts.begin(), counts.end());
        return counts[counts.size() / 2];
    };
    EXPECT_LE(middle(lateObjects), middle(earlyObjects) * 11 / 10) << "the title's objects come back as they were";
    EXPECT_LE(middle(lateBehaviours), middle(earlyBehaviours) * 11 / 10)
        << "the title's behaviours come back as they were";
}

} // namespace
} // namespace fm::test
