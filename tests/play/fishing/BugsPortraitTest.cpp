// The bugs and sea creatures looked at in pictures: each shipped species let out in a row on open
// grass beside the player (who gives the scale), nine to a picture, in the light of a sunny morning.
#include "../player/PlayerStage.h"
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
        const Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        vec3 ahead = camera->object().forward();
        ahead.y = 0;
        ahead = glm::normalize(ahead);
        const vec3 across = glm::normalize(glm::cross(ahead, vec3(0, 1, 0)));
        const std::size_t count = std::min(perPicture, species.size() - first);
        const float half = (static_cast<float>(count) - 1) * 0.5f;
        const vec3 centre = stage.player().object().position() + ahead * 2.0f + across * -(half * spacing + 1.2f);
        std::vector<BugTypes*> shown;
        for (std::size_t i = 0; i < count; ++i) {
            vec3 at = centre + across * ((static_cast<float>(i) - half) * spacing);
            float height = at.y;
            bool water = false;
            if (PlayerStage::groundUnder(at, height, water)) at.y = height;
            const auto [id, underwater] = species[first + i];
            // A sea creature's template stands it above the floor: brought down onto the grass here.
            BugTypes* made = letOut(id, at + vec3(0, underwater ? 0.9f : 0.0f, 0), underwater);
            ASSERT_TRUE(made) << id;
            made->myAi->holdStill(true);
            shown.push_back(made);
        }
        game.stepUnseen(40);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            vec3 at = centre + across * ((static_cast<float>(i) - half) * spacing);
            float height = at.y;
            bool water = false;
            if (PlayerStage::groundUnder(at, height, water)) at.y = height;
            shown[i]->object().setPositionAndRotation(
                at + vec3(0, species[first + i].second ? 0.9f : 0.0f, 0),
                glm::angleAxis(std::atan2(-ahead.x, -ahead.z) + 0.7f, vec3(0, 1, 0)));
        }
        game.stepUnseen(2);
        Object& eye = Camera::main()->object();
        const float back = spacing * static_cast<float>(count) * 0.7f + 1.2f;
        eye.setPosition(centre - ahead * back + vec3(0, back * 0.5f + 0.5f, 0));
        eye.lookAt(centre + vec3(0, 0.4f, 0));
        EXPECT_TRUE(game.screenshot(fmt::format("bugs_{}", first / perPicture)));
        for (BugTypes* bug : shown)
            if (NetworkNavMesh::nav && bug->myAi) NetworkNavMesh::nav->UnSpawnAnAnimal(*bug->myAi, false);
        game.stepUnseen(2);
    }
}

} // namespace
} // namespace fm::test
