// Title, game, title, twenty times over in one process, by real input: a new island from the creator
// or the first slot from the load list, a little play, then back to the title through the journal.
// Nothing builds up: the process's resident memory, its open files and the title's behaviours stay
// level from the third round on, and no round reports a fault.
#include "../saves/SaveStage.h"
#include "WeekStage.h"

#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "support/Game.h"

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <unistd.h>

namespace fm::test {
namespace {

long residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

int openFiles() {
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}

TEST(Week, TitleGameTitleTwentyTimesLeavesNothingBehind) {
    FaultWatch faults;
    Game game;
    const Frame frame = [&] { game.step(); };
    long memoryAtThird = 0;
    int filesAtThird = 0;
    // The title's island shows more or fewer objects by its seed and where its camera drifts, so the
    // rounds' counts wander; a leak would lift the later ones above every early one.
    std::size_t mostEarly = 0, mostLate = 0;
    for (int round = 1; round <= 20; ++round) {
        const bool fresh = round % 2 == 1;
        ASSERT_TRUE(fresh ? startNewIsland(game, "Rook") : loadFromTitle(game, 0)) << "round " << round;
        game.stepUnseen(240);
        ASSERT_EQ(leaveForTitle(frame), "") << "round " << round;
        game.stepUnseen(120);
        if (round == 3) {
            // What the loading worker still prepares ahead (sounds rendered once for the whole run) is
            // in before the reference is taken; only what later rounds add counts.
            Assets::settle(60000);
            memoryAtThird = residentMegabytes();
            filesAtThird = openFiles();
        }
        std::size_t& most = round <= 10 ? mostEarly : mostLate;
        most = std::max(most, Scene::current().behaviours().size());
    }
    EXPECT_LT(residentMegabytes() - memoryAtThird, 64) << "resident memory stays level";
    EXPECT_LE(openFiles(), filesAtThird + 2) << "no file or socket is left open";
    EXPECT_LE(mostLate, mostEarly * 11 / 10) << "the title comes back as it was";
}

} // namespace
} // namespace fm::test
