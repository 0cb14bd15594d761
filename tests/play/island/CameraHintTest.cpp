// In play in the shipped scene: the camera hint in the corner shows the mode and its swap key, follows
// the camera key, and stands aside while the pockets are open; F5 lifts the camera into fly mode,
// where it flies over the island with the hidden player below it, and F5 lands it again.
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CamerFlys.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "presentation/title/TitleIslandWait.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "tools/ranged/Crossheir.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

bool shown(Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

TEST(CameraHint, ShowsTheModeAndKeyAndTheFlyCameraTakesOffAndLands) {
    FaultWatch faults;
    Game game({.drawing = true, .scene = "scenes/main.json"});
    ASSERT_TRUE(game.waitFor([] { return TitleIslandWait::islandReady(); }, 3000));
    game.step(2);
    CameraWonderOnMenu::wonder->setEnabled(false);
    TitleMenu::menu->object().setActive(false);
    auto* world = WorldManager::instance();
    Object* body = Scene::current().create("LocalPlayer");
    body->setPosition(world->spawnPos);
    CharMovement* player = body->add<CharMovement>();
    NetworkMapSharer::Instance->localChar = Ref<CharMovement>(player);
    CameraController& rig = *CameraController::control;
    rig.SetFollowTransform(body, 0.15f);
    rig.moveToFollowing(false);
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "CameraHud"); }, 30));
    game.step(40);

    CameraHudHint& hint = *rig.cameraHint;
    EXPECT_TRUE(hint.object().activeInHierarchy());
    EXPECT_EQ(hint.cameraImage->picture, hint.topDownCamera);
    EXPECT_EQ(hint.arrowImage->picture, hint.arrowsInAndOut);
    EXPECT_EQ(hint.buttonOverrideText->text, "C") << "the swap key's name on its cap";
    EXPECT_FALSE(shown(game, "Crosshair")) << "no aiming mark until something aims";
    game.screenshot("island_camera_hint_fixed");

    game.press("c");
    game.step(30);
    EXPECT_TRUE(rig.freeCam);
    EXPECT_EQ(hint.cameraImage->picture, hint.normalCamera);
    EXPECT_EQ(hint.arrowImage->picture, hint.arrowsAllDir);
    rig.enterAimCamera(true);
    game.step(2);
    EXPECT_TRUE(shown(game, "Crosshair"));
    game.screenshot("island_camera_hint_aim");
    rig.exitAimCamera();
    game.step(2);
    EXPECT_FALSE(shown(game, "Crosshair"));

    // A pad's touch turns the key cap into the pad's own button, and the mouse turns it back.
    Input::simulate("<Gamepad>/leftStick/x", 0.6f);
    game.step(2);
    Input::simulate("<Gamepad>/leftStick/x", 0);
    game.step(2);
    const std::string padName = hint.buttonOverrideText->text;
    EXPECT_NE(padName, "C") << "the hint kept the key after a pad moved";
    EXPECT_FALSE(padName.empty());
    Input::simulateMouse({640, 360});
    game.step(2);
    EXPECT_EQ(hint.buttonOverrideText->text, "C") << "the key cap did not come back with the mouse";
    EXPECT_TRUE(hint.buttonOverrideText->object().activeSelf());

    Inventory::instance()->invOpen = true;
    game.step(2);
    EXPECT_FALSE(hint.object().activeSelf()) << "the pockets cover the hint";
    Inventory::instance()->invOpen = false;
    game.step(2);
    EXPECT_TRUE(hint.object().activeSelf());

    // Take off, fly a while toward the island's middle, land: the player stands where the camera was.
    game.press("f5");
    game.step(2);
    ASSERT_TRUE(rig.flyCamOn);
    EXPECT_EQ(rig.cameraTrans->parent(), nullptr);
    EXPECT_TRUE(rig.flyControl->enabled());
    const vec3 start = rig.cameraTrans->position();
    game.hold("<Keyboard>/w", true);
    game.step(90);
    game.hold("<Keyboard>/w", false);
    const vec3 flown = rig.cameraTrans->position();
    EXPECT_GT(glm::distance(flown, start), 10.0f);
    EXPECT_LT(glm::distance(rig.object().position(), flown), 3.0f) << "the rig follows the flying camera";
    game.screenshot("island_fly_camera");
    game.press("f5");
    game.step(2);
    EXPECT_FALSE(rig.flyCamOn);
    EXPECT_EQ(rig.cameraTrans->parent(), rig.Camera_Y.get());
    EXPECT_EQ(rig.followTransform.get(), body) << "the rig follows the player again";
}

} // namespace
} // namespace fm::test
