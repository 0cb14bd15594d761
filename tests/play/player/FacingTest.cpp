// Turning to face a creature for a melee swing: a diagonal push of the stick leans the search toward
// the side the stick points at, seen from the camera, and never toward its mirror image.
#include "PlayerStage.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <bit>

namespace fm::test {
namespace {

vec3 flat(vec3 v) {
    v.y = 0;
    return glm::normalize(v);
}

TEST(PlayerFacing, ADiagonalPushSearchesTheSideItPointsAt) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    CharMovement& player = stage.player();
    Game& game = stage.game();
    ASSERT_TRUE(stage.placeInOpen(5));
    ASSERT_TRUE(player.cameraContainer);
    ASSERT_NE(player.myEnemies, 0u);
    const int enemyLayer = std::countr_zero(player.myEnemies);

    // Held still by a swing, so only the search turns the body.
    player.attackLockOn(true);
    game.hold("<Keyboard>/w", true);
    game.hold("<Keyboard>/d", true);
    game.step(5);

    const vec3 pos = player.object().position();
    const vec3 forward = flat(player.cameraContainer->forward());
    const vec3 right = flat(player.cameraContainer->right());
    const vec3 toRight = glm::normalize(forward + right), toLeft = glm::normalize(forward - right);
    auto creature = [&](const char* name, vec3 dir) {
        Object* o = Scene::current().create(name);
        o->setPosition(pos + vec3(0, 1, 0) + dir * 2.5f);
        o->setLayer(enemyLayer);
        o->add<SphereCollider>()->radius = 0.3f;
        return o;
    };
    creature("Crab", toRight);
    creature("Mirrored", toLeft);
    // Start facing the mirrored side, so only a search on the right turns the body there.
    if (player.MyRigidBody) player.MyRigidBody->moveRotation(math::lookRotation(toLeft));
    game.step(2);
    ASSERT_GT(glm::dot(flat(player.object().forward()), toLeft), 0.95f);

    player.faceClosestTarget();
    game.step(75);
    game.hold("<Keyboard>/w", false);
    game.hold("<Keyboard>/d", false);
    player.attackLockOn(false);

    const vec3 facing = flat(player.object().forward());
    EXPECT_GT(glm::dot(facing, toRight), 0.95f) << "the body turns to the creature forward and to the right";
    EXPECT_LT(glm::dot(facing, toLeft), 0.3f) << "the mirrored side was searched";
}

} // namespace
} // namespace fm::test
