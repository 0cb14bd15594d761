// The camera's close-ups on a bare rig: each eases in toward its framing and back to the follow view
// with no frame's step standing out from the glide, finishes its way back at once when its moment
// returns on the way and closes in again, and holds for as long as its windows say; the distance locks keep or give
// back the zoom they took; the selector points at the front of a tile's object by its turn.
#include "PresentationFixture.h"

#include "engine/math/Maths.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <functional>

namespace fm::test {
namespace {

class CloseUpsTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        player = Scene::current().create("Player");
        body = Scene::current().create("Body", player);
        rig->SetFollowTransform(body, 0.15f);
        // The windows and the conversation runner publish themselves; the cases reach them there.
        Scene::current().create("Conversations")->add<ConversationManager>();
        Scene::current().create("Give")->add<GiveNPC>();
        Scene::current().create("Salon")->add<HairDresserMenu>();
        Scene::current().create("Catch")->add<BugAndFishCelebration>();
        resident = Scene::current().create("Resident")->add<NPCAI>();
        step(180); // the follow view settles
        restCamera = rig->cameraTrans->localPosition();
        restPivot = rig->Camera_Y->localPosition();
        last_ = rig->cameraTrans->position();
    }
    void TearDown() override {
        ConversationManager::SetConversationActive(false);
        PresentationTest::TearDown();
    }

    void talkWith(bool sign) {
        resident->isSign = sign;
        ConversationManager::manage->lastConversationTarget = Ref<NPCAI>(resident);
        ConversationManager::SetConversationActive(true);
    }

    /// Steps frames, keeping the largest distance the camera moved in one of them and the whole way
    /// it went. A snap is one frame carrying a large share of a swing's way: the close-ups swing the
    /// camera half round the player within a second or so, but always over many frames.
    struct Glide {
        float step = 0, path = 0, share = 0;
    };
    Glide glide(int frames) {
        Glide out;
        for (int i = 0; i < frames; ++i) {
            step();
            const vec3 now = rig->cameraTrans->position();
            out.step = std::max(out.step, glm::length(now - last_));
            out.path += glm::length(now - last_);
            last_ = now;
        }
        if (out.path > 0.5f) out.share = out.step / out.path;
        return out;
    }
    static void keepWorst(Glide& worst, const Glide& g) { worst.share = std::max(worst.share, g.share); }
    vec3 last_{0};

    bool atRest() const {
        return glm::distance(rig->Camera_Y->localPosition(), restPivot) < 1e-4f &&
               std::abs(glm::dot(rig->Camera_Y->localRotation(), quat(1, 0, 0, 0))) > 0.9999f;
    }

    static HairDresserMenu& salon() { return *HairDresserMenu::menu; }
    static BugAndFishCelebration& catchWindow() { return *BugAndFishCelebration::bugAndFishCel; }
    static GiveNPC& give() { return *GiveNPC::give; }

    Object *player = nullptr, *body = nullptr;
    NPCAI* resident = nullptr;
    vec3 restCamera{0}, restPivot{0};
};

// Each eased close-up: in to its framing, back to the rest pose exactly, and a second opening on the
// way back that finishes the return at once and closes in again. No frame jumps: the largest single
// step stays within a small share of the way it is part of.
TEST_F(CloseUpsTest, EveryCloseUpEasesInAndOutWithoutAJump) {
    struct Case {
        const char* what;
        std::function<void(bool)> open;
        vec3 goal;
        bool CameraController::*flag;
    };
    const Case cases[] = {
        {"conversation",
         [&](bool on) {
             if (on)
                 talkWith(false);
             else
                 ConversationManager::SetConversationActive(false);
         },
         {0, 4, -3},
         &CameraController::conversationCam},
        {"salon chair",
         [&](bool on) {
             salon().hairMenuOpen = on;
             if (on) rig->zoomInOnCharForChair();
         },
         {0, 5, -5},
         &CameraController::zoomOnChar},
        {"catch",
         [&](bool on) {
             catchWindow().celebrationWindowOpen = on;
             if (on) rig->zoomInFishOrBug();
         },
         {0, 5, -5},
         &CameraController::zoomOnChar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open(true);
        Glide worst = glide(150);
        EXPECT_TRUE(rig->*c.flag);
        EXPECT_LT(glm::distance(rig->cameraTrans->localPosition(), c.goal), 0.5f) << "it did not close in";
        EXPECT_GT(rig->closeUpAmount(), 0.9f) << "the focus did not close in with it";

        c.open(false);
        keepWorst(worst, glide(25));
        c.open(true); // the moment comes back on the way out: the return is finished at once
        keepWorst(worst, glide(1));
        EXPECT_TRUE(atRest()) << "the way back did not finish at once";
        keepWorst(worst, glide(150));
        EXPECT_LT(glm::distance(rig->cameraTrans->localPosition(), c.goal), 0.5f);

        c.open(false);
        keepWorst(worst, glide(200));
        EXPECT_FALSE(rig->*c.flag);
        EXPECT_TRUE(atRest()) << "the pivot is not back";
        EXPECT_LT(glm::distance(rig->cameraTrans->localPosition(), restCamera), 0.2f);
        EXPECT_EQ(rig->closeUpAmount(), 0.0f);
        EXPECT_LT(worst.share, 0.25f) << "a frame snapped";
    }
}

// The give window keeps the talk's close-up after the talk ends; the view comes back once both are
// over. A catch shown during a sign's talk holds its close-up through the talk, and a sign's talk on
// its own never closes in.
TEST_F(CloseUpsTest, TheGiveWindowAndASignsTalkHoldTheirCloseUps) {
    talkWith(false);
    step(60);
    give().giveWindowOpen = true;
    ConversationManager::SetConversationActive(false);
    step(120);
    EXPECT_TRUE(rig->conversationCam) << "the give window let the close-up go";
    EXPECT_LT(glm::distance(rig->cameraTrans->localPosition(), vec3(0, 4, -3)), 0.5f);
    give().giveWindowOpen = false;
    step(150);
    EXPECT_FALSE(rig->conversationCam);
    EXPECT_TRUE(atRest());

    talkWith(true);
    catchWindow().celebrationWindowOpen = true;
    rig->zoomInFishOrBug();
    step(60);
    catchWindow().celebrationWindowOpen = false;
    step(120);
    EXPECT_FALSE(rig->conversationCam) << "a sign's talk closed in";
    EXPECT_TRUE(rig->zoomOnChar) << "the catch let go during the sign's talk";
    ConversationManager::SetConversationActive(false);
    step(120);
    EXPECT_FALSE(rig->zoomOnChar);
    EXPECT_TRUE(atRest());
}

// A salon opened out of a talk with the hairdresser takes the camera over without a jump, and
// brings it back to where it stood before the talk.
TEST_F(CloseUpsTest, TheChairTakesOverFromTheTalkAndGivesBackTheFirstRestPose) {
    talkWith(false);
    Glide worst = glide(90);
    ConversationManager::SetConversationActive(false);
    salon().hairMenuOpen = true;
    rig->zoomInOnCharForChair();
    keepWorst(worst, glide(120));
    EXPECT_FALSE(rig->conversationCam);
    EXPECT_TRUE(rig->zoomOnChar);
    salon().hairMenuOpen = false;
    keepWorst(worst, glide(200));
    EXPECT_FALSE(rig->zoomOnChar);
    EXPECT_TRUE(atRest());
    EXPECT_LT(glm::distance(rig->cameraTrans->localPosition(), restCamera), 0.2f);
    EXPECT_LT(worst.share, 0.25f) << "a frame snapped";
}

TEST_F(CloseUpsTest, DistanceLocksKeepOrGiveBackTheZoomTheyTook) {
    rig->camDistance = 11;
    rig->stopFishing();
    EXPECT_FALSE(rig->distanceLock) << "a stop without a lock does nothing";
    EXPECT_EQ(rig->camDistance, 11);

    rig->zoomInOnAnimalHouse();
    EXPECT_EQ(rig->camDistance, 6);
    rig->zoomInOnAnimalHouse();
    rig->stopZoomInOnAnimalHouse();
    EXPECT_EQ(rig->camDistance, 11) << "a second lock kept the distance of the first";

    // The cast waits until the rig has caught up with what it follows before it closes to 5.
    body->setPosition({40, 0, 0});
    rig->startFishing();
    step();
    EXPECT_EQ(rig->camDistance, 11);
    EXPECT_TRUE(rig->distanceLock);
    step(240);
    EXPECT_EQ(rig->camDistance, 5);
    rig->stopFishing();
    EXPECT_EQ(rig->camDistance, 11);
    EXPECT_FALSE(rig->distanceLock);
}

// The selector stands at the front of a tile's object and the rig turns to face it; a tile with no
// turn, or one past the fourth, leaves both where they were.
TEST_F(CloseUpsTest, TheSelectorPointsAtTheFrontOfATilesObjectByItsTurn) {
    auto* world = Scene::current().create("Managers")->add<WorldManager>();
    const int id = ObjectTables::objectId("cameraTripodPlaced");
    ASSERT_GE(id, 0);
    const ivec2 tile{100, 120};
    world->onTileMap(tile.x, tile.y) = id;
    world->heightMap(tile.x, tile.y) = 3;
    struct Case {
        int turn;
        float yaw;
        vec3 at;
    };
    const Case cases[] = {
        {1, 0, {202, 3, 242}}, {2, 90, {200, 3, 241}}, {3, 180, {201, 3, 241}}, {4, 270, {203, 3, 242}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        world->rotationMap(tile.x, tile.y) = c.turn;
        rig->moveCameraPointerToTileObject(tile.x, tile.y);
        EXPECT_LT(glm::distance(rig->selector()->position(), c.at), 1e-4f);
        EXPECT_NEAR(std::abs(math::deltaAngle(rig->object().eulerAngles().y, c.yaw)), 0, 0.01f);
    }
    for (int turn : {0, 5}) {
        rig->object().setRotation(math::euler(0, 33, 0));
        rig->selector()->setPosition({1, 2, 3});
        world->rotationMap(tile.x, tile.y) = turn;
        rig->moveCameraPointerToTileObject(tile.x, tile.y);
        EXPECT_EQ(rig->selector()->position(), vec3(1, 2, 3));
        EXPECT_NEAR(rig->object().eulerAngles().y, 33, 0.01f);
    }
}

} // namespace
} // namespace fm::test
