// Kites by real input. A player holding a kite sees it climb out where the camera looks, lower and
// steered while the use button holds the aiming view, and trailing behind as they walk; put away, it
// is gone and its shared place is cleared. Between two peers the host sees a guest's kite where the
// guest flies it, and sees the guest sail off a cliff under an open glider.
#include "ToysStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/CharStatusEffects.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "vehicles/toys/HandHeldKite.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace fm::test {
namespace {

using namespace toys;

HandHeldKite* heldKite(CharMovement& player) {
    Object* held = player.myEquip ? player.myEquip->holdingPrefab.get() : nullptr;
    return held ? held->get<HandHeldKite>() : nullptr;
}
float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

TEST(ToysKite, TurnAndGoalRules) {
    // The turn target takes five values by how far the new heading swung round the vertical.
    const struct {
        float x;
        float turn;
    } swings[] = {{0.02f, 1}, {0.007f, 0.5f}, {0.002f, 0}, {-0.007f, -0.5f}, {-0.02f, -1}};
    for (const auto& s : swings)
        EXPECT_FLOAT_EQ(HandHeldKite::LeftOrRight({0, 0, 1}, glm::normalize(vec3(s.x, 0, 1)), kUp), s.turn) << s.x;

    // Standing still the kite is out along the view, 2 above the camera while aiming and 5 otherwise;
    // a walker's kite trails behind at a third of the distance.
    const vec3 camera{10, 20, 30}, view{0, 0, 1}, walking{1, 0, 0};
    EXPECT_EQ(HandHeldKite::playerGoal(camera, view, walking, false, true, 24), vec3(10, 22, 54));
    EXPECT_EQ(HandHeldKite::playerGoal(camera, view, walking, false, false, 24), vec3(10, 25, 54));
    EXPECT_EQ(HandHeldKite::playerGoal(camera, view, walking, true, true, 24), vec3(2, 25, 30));
}

TEST(ToysKite, FliesOutWhereTheViewLooksSteersWhileAimingAndTrailsAWalker) {
    FaultWatch faults;
    DrawnIsland island;
    CharMovement* player = island.player;
    Game& game = island.game;
    ASSERT_TRUE(island.standNearDock([](ivec2 t) { return openLand(t, 3); }, 0));
    holdItem("sunburstKite", 1);
    game.stepUnseen(2);
    HandHeldKite* kite = heldKite(*player);
    ASSERT_TRUE(kite && kite->KiteToFly);
    Object& body = *kite->KiteToFly;
    CharStatusEffects& status = *player->object().get<CharStatusEffects>();

    game.stepUnseen(60 * 5);
    const Camera& eye = *Camera::main();
    const vec3 out = body.position() - eye.object().position();
    EXPECT_GT(glm::length(status.KiteWorldPos.get()), 1) << "the kite's place is shared";
    EXPECT_LT(glm::length(body.position() - status.KiteWorldPos.get()), 1.5f) << "drawn where it is shared";
    EXPECT_GT(glm::dot(glm::normalize(vec3(out.x, 0, out.z)),
                       glm::normalize(vec3(eye.object().forward().x, 0, eye.object().forward().z))),
              0.9f)
        << "out along the view";
    EXPECT_LT(flat(body.position(), eye.object().position()), 28.5f) << "at most 28 out along the view";
    // Out along a view that looks down, the kite would meet the ground: it is held 7 above it.
    EXPECT_NEAR(body.position().y, groundOf(WorldManager::tileOf(body.position())).y + 7, 0.3f);
    EXPECT_LT(glm::length(kite->kiteString->points.back() - body.position()), 0.01f) << "the string reaches it";
    game.step();
    game.screenshot("toys_kite_flying");

    // Holding the use button aims the view low behind the player; the kite flies 20 to 28 out along it,
    // 2 above the camera or 7 above the ground, whichever is higher.
    Input::simulate("<Mouse>/leftButton", 1);
    game.stepUnseen(60 * 3);
    EXPECT_TRUE(CameraController::control->isInAimCam());
    EXPECT_NEAR(flat(body.position(), eye.object().position()), 24, 4.5f);
    const float ground = groundOf(WorldManager::tileOf(body.position())).y;
    EXPECT_NEAR(body.position().y, std::max(eye.object().position().y + 2, ground + 7), 0.6f);
    Input::simulate("<Mouse>/leftButton", 0);
    game.stepUnseen(10);
    EXPECT_FALSE(CameraController::control->isInAimCam());

    // Walking up the screen, the kite falls in behind.
    Input::simulate("<Keyboard>/w", 1);
    game.stepUnseen(60 * 3);
    EXPECT_LT(body.position().z, player->object().position().z) << "it trails behind a walker";
    game.step();
    game.screenshot("toys_kite_walking");
    Input::simulate("<Keyboard>/w", 0);

    // Put away, the kite goes and its place is cleared.
    holdItem("beachBall", 1);
    game.stepUnseen(20);
    EXPECT_EQ(heldKite(*player), nullptr);
    EXPECT_EQ(status.KiteWorldPos.get(), vec3(0)) << "a zero place is sent once the kite is gone";
    EXPECT_EQ(Scene::current().findByName("KiteToFly"), nullptr) << "the flying body went with it";
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    ASSERT_TRUE(standNearDock(
        frame, *player, [](ivec2 t) { return openLand(t, 3); }, 0));
    holdItem("tidewingKite", 1);
    me.stepUntil([&] { return heldKite(*player) != nullptr; }, 60);
    me.stepUntil([&] { return player->object().get<CharStatusEffects>()->KiteWorldPos.get() != vec3(0); }, 300);
    for (int i = 0; i < 240; ++i) me.step();
    const vec3 at = heldKite(*player)->KiteToFly->position();
    me.report("kite", fmt::format("{} {} {}", at.x, at.y, at.z));
    me.stepUntil([] { return false; }, 60);
    holdItem("beachBall", 1);
    me.stepUntil([] { return false; }, 30);
    me.report("kiteAway");

    const ivec2 top = cliffTopNorth(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(top, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *player, groundOf(top - ivec2(0, 2)), 0));
    holdItem("hangGlider", 1);
    me.stepUntil([] { return Inventory::instance()->CanMoveCharacter(); }, 300);
    const float edge = top.y * 2.0f + 1;
    Input::simulate("<Keyboard>/w", 1);
    Input::simulate("<Mouse>/leftButton", 1);
    me.stepUntil([&] { return player->object().position().z > edge && !player->grounded; }, 240);
    me.report("gliding");
    me.stepUntil([&] { return player->grounded || player->swimming; }, 60 * 40);
    Input::simulate("<Keyboard>/w", 0);
    Input::simulate("<Mouse>/leftButton", 0);
    me.report("reach", std::to_string(player->object().position().z - edge));
    leaveIsland(me);
}

TEST(ToysKiteTogether, TheHostSeesAGuestsKiteAndAGuestGliding) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    ASSERT_TRUE(hostIsland());
    PeerGroup group(frame);
    startGuest(group);
    CharMovement* guest = nullptr;
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "kite"); }, 6000));
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (!c->isLocalPlayer()) guest = c;
    ASSERT_TRUE(guest);
    vec3 seen(0);
    std::sscanf(group.value("guest", "kite").c_str(), "%f %f %f", &seen.x, &seen.y, &seen.z);
    HandHeldKite* kite = heldKite(*guest);
    ASSERT_TRUE(kite) << "the host's copy of the guest holds the kite too";
    EXPECT_TRUE(group.runUntil([&] { return glm::length(kite->KiteToFly->position() - seen) < 2; }, 120))
        << "and draws it where the guest flies it";
    EXPECT_GT(flat(kite->KiteToFly->position(), guest->object().position()), 4) << "out on its string";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "kiteAway"); }, 600));
    EXPECT_TRUE(
        group.runUntil([&] { return guest->object().get<CharStatusEffects>()->KiteWorldPos.get() == vec3(0); }, 120));

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "gliding"); }, 3000));
    bool sawGlide = false;
    ASSERT_TRUE(group.runUntil(
        [&] {
            sawGlide = sawGlide || guest->usingHangGlider;
            return group.reported("guest", "reach");
        },
        60 * 45));
    EXPECT_TRUE(sawGlide) << "the host's copy of the guest glides with the guest's open glider";
    EXPECT_GT(std::stof(group.value("guest", "reach")), 20) << "the guest sails well past the cliff";
    EXPECT_EQ(group.wait("guest"), 0);
    closeIsland();
}

} // namespace
} // namespace fm::test
