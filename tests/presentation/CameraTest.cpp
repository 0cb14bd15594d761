/*
 * Drives the camera rig through its modes and compares the resulting numbers: follow and zoom,
 * aiming, free flight, wall pull-in, talk close-ups, and the fog, blur and ambience that hang on
 * the view. The cases work in two ways. Some call a rig method directly with a chosen time step,
 * which isolates one calculation; others change a state and run whole frames with step(), which
 * lets the easing play out. Objects are built in the current scene, and managers such as the
 * conversation runner and the crosshair are then reached through their own statics. Frame counts
 * are part of the checks: they are picked to fall inside an ease or well past its end.
 */
#include "PresentationFixture.h"

#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "presentation/camera/CamerFlys.h"
#include "presentation/camera/CameraShake.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "save/SaveLoad.h"
#include "tools/ranged/Crossheir.h"
#include "world/grid/WorldManager.h"

namespace fm::test {
namespace {

// Adds the talk set-up to the shared presentation fixture. A test calls settleBesideAResident
// first and then startTalkWith, since the first creates the ConversationManager that the second
// writes to.
class CameraTest : public PresentationTest {
protected:
    /// A player the rig follows and a resident beside it to talk with, the follow view settled.
    NPCAI* settleBesideAResident() {
        Object* player = Scene::current().create("Talker");
        rig->SetFollowTransform(Scene::current().create("Body", player), 0.15f);
        talk = Scene::current().create("Conversations")->add<ConversationManager>();
        NPCAI* resident = Scene::current().create("Resident")->add<NPCAI>();
        // The 180 frames let the rig come to rest, so that poses recorded afterwards are true rest
        // poses and not points on the way.
        step(180);
        return resident;
    }
    void startTalkWith(NPCAI* resident) {
        // The target is in place before the talk becomes active, so the first frame that sees the
        // talk can already find whom it is with.
        talk->lastConversationTarget = Ref<NPCAI>(resident);
        ConversationManager::SetConversationActive(true);
    }
    // Null until settleBesideAResident has run.
    ConversationManager* talk = nullptr;
};

TEST_F(CameraTest, DistanceTestsAreStrict) {
    // Off the origin on purpose: the first offset ends at x 24.99, z 10, which is 14.99 from the
    // rig but about 27 from the origin, so measuring from the wrong point would fail.
    rigObject->setPosition({10, 0, 10});
    struct Case {
        vec3 offset;
        // A distance of exactly 15 or 50 counts as outside. The 49.99 row is purely vertical, so
        // height is part of the distance.
        bool within15, within50;
    } cases[] = {{{14.99f, 0, 0}, true, true},
                 {{15, 0, 0}, false, true},
                 {{0, 49.99f, 0}, false, true},
                 {{0, 0, 50}, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(rig->IsCloseToCamera(vec3(10, 0, 10) + c.offset), c.within15) << c.offset.x << c.offset.y;
        EXPECT_EQ(rig->IsCloseToCamera50(vec3(10, 0, 10) + c.offset), c.within50) << c.offset.z;
    }
}

TEST_F(CameraTest, ShakeTraumaAddsDrainsAndScalesBySquare) {
    CameraShake& shake = *rig->myShake;
    struct Case {
        float start, add, max, expected;
    } cases[] = {{0.4f, 0.35f, 0.5f, 0.75f}, {0.5f, 0.35f, 0.5f, 0.5f}, {0.2f, -0.5f, 2, 0}, {0.9f, 0.5f, 2, 1}};
    for (const auto& c : cases) {
        shake.trauma = c.start;
        shake.addToTraumaMax(c.add, c.max);
        EXPECT_FLOAT_EQ(shake.trauma, c.expected) << c.start << " + " << c.add;
    }
    shake.trauma = 0.5f;
    rig->myShake->object().setLocalEulerAngles({50, 0, 0});
    step();
    vec3 e = rig->cameraTrans->localEulerAngles();
    // Takes the short way round the circle, so an angle read back as 359 counts as 1 degree from a
    // rest of 0.
    auto off = [](float a, float rest) { return std::abs(math::deltaAngle(rest, a)); };
    // The bound is the square of the trauma times 5 degrees: 0.5 * 0.5 * 5 = 1.25. The offset
    // within it varies, so only the limit can be checked.
    EXPECT_LE(off(e.x, 50), 1.25f + 1e-3f);
    EXPECT_LE(off(e.y, 0), 1.25f + 1e-3f);
    EXPECT_LE(off(e.z, 0), 1.25f + 1e-3f);
    // One frame drains 0.5/60, leaving about 0.4917.
    EXPECT_NEAR(shake.trauma, 0.5f - 0.5f / 60, 1e-4f);
}

TEST_F(CameraTest, FixedAngleZoomStaysWithinFiveToFifteen) {
    // Two hundred calls of 0.02 make four seconds of held input, enough to run into the limit from
    // anywhere in the range. A positive input moves the camera out, a negative one in.
    for (int i = 0; i < 200; ++i) rig->pitchOrZoom(1, 0.02f);
    EXPECT_FLOAT_EQ(rig->camDistance, 15);
    for (int i = 0; i < 200; ++i) rig->pitchOrZoom(-1, 0.02f);
    EXPECT_FLOAT_EQ(rig->camDistance, 5);
    vec3 p = rig->cameraTrans->localPosition();
    EXPECT_NEAR(p.y, -p.z, 1e-3f) << "the camera sits on the 45-degree line";
}

TEST_F(CameraTest, AimRemembersTheFirstModeAndEasesTheDistanceBack) {
    ASSERT_FALSE(rig->freeCam);
    rig->enterAimCamera(false);
    EXPECT_TRUE(rig->freeCam);
    // Entering again while already aiming must not record the free mode that the first entry
    // switched on; otherwise the exit below would leave the rig in free mode.
    rig->enterAimCamera(false);
    EXPECT_FLOAT_EQ(rig->maxDistance, rig->aimCamDistance);
    rig->exitAimCamera();
    EXPECT_FALSE(rig->freeCam) << "the mode of the first entry comes back";
    // Eight frames land in the middle of the ease, and ten more are past its end, where the
    // distance is exactly the default and not just close to it.
    step(8);
    EXPECT_GT(rig->maxDistance, rig->aimCamDistance);
    EXPECT_LT(rig->maxDistance, rig->defaultCamDistance);
    step(10);
    EXPECT_FLOAT_EQ(rig->maxDistance, rig->defaultCamDistance);
    rig->exitAimCamera();
    EXPECT_FALSE(rig->aimCamOn) << "leaving when not aiming does nothing";

    rig->enterAimCamera(false);
    rig->exitAimCamera();
    // Three frames leave the ease back unfinished when the new aim begins. The 20 frames after it
    // outlast a whole ease, so one still running would have put the default distance back by then.
    step(3);
    rig->enterAimCamera(false);
    step(20);
    EXPECT_FLOAT_EQ(rig->maxDistance, rig->aimCamDistance) << "a new aim stops the ease before its jump";
}

TEST_F(CameraTest, FreeModePitchStopsAtItsLimit) {
    rig->swapFreeCam();
    // Ten seconds of input each way. In free mode the same call turns the pitch, where in the
    // fixed view it changes the distance.
    for (int i = 0; i < 500; ++i) rig->pitchOrZoom(1, 0.02f);
    EXPECT_FLOAT_EQ(rig->Yrotation, 140);
    for (int i = 0; i < 500; ++i) rig->pitchOrZoom(-1, 0.02f);
    EXPECT_FLOAT_EQ(rig->Yrotation, -30);
}

TEST_F(CameraTest, FogAndBlurFollowTheViewDistance) {
    // Set to the same 60 that the call below works out as the normal fog distance, which is the
    // case where weather fog stays off.
    rig->foggyDayRollInDistance = 60;
    rig->updateDepthOfFieldAndFog(4);
    EXPECT_FLOAT_EQ(rig->normalFogDistance, 60);
    EXPECT_FLOAT_EQ(rig->farPlaneNo, 7.6f);
    EXPECT_FLOAT_EQ(rig->view.sceneFogEnd, 85);
    EXPECT_FLOAT_EQ(rig->view.waterFogDistance, 100);
    EXPECT_FALSE(rig->view.sceneFogOn) << "no weather fog while the roll-in equals the normal distance";
    rig->foggyDayRollInDistance = 10;
    rig->updateDepthOfFieldAndFog(8);
    EXPECT_TRUE(rig->view.sceneFogOn);
    EXPECT_FLOAT_EQ(rig->view.screenFogStart, 10);
    EXPECT_FLOAT_EQ(rig->view.sceneFogEnd, 60) << "fog rolled in close also thickens close";
    EXPECT_NEAR(rig->farPlaneNo, 0, 1e-5f);
}

TEST_F(CameraTest, AmbienceFollowsTheWaterCounts) {
    // Land falls in a line with water and ocean together: 0.25 * (1 - 500/1000) = 0.125, and 600 +
    // 600 goes past 1000 and stops at 0. Ocean grows with its own count, 800 giving 0.1 and 600
    // giving 0.075. The river level moves in steps, since 500 and 600 water tiles both give 0.035.
    // Negative counts act as zero, so land does not rise above 0.25.
    struct Case {
        int water, riverInChunk, ocean;
        float river, oceanLevel, land;
    } cases[] = {{0, 0, 0, 0, 0, 0.25f},      {500, 10, 0, 0.035f, 0, 0.125f},  {900, 45, 0, 0.07f, 0, 0.025f},
                 {0, 0, 800, 0, 0.1f, 0.05f}, {600, 0, 600, 0.035f, 0.075f, 0}, {-50, 0, -50, 0, 0, 0.25f}};
    for (const auto& c : cases) {
        auto t = rig->ambienceTargets(c.water, c.riverInChunk, c.ocean);
        EXPECT_NEAR(t.river, c.river, 1e-5f) << c.water;
        EXPECT_NEAR(t.ocean, c.oceanLevel, 1e-5f) << c.ocean;
        EXPECT_NEAR(t.land, c.land, 1e-5f) << c.water << "/" << c.ocean;
    }
}

TEST_F(CameraTest, UnderWaterTestNeverReadsOffTheMap) {
    Object* world = Scene::current().create("World");
    WorldManager* map = world->add<WorldManager>();
    // Tiles are two units wide, so world (20, 40) is tile (10, 20), and x 22 is already the dry
    // tile next to it.
    map->waterMap(10, 20) = true;
    EXPECT_TRUE(CameraController::cameraOverWater({20, 0.5f, 40}));
    EXPECT_FALSE(CameraController::cameraOverWater({22, 0.5f, 40}));
    // One point below zero and one past the far end for each of x and z; each must answer false
    // without an index outside the map.
    for (vec3 off : {vec3(-3, 0.5f, 40), vec3(20, 0.5f, -1.2f), vec3(2001, 0.5f, 40), vec3(20, 0.5f, 5000)})
        EXPECT_FALSE(CameraController::cameraOverWater(off)) << off.x << "," << off.z;
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

/// A wide slab of ground (or wall) for the camera to bump into.
Object* slab(vec3 at, vec3 size) {
    Object* o = Scene::current().create("Slab");
    o->setPosition(at);
    o->add<BoxCollider>()->size = size;
    // The casts run in this same frame, with no step in between, so the physics world has to be
    // told of the new position by hand.
    Physics::syncTransforms();
    return o;
}

TEST_F(CameraTest, FreeCameraPullsInFrontOfWallsButNeverNearerThanHalfAUnit) {
    rig->swapFreeCam();
    rig->Camera_Y->setLocalEulerAngles({-35, 0, 0});
    rig->collisionPullIn(0.02f);
    EXPECT_FLOAT_EQ(rig->distance, rig->maxDistance) << "nothing in the way";

    // One unit thick around z -4, so its near face is at -3.5.
    slab({0, 1, -4}, {20, 20, 1});
    rig->collisionPullIn(0.02f);
    EXPECT_GE(rig->distance, 0.5f);
    EXPECT_LT(rig->distance, 4.0f) << "the wall behind pulls the camera in";

    // The near face is at z -0.25, closer than the half-unit minimum, so the minimum wins over the
    // wall.
    Object* close = slab({0, 1, -0.3f}, {20, 20, 0.1f});
    rig->collisionPullIn(0.02f);
    EXPECT_FLOAT_EQ(rig->distance, 0.5f) << "never nearer than half a unit";
    close->destroy();
}

TEST_F(CameraTest, ParentedTargetsAreFollowedEvenWhileLocked) {
    Object* cart = Scene::current().create("Cart");
    Object* seat = Scene::current().create("Seat");
    // Having a parent is what exempts the seat from the lock. It keeps its local pose and so rides
    // to (30, 0, 30) with the cart.
    seat->setParent(cart, false);
    cart->setPosition({30, 0, 30});
    rig->SetFollowTransform(seat, 0.15f);
    rig->lockCamera(true);
    step(120);
    EXPECT_LT(glm::distance(rigObject->position(), vec3(30, 0, 30)), 0.5f);

    Object* loose = Scene::current().create("Walker");
    loose->setPosition({-30, 0, -30});
    // The new target is taken even while locked; the rig just does not move to it until the lock
    // is released.
    rig->SetFollowTransform(loose, 0.15f);
    step(60);
    EXPECT_LT(glm::distance(rigObject->position(), vec3(30, 0, 30)), 0.5f) << "a lock holds a free target still";
    rig->lockCamera(false);
    step(120);
    EXPECT_LT(glm::distance(rigObject->position(), vec3(-30, 0, -30)), 0.5f);
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST_F(CameraTest, FlyModeDetachesTheCameraFliesItAndPutsItBack) {
    Object* walker = Scene::current().create("Walker");
    walker->setPosition({40, 0, 40});
    rig->SetFollowTransform(walker, 0.15f);
    const vec3 restLocal = rig->cameraTrans->localPosition();
    rig->swapFlyCam(true);
    ASSERT_TRUE(rig->flyCamOn);
    // The camera has to leave the rig here: the rig follows it from now on, and chasing its own
    // child would push the target ahead without end.
    EXPECT_EQ(rig->cameraTrans->parent(), nullptr);
    EXPECT_TRUE(rig->flyControl->enabled());
    EXPECT_FALSE(rig->myShake->enabled());
    EXPECT_EQ(rig->followTransform.get(), rig->cameraTrans.get()) << "the rig follows the flying camera";

    // Level flight along the view at the base speed, then a dive that stops above the sea.
    camerFlys& fly = *rig->flyControl;
    // Mode 3 applies turns in full at once, so no easing blurs the distances measured below.
    fly.smoothMode = 3;
    fly.mouseY = fly.y = 0;
    // This first call takes up the level pitch; the distance is measured over the next one.
    fly.fly({0, 0}, {0, 1}, 0, 1, 0.5f);
    const vec3 from = rig->cameraTrans->position();
    fly.fly({0, 0}, {0, 1}, 0, 1, 0.5f);
    EXPECT_NEAR(glm::distance(rig->cameraTrans->position(), from), camerFlys::baseSpeed * 0.5f, 1e-3f);
    // Positive pitch looks down, so this is nearly a vertical dive. Ten seconds of it reach the
    // floor, where the height is held at exactly lowestOverSea.
    fly.mouseY = 89;
    for (int i = 0; i < 200; ++i) fly.fly({0, 0}, {0, 1}, -1, 4, 0.05f);
    EXPECT_FLOAT_EQ(rig->cameraTrans->position().y, camerFlys::lowestOverSea);
    step(30);
    EXPECT_LT(glm::distance(rigObject->position(), rig->cameraTrans->position()), 1.0f);

    rig->swapFlyCam(true);
    EXPECT_FALSE(rig->flyCamOn);
    EXPECT_EQ(rig->cameraTrans->parent(), rig->Camera_Y.get());
    // Exact equality: the local pose is put back from a stored value, not eased toward.
    EXPECT_EQ(rig->cameraTrans->localPosition(), restLocal);
    EXPECT_FALSE(rig->flyControl->enabled());
    EXPECT_TRUE(rig->myShake->enabled());
}

TEST_F(CameraTest, FlySmoothingEasesByModeAndTurnsByTheSensitivity) {
    camerFlys& fly = *rig->flyControl;
    struct Case {
        int mode;
        // The share of the remaining way covered in one call: 12 * 0.02 = 0.24, 2.5 * 0.02 = 0.05,
        // or all of it in mode 3.
        float share;
    } cases[] = {{1, 12 * 0.02f}, {2, 2.5f * 0.02f}, {3, 1}};
    for (const auto& c : cases) {
        fly.smoothMode = c.mode;
        EXPECT_FLOAT_EQ(fly.easeShare(0.02f), c.share) << c.mode;
    }
    // The angles are read after a single call, which only works with the mode that eases nothing.
    fly.smoothMode = 3;
    fly.x = fly.mouseX = fly.y = fly.mouseY = 0;
    fly.fly({100, 50}, {0, 0}, 0, 1, 0.02f);
    EXPECT_FLOAT_EQ(fly.x, 10) << "a hundred units of drag turn ten degrees";
    EXPECT_FLOAT_EQ(fly.y, -5) << "a drag up looks up (a negative pitch)";
    // The same 50 units of drag now add 5 degrees instead of taking them off, which brings -5 back
    // to 0.
    fly.InvertedY = true;
    fly.fly({0, 50}, {0, 0}, 0, 1, 0.02f);
    EXPECT_FLOAT_EQ(fly.y, 0);
}

TEST_F(CameraTest, TheFlyPoseIsStoredUnderTheSlotInPlay) {
    SaveLoad* saves = Scene::current().create("Saves")->add<SaveLoad>();
    saves->saveSlotToLoad = 3;
    rig->swapFlyCam(false);
    rig->cameraTrans->setPosition({12, 30, -8});
    rig->saveFreeCam();
    // The key is the slot number, then freeCam, then the field, so each slot keeps a pose of its
    // own.
    EXPECT_FLOAT_EQ(Preferences::getFloat("3freeCamPosY"), 30);
    // Moved away first, so that the match below can come only from the load.
    rig->cameraTrans->setPosition({0, 5, 0});
    rig->loadFreeCam();
    EXPECT_NEAR(glm::distance(rig->cameraTrans->position(), vec3(12, 30, -8)), 0, 1e-4f);
    saves->saveSlotToLoad = 4;
    rig->loadFreeCam();
    EXPECT_EQ(rig->freePosition, vec3(0)) << "another slot has no pose of its own";
    // Preferences are not part of the scene, so the six stored keys are cleared here to keep them
    // from later tests.
    for (const char* key : {"PosX", "PosY", "PosZ", "RotX", "RotY", "RotZ"})
        Preferences::remove(std::string("3freeCam") + key);
}

TEST_F(CameraTest, OldPullInStaysBetweenHalfAUnitAndTheLimit) {
    rig->swapFreeCam();
    rig->checkCameraForCollisionsOld(0.02f);
    EXPECT_FLOAT_EQ(rig->distance, rig->maxDistance) << "nothing in the way";
    // The cast leaves the pivot up and back: a roof above it pulls the camera in.
    slab({0, 3, 0}, {20, 1, 20});
    rig->checkCameraForCollisionsOld(0.02f);
    EXPECT_GE(rig->distance, 0.5f);
    EXPECT_LT(rig->distance, 4.0f);
    // The underside is at 1.15, only 0.15 above the free view's pivot at height 1, so the
    // half-unit minimum applies.
    Object* low = slab({0, 1.2f, 0}, {20, 0.1f, 20});
    rig->checkCameraForCollisionsOld(0.02f);
    EXPECT_FLOAT_EQ(rig->distance, 0.5f);
    low->destroy();
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST_F(CameraTest, TheAimingMarkFadesAndShrinksWithTheChargeAndComesBackWhole) {
    Object* mark = Scene::current().create("Crosshair");
    mark->add<UiRect>();
    Object* icon = Scene::current().create("Icon", mark);
    icon->add<UiRect>();
    auto* picture = icon->add<UiImage>();
    Object* box = Scene::current().create("Ammo", icon);
    auto* boxRect = box->add<UiRect>();
    auto* count = Scene::current().create("Count", box)->add<Text>();
    Crossheir* cross = mark->add<Crossheir>();
    // The parts are wired by hand, as a scene file would otherwise do. The counter box is a child
    // of the icon and so inherits its scale, which is why it needs a counter-scale.
    cross->crossheirIcon = picture;
    cross->crossheirRect = &picture->rect();
    cross->ammoCounter = count;
    cross->ammoCounterBox = boxRect;
    ASSERT_EQ(Crossheir::cross, cross);

    rig->enterAimCamera(true);
    EXPECT_TRUE(mark->activeSelf()) << "aiming with the mark shows it";
    cross->setAmmo("", 1250);
    EXPECT_EQ(count->text, "1,250");
    // A quarter charge gives alpha 0.25/1.5 - 0.1 = 0.067 and scale 1 - 0.25/1.75 = 0.857; a full
    // one gives 0.567 and 0.429. The box must then be scaled by 1/0.429 = 2.33 to keep its size.
    struct Case {
        float current, max, alpha, scale;
    } cases[] = {{1, 4, 0.25f / 1.5f - 0.1f, 1 - 0.25f / 1.75f}, {4, 4, 1 / 1.5f - 0.1f, 1 - 1 / 1.75f}};
    for (const auto& c : cases) {
        cross->setPower(c.current, c.max);
        EXPECT_NEAR(picture->color.w, c.alpha, 1e-5f) << c.current;
        EXPECT_NEAR(count->color.w, c.alpha * 1.5f, 1e-5f) << "the count reads stronger than the mark";
        EXPECT_NEAR(icon->localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(box->localScale().x * c.scale, 1, 1e-5f) << "the counter keeps its own size";
    }
    cross->fadeOut();
    step(40);
    EXPECT_NEAR(picture->color.w, 0, 0.02f);
    rig->exitAimCamera();
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FLOAT_EQ(icon->localScale().x, 1);
    rig->enterAimCamera(true);
    // The fade above left the alpha near 0, so a value of 1 shows that entering the aim resets it.
    EXPECT_FLOAT_EQ(picture->color.w, 1) << "a new aim starts from the whole mark";
    rig->exitAimCamera();
    rig->enterAimCamera(false);
    EXPECT_FALSE(mark->activeSelf()) << "the kite aims without the mark";
}

// A talk with a resident closes the camera in beside the player and gives the view back exactly once
// it is over; a sign's talk (a bed, a notice) leaves the camera where it is.
TEST_F(CameraTest, TalkingWithAResidentClosesInAndTheViewComesBack) {
    NPCAI* resident = settleBesideAResident();
    const vec3 cameraBefore = rig->cameraTrans->localPosition();
    const vec3 pivotBefore = rig->Camera_Y->localPosition();
    const quat pivotTurnBefore = rig->Camera_Y->localRotation();

    // The sign goes first because its check allows only 0.001 of movement from the recorded pose,
    // and the resident's close-up would leave the camera still easing the last bit home.
    for (bool sign : {true, false}) {
        resident->isSign = sign;
        startTalkWith(resident);
        step(150);
        EXPECT_EQ(rig->conversationCam, !sign) << (sign ? "sign" : "resident");
        const vec3 camera = rig->cameraTrans->localPosition();
        if (sign) {
            EXPECT_LT(glm::distance(camera, cameraBefore), 1e-3f) << "a sign's talk moved the camera";
        } else {
            EXPECT_LT(glm::distance(camera, vec3(0, 4, -3)), 0.5f) << "the camera did not close in";
            EXPECT_LT(glm::distance(rig->Camera_Y->localPosition(), vec3(0, 1, 0)), 0.1f);
        }
        ConversationManager::SetConversationActive(false);
        step(150);
        EXPECT_FALSE(rig->conversationCam);
        EXPECT_LT(glm::distance(rig->Camera_Y->localPosition(), pivotBefore), 1e-4f);
        // A quaternion and its negative are the same turn, hence the absolute value. The limit of
        // 0.9999 allows about 1.6 degrees.
        EXPECT_GT(std::abs(glm::dot(rig->Camera_Y->localRotation(), pivotTurnBefore)), 0.9999f);
    }
}

TEST_F(CameraTest, ATalkCloseUpLooksTowardTheResidentWhereverItStands) {
    // Over the player's shoulder toward the one spoken to: the rig's heading leans toward a resident
    // in front, beside or behind, so the shot shows its face and never the back of its head.
    NPCAI* resident = settleBesideAResident();
    for (const vec3 at : {vec3(0.3f, 0, 2), vec3(-2, 0, 0.3f), vec3(0.5f, 0, -2)}) {
        resident->object().setPosition(at);
        startTalkWith(resident);
        step(150);
        const vec3 heading = rig->object().forward();
        // Only the heading on the ground counts, so height is dropped. A dot product above 0.6
        // means within about 53 degrees of the resident.
        EXPECT_GT(glm::dot(glm::normalize(vec2(heading.x, heading.z)), glm::normalize(vec2(at.x, at.z))), 0.6f)
            << "resident at " << at.x << ", " << at.z;
        ConversationManager::SetConversationActive(false);
        // Lets the view return fully, so each position starts from the follow view and not from
        // the last close-up.
        step(150);
    }
}

TEST_F(CameraTest, ATalkAcrossAModeSwapComesBackToTheNewModesPivot) {
    // The arrival hands the free view over while the guide still talks: the view that comes back is the
    // free one, its pivot at head height, not the fixed view's at the player's feet.
    NPCAI* resident = settleBesideAResident();
    ASSERT_FALSE(rig->freeCam);
    startTalkWith(resident);
    step(60);
    ASSERT_TRUE(rig->conversationCam);
    // Swapped while the close-up holds the pivot, so the pose to return to must change with the
    // mode and not stay the one saved when the talk began.
    rig->swapFreeCam();
    step(60);
    ConversationManager::SetConversationActive(false);
    step(150);
    EXPECT_FALSE(rig->conversationCam);
    EXPECT_TRUE(rig->freeCam);
    // The fixed view's pivot is at height 0, so a return to the old mode's pose would miss by a
    // whole unit.
    EXPECT_LT(glm::distance(rig->Camera_Y->localPosition(), vec3(0, 1, 0)), 1e-4f);
}

} // namespace
} // namespace fm::test
