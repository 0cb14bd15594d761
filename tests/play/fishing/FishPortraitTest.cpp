// The fish in pictures: every species of the catalogue swimming in a row in the clear water off the
// dock, eight to a picture, so each outline, size and detail can be looked at against the others.
#include "../player/PlayerStage.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/fish/FishType.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(FishPortrait, EverySpeciesSwimsInTheClearWaterOffTheDock) {
    FaultWatch faults;
    PlayerStage stage(2026, true);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    const WorldManager& world = *WorldManager::instance();
    // Shallow water with more of it all round, near where the player stands.
    const auto shallows = nearestWhere(WorldManager::tileOf(stage.player().object().position()), 300, [&](ivec2 t) {
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx) {
                const ivec2 u = t + ivec2(dx, dy);
                if (!WorldManager::isPositionOnMap(u.x, u.y) || !world.waterMap(u.x, u.y) ||
                    world.heightMap(u.x, u.y) > -1 || world.heightMap(u.x, u.y) < -2)
                    return false;
            }
        return true;
    });
    ASSERT_TRUE(shallows);
    const Inventory& catalogue = *Inventory::instance();
    std::vector<int> species;
    for (const InventoryItem& item : catalogue.allItems)
        if (item.fish) species.push_back(item.getItemId());
    Game& game = stage.game();
    const vec3 centre(2.0f * shallows->x, -0.35f, 2.0f * shallows->y);
    for (std::size_t first = 0; first < species.size(); first += 8) {
        std::vector<Object*> shown;
        for (std::size_t i = first; i < std::min(first + 8, species.size()); ++i) {
            const float slot = static_cast<float>(i - first);
            const vec3 at = centre + vec3((slot - 3.5f) * 1.9f, 0, (i % 2) * 0.6f);
            AnimalAI* fish = AnimalManager::manage->spawnFreeAnimal(1, at);
            ASSERT_NE(fish, nullptr);
            fish->object().setRotation(glm::angleAxis(glm::radians(i % 2 ? 70.0f : 110.0f), vec3(0, 1, 0)));
            fish->get<FishType>()->myFishType = species[i];
            shown.push_back(&fish->object());
        }
        game.stepUnseen(20);
        Object& eye = Camera::main()->object();
        eye.setPosition(centre + vec3(0, 7.5f, -9.5f));
        eye.lookAt(centre + vec3(0, -0.4f, 0));
        EXPECT_TRUE(game.screenshot(fmt::format("fish_{}", first / 8)));
        for (Object* o : shown) Scene::current().queueDestroy(o);
        game.stepUnseen(2);
    }
}

} // namespace
} // namespace fm::test
