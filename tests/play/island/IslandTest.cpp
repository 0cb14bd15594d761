/*
 * Generates islands from fixed seeds and checks that a seed gives the same layers by either route
 * and in another process, and that the landmarks stand where they should. generateIsland is the
 * direct route, generateThroughRoutine the one spread over frames, and layerChecksum makes their
 * results comparable. The first test is the child half of the second, which starts it with two
 * environment variables and reads its checksum from a file. The tests share one set of managers,
 * so each generates its own island before it looks at the grids.
 */
#include "IslandFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/math/Random.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fm::test {
namespace {

// The folder for pictures and the child's checksum; made here, since on a fresh build no screenshot has
// made it yet and the child process could not write its checksum.
std::string shotsFolder() {
    const std::string folder = std::string(FENMOOR_SOURCE_DIR) + "/build/shots/";
    // A folder that already exists is no error. The path keeps its final slash because callers
    // append a bare file name.
    std::filesystem::create_directories(folder);
    return folder;
}

// Runs the game's own routine, frame by frame, while other code keeps drawing from and reseeding the
// global generator between the frames, as looks and stalls do.
std::uint64_t generateThroughRoutine(std::int32_t seed) {
    ensureIslandManagers();
    auto* generator = GenerateMap::instance();
    generator->startRoutine(generator->generateNewMap(seed));
    // Counting from 1, the total of 21 means 20 passes through the loop. If the routine had not
    // raised its generating flag by now, the loop would be skipped and the count would stay 1.
    int frames = 1;
    while (generator->generating) {
        // A different seed each frame: a routine relying on the global generator's state surviving
        // between frames would build other layers than the direct run.
        Random::seed(frames * 7919);
        for (int i = 0; i < 50; ++i) Random::range(0, 1000);
        Engine::frame(1.0f / 60);
        ++frames;
    }
    // EXPECT, since an ASSERT macro cannot be used in a function that returns a value.
    EXPECT_EQ(frames, 21) << "a run spans 21 frames";
    return layerChecksum();
}

TEST(Island, ChildProcessWritesItsChecksum) {
    const char* out = std::getenv("FENMOOR_ISLAND_CHILD_OUT");
    if (!out) GTEST_SKIP() << "runs only as the second process of the two-process scenario";
    // Only the output variable is tested above, so whoever sets it must set the seed as well.
    std::ofstream(out) << generateThroughRoutine(std::atoi(std::getenv("FENMOOR_ISLAND_CHILD_SEED")));
}

TEST(Island, TwoProcessesBuildTheSameLayersFromOneSeed) {
    FaultWatch faults;
    constexpr std::int32_t seed = -31337;
    const std::string out = shotsFolder() + "child_checksum.txt";
    // Removes an earlier run's result, which could otherwise pass for the child's answer.
    std::remove(out.c_str());
    // The path uses this process's own id because /proc/self would name whichever process resolves
    // it. The variables apply to this command alone, so the child test still skips itself in the
    // parent.
    const std::string command =
        "FENMOOR_ISLAND_CHILD_OUT=" + out + " FENMOOR_ISLAND_CHILD_SEED=" + std::to_string(seed) + " /proc/" +
        std::to_string(getpid()) + "/exe --gtest_filter=Island.ChildProcessWritesItsChecksum > /dev/null";
    // A failed expectation in the child, such as its frame count, gives a nonzero exit and stops
    // the test here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    generateIsland(seed);
    const std::uint64_t here = layerChecksum();
    // Stays 0 if the file cannot be opened, so a missing answer does not look like a match.
    std::uint64_t there = 0;
    std::ifstream(out) >> there;
    EXPECT_EQ(here, there);
    // The comparison above crosses both process and route; this one changes the route alone, which
    // helps tell the two causes apart.
    EXPECT_EQ(generateThroughRoutine(seed), here) << "the routine and the direct run must agree";
    const auto& world = *WorldManager::instance();
    for (int cx = 0; cx < WorldManager::chunksPerSide; cx += 7)
        for (int cy = 0; cy < WorldManager::chunksPerSide; cy += 7) ASSERT_FALSE(world.chunkChangedMap(cx, cy));
}

TEST(Island, LayersOfPinnedSeedsNeverChange) {
    // A saved world keeps only its seed: if one of these moves, every existing world changes. Last moved
    // on purpose when tiles whose object keeps no status stopped holding stale growth stages (the status
    // layer only; what stands where is unchanged).
    FaultWatch faults;
    struct Case {
        std::int32_t seed;
        std::uint64_t checksum;
    };
    const Case cases[] = {
        {0, 16831226092192290571ull}, {12345, 8991841100305269233ull}, {-40000, 17534029996116905953ull}};
    for (const auto& c : cases) {
        // The seeds run one after another on the same grids, so anything left over from the
        // previous island would show up in the sum.
        generateIsland(c.seed);
        EXPECT_EQ(layerChecksum(), c.checksum) << "seed " << c.seed;
    }
}

TEST(Island, TwentySeedsAllHaveADockFourBeaconsAndLand) {
    FaultWatch faults;
    // Runs from -40000 to 36000, which makes twenty seeds; 40000 itself is left out.
    for (std::int32_t seed = -40000; seed < 40000; seed += 4000) {
        generateIsland(seed);
        const auto& world = *WorldManager::instance();
        const auto& marks = GenerateMap::instance()->landmarks;
        SCOPED_TRACE("seed " + std::to_string(seed));
        // ASSERT, so that the grids below are not read at a position off the map.
        ASSERT_TRUE(world.isPositionOnMap(marks.startingDockPosition.x, marks.startingDockPosition.y));
        EXPECT_EQ(world.onTileMap(marks.startingDockPosition.x, marks.startingDockPosition.y), 215);
        EXPECT_EQ(world.rotationMap(marks.startingDockPosition.x, marks.startingDockPosition.y), 2);
        EXPECT_LT(world.heightMap(marks.startingDockPosition.x + 1, marks.startingDockPosition.y), 1)
            << "the dock stands on the coast, with the sea to its east";
        // The order matters: the loop expects object 288 for north, 289 for east, 290 for south
        // and 291 for west.
        const ivec2 towers[] = {marks.northTowerPos, marks.eastTowerPos, marks.southTowerPos, marks.westTowerPos};
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(world.isPositionOnMap(towers[i].x, towers[i].y));
            EXPECT_EQ(world.onTileMap(towers[i].x, towers[i].y), 288 + i);
            EXPECT_EQ(world.onTileStatusMap(towers[i].x, towers[i].y), 1);
            EXPECT_GE(world.heightMap(towers[i].x, towers[i].y), 1);
        }
        int fences = 0;
        // Looks at seven tiles west of the dock in two rows, one below its y and four above; a
        // single connecting piece among the fourteen is enough.
        for (int dx = 1; dx <= 7; ++dx)
            for (const int y : {marks.startingDockPosition.y - 1, marks.startingDockPosition.y + 4}) {
                const auto* rules = world.settingsOf(world.onTileMap(marks.startingDockPosition.x - dx, y));
                fences += rules && !rules->connect.piece.empty();
            }
        EXPECT_GT(fences, 0) << "the landing by the dock is framed by fences";
        // Every fourth tile each way gives 250 x 250 = 62500 samples on a map of 1000, so more
        // than 6250 must be land.
        int land = 0;
        for (int x = 0; x < WorldManager::mapSize; x += 4)
            for (int y = 0; y < WorldManager::mapSize; y += 4)
                land += !world.waterMap(x, y) && world.heightMap(x, y) >= 1;
        EXPECT_GT(land, 62500 / 10) << "a tenth of the map at least is dry land";
        const ivec2 spawn = WorldManager::tileOf(world.spawnPos);
        EXPECT_TRUE(world.isPositionOnMap(spawn.x, spawn.y));
    }
}

TEST(Island, OverviewPictureOfTheMap) {
    FaultWatch faults;
    generateIsland(2026);
    writeOverviewPng(shotsFolder() + "island_overview.png");
    writeBiomePng(shotsFolder() + "island_biomes.png");
    // Only the overview's existence is checked; what the pictures show is left to the eye.
    std::ifstream png(shotsFolder() + "island_overview.png", std::ios::binary);
    EXPECT_TRUE(png.good());
}

} // namespace
} // namespace fm::test
