// The bugs and sea creatures looked at in pictures: each shipped species let out in a row on open
// grass beside the player (who gives the scale), nine to a picture, in the light of a sunny morning.
#include "../player/PortraitRow.h"
#include "BugStage.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(BugsPortrait, EverySpeciesStandsInARowInThePicture) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    ASSERT_TRUE(stage.placeInOpen(6));
    Game& game = stage.game();
    game.stepUnseen(60);
    std::vector<std::pair<int, bool>> species;
    for (int id : shippedSpecies(false)) species.emplace_back(id, false);
    for (int id : shippedSpecies(true)) species.emplace_back(id, true);
    constexpr std::size_t perPicture = 9;
    constexpr float spacing = 0.9f;
    for (std::size_t first = 0; first < species.size(); first += perPicture) {
        ASSERT_TRUE(Camera::main());
        const std::size_t count = std::min(perPicture, species.size() - first);
        const PortraitRow row(stage.player(), count, spacing, 2.0f, 1.2f);
        // A sea creature's template stands it above the floor: brought down onto the grass here.
        const auto placeOf = [&](std::size_t i) {
            return row.place(i) + vec3(0, species[first + i].second ? 0.9f : 0.0f, 0);
        };
        std::vector<BugTypes*> shown;
        for (std::size_t i = 0; i < count; ++i) {
            const auto [id, underwater] = species[first + i];
            BugTypes* made = letOut(id, placeOf(i), underwater);
            ASSERT_TRUE(made) << id;
            made->myAi->holdStill(true);
            shown.push_back(made);
        }
        game.stepUnseen(40);
        const vec3 ahead = row.ahead();
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i]->object().setPositionAndRotation(
                placeOf(i), glm::angleAxis(std::atan2(-ahead.x, -ahead.z) + 0.7f, vec3(0, 1, 0)));
        game.stepUnseen(2);
        row.portraitCamera(0.7f, 1.2f, 0.5f, 0.5f, 0.4f);
        EXPECT_TRUE(game.screenshot(fmt::format("bugs_{}", first / perPicture)));
        for (BugTypes* bug : shown)
            if (NetworkNavMesh::nav && bug->myAi) NetworkNavMesh::nav->UnSpawnAnAnimal(*bug->myAi, false);
        game.stepUnseen(2);
    }
}

} // namespace
} // namespace fm::test
