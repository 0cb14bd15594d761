// The creature kinds side by side on open ground, in the light of a sunny morning, looked at in
// pictures: a line-up of each family in front of the player (who gives the scale), idling as they do
// in the wild. Only the frames of the pictures are drawn.
#include "../player/PortraitRow.h"
#include "CreatureStage.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimalEyes.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

struct LineUp {
    const char* name;
    std::vector<int> kinds;
    float spacing;
};

TEST(KindsPortrait, EachFamilyStandsSideBySideInThePicture) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    // Inland grass with room all round, and the camera drawn in close.
    const WorldManager& world = *WorldManager::instance();
    const auto meadow = nearestWhere(WorldManager::tileOf(stage.player().object().position()), 400, [&](ivec2 t) {
        for (int d = -6; d <= 6; ++d)
            for (const ivec2 o : {ivec2(d, 0), ivec2(0, d), ivec2(d, d), ivec2(d, -d)}) {
                const ivec2 u = t + o;
                if (!WorldManager::isPositionOnMap(u.x, u.y) || world.waterMap(u.x, u.y) ||
                    world.heightMap(u.x, u.y) != world.heightMap(t.x, t.y) || world.onTileMap(u.x, u.y) >= 0)
                    return false;
            }
        return world.heightMap(t.x, t.y) >= 1;
    });
    ASSERT_TRUE(meadow);
    ASSERT_TRUE(stage.placeOnTile(*meadow));
    Game& game = stage.game();
    game.stepUnseen(90);
    const AnimalManager* manager = AnimalManager::manage;
    ASSERT_TRUE(manager);

    const LineUp lineUps[] = {
        {"kinds_biomes", {0, 13, 21, 22, 28, 4}, 1.6f},
        {"kinds_den_and_nest", {6, 14, 15, 16, 29, 7}, 1.7f},
        {"kinds_mine_and_forest", {20, 27, 30, 31, 34, 35}, 1.3f},
        {"kinds_water", {3, 5, 18, 23, 25}, 2.8f},
        {"kinds_great", {24, 26, 25, 16}, 3.0f},
        {"kinds_farm", {9, 10, 11, 12, 17, 32}, 2.4f},
    };
    for (const LineUp& line : lineUps) {
        SCOPED_TRACE(line.name);
        ASSERT_TRUE(Camera::main());
        // The line stands beside the player, who is at its end for the scale.
        const PortraitRow row(stage.player(), line.kinds.size(), line.spacing, 2.5f, 1.8f);
        const vec3 ahead = row.ahead();
        std::vector<Object*> shown;
        for (std::size_t i = 0; i < line.kinds.size(); ++i) {
            const Object* kind = manager->templateOf(line.kinds[i]);
            ASSERT_TRUE(kind) << line.kinds[i];
            vec3 at = row.place(i);
            // Swimmers hang below the water's surface; on the grass they are lifted to stand on it.
            if (const AnimalAI* ai = kind->get<AnimalAI>(); ai && ai->waterOnly)
                if (const Object* anim = kind->find("Anim")) at.y -= anim->localPosition().y;
            // Each turns three quarters toward the camera, so its outline and its face both show.
            const float yaw = std::atan2(-ahead.x, -ahead.z) + glm::radians(i % 2 ? 40.0f : -40.0f);
            Object* made = Scene::current().instantiate(*kind, at, glm::angleAxis(yaw, vec3(0, 1, 0)));
            ASSERT_TRUE(made);
            if (AnimalVariation* looks = made->get<AnimalVariation>()) looks->setVariation(static_cast<int>(i % 2));
            shown.push_back(made);
        }
        game.stepUnseen(40);
        // A portrait's camera: low and near, as a player crouching to look would see them.
        row.portraitCamera(0.75f, 1.5f, 0.45f, 0.6f, 0.5f);
        EXPECT_TRUE(game.screenshot(line.name));
        for (Object* o : shown) Scene::current().queueDestroy(o);
        game.stepUnseen(2);
    }

    // Close up, the eyes: one awake between blinks, one asleep, one dead; a fish shows its side.
    const struct {
        const char* name;
        int kind;
        float turn;
    } closeUps[] = {{"kinds_eyes", 7, 0.0f}, {"kinds_fish_eyes", 1, 90.0f}};
    for (const auto& closeUp : closeUps) {
        SCOPED_TRACE(closeUp.name);
        const Object* kind = manager->templateOf(closeUp.kind);
        ASSERT_TRUE(kind);
        const PortraitRow row(stage.player(), 3, 0.9f, 1.6f, 1.2f);
        const vec3 ahead = row.ahead();
        std::vector<Object*> faces;
        for (std::size_t i = 0; i < 3; ++i) {
            const float yaw = std::atan2(-ahead.x, -ahead.z) + glm::radians(closeUp.turn);
            vec3 at = row.place(i);
            if (const AnimalAI* ai = kind->get<AnimalAI>(); ai && ai->waterOnly)
                if (const Object* anim = kind->find("Anim")) at.y -= anim->localPosition().y;
            faces.push_back(Scene::current().instantiate(*kind, at, glm::angleAxis(yaw, vec3(0, 1, 0))));
            ASSERT_TRUE(faces.back() && faces.back()->get<AnimalEyes>());
        }
        faces[1]->get<AnimalAI_Sleep>()->isSleeping = true;
        faces[2]->get<AnimalEyes>()->deadEyes();
        game.stepUnseen(12);
        EXPECT_EQ(faces[1]->get<AnimalEyes>()->shownLook(), AnimalEyes::Look::Closed);
        EXPECT_EQ(faces[2]->get<AnimalEyes>()->shownLook(), AnimalEyes::Look::Dead);
        row.portraitCamera(0.35f, 1.2f, 0.3f, 0.3f, 0.3f);
        EXPECT_TRUE(game.screenshot(closeUp.name));
        for (Object* o : faces) Scene::current().queueDestroy(o);
        game.stepUnseen(2);
    }
}

} // namespace
} // namespace fm::test
