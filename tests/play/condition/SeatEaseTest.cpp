// Sitting down eases the body onto the seat instead of snapping it there: each physics step closes
// eight steps' worth of the way that is left and turns the body toward the way the chair faces. Once
// the night's change begins the seat lets go of the body. The trace and three pictures go to
// build/shots/.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"
#include "engine/core/SourceDir.h"

#include "engine/math/Maths.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace fm::test {
namespace {

TEST(SeatEase, TheBodyEasesOntoTheChairAndTurnsToItsFacing) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    Game& game = stage.game();
    const Frame frame = [&] { game.stepUnseen(); };
    CharMovement& player = stage.player();
    CharPickUp& seat = *player.get<CharPickUp>();
    WorldManager& w = *WorldManager::instance();

    // A chair turned half round, its back to -z, east of where the player will stand facing +x: the
    // sitter turns to face +z.
    const int chair = ObjectTables::objectId("pineChairPlaced");
    ASSERT_GE(chair, 0);
    const ivec2 tile = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(tile, ivec2(-1));
    w.onTileMap(tile.x, tile.y) = chair;
    w.rotationMap(tile.x, tile.y) = 3;
    w.onTileStatusMap(tile.x, tile.y) = 0;
    w.onTileChunkHasChanged(tile.x, tile.y);
    w.refreshAllChunksInUse(tile.x, tile.y);
    ASSERT_TRUE(standWestOf(frame, player, tile));
    game.stepUnseen(20);

    game.hold("<Keyboard>/f", true);
    const bool sat = game.waitForUnseen([&] { return seat.sitting; }, 60);
    game.hold("<Keyboard>/f", false);
    ASSERT_TRUE(sat) << "Interact sits down";
    const vec3 target = seat.sittingPosition;
    const quat facing = math::euler(0, 0, 0);
    std::vector<float> left{glm::distance(player.object().position(), target)};
    ASSERT_GT(left.front(), 0.3f) << "the player stood away from the seat point";
    game.screenshot("seat_ease_start");
    for (int i = 0; i < 90; ++i) {
        if (i == 4 || i == 89)
            game.step();
        else
            game.stepUnseen();
        left.push_back(glm::distance(player.object().position(), target));
        if (i == 4) game.screenshot("seat_ease_midway");
    }
    game.screenshot("seat_ease_seated");
    const std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    if (std::FILE* trace = std::fopen(files::join(folder, "seat_ease_trace.txt").c_str(), "w")) {
        for (std::size_t i = 0; i < left.size(); ++i) std::fprintf(trace, "%zu %.4f\n", i, left[i]);
        std::fclose(trace);
    }

    // No snap: the first frame leaves most of the way, and every frame after closes some of what is
    // left, never overshooting, until the body sits on the point.
    EXPECT_GT(left[1], left[0] * 0.5f) << "the body jumped onto the seat";
    EXPECT_LT(left[10], left[0] * 0.9f) << "the body stayed where it stood";
    for (std::size_t i = 1; i < left.size(); ++i) EXPECT_LE(left[i], left[i - 1] + 1e-4f) << "frame " << i;
    EXPECT_LT(left.back(), 0.01f) << "seated on the point";
    EXPECT_GT(std::abs(glm::dot(player.object().rotation(), facing)), 0.9999f) << "facing away from the chair's back";

    // The night's change lets go of the body: it is put to bed elsewhere and stays where it is put.
    NetworkMapSharer::Instance->nextDayIsReady = false;
    game.step(2);
    const vec3 elsewhere = target + vec3(6, 0, 0);
    player.object().setPosition(elsewhere);
    game.step(10);
    EXPECT_LT(glm::distance(player.object().position(), elsewhere), 0.01f);
    NetworkMapSharer::Instance->nextDayIsReady = true;
}

} // namespace
} // namespace fm::test
