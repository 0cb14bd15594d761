// The camera's close-ups in the shipped game, by the real keys and buttons: a talk with a resident
// closes in and the give window that follows keeps it there; the haircut window swings round to the
// player's face; a caught fish held up closes in until the card is clicked away; the market visitor's
// stall is shown off in the morning. Each eases in and back without a snap, and the pivot
// ends exactly where it rested. With FENMOOR_SHOTS set each close-up is pictured, eased in.
#include "../residents/ResidentStage.h"
#include "../talk/TalkStage.h"
#include "../together/SharedIsland.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Renderer.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "town/market/MarketPlaceManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGardener = 0;

void shoot(const char* name) {
    if (!Renderer::ready() || !std::getenv("FENMOOR_SHOTS")) return;
    Engine::redraw();
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/" + name + ".png");
}

/// Watches the camera frame by frame: the largest move in one frame and the whole way it went. A snap
/// is one frame carrying a large share of the way; the close-ups swing half round the player within
/// a second or so, but always over many frames.
struct CameraWatch {
    vec3 last{0};
    float step = 0, path = 0;
    bool started = false;
    void look() {
        const vec3 now = CameraController::control->cameraTrans->position();
        if (started) {
            step = std::max(step, glm::length(now - last));
            path += glm::length(now - last);
        }
        last = now;
        started = true;
    }
    float snap() const { return path > 0.5f ? step / path : 0; }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
            look();
        }
    }
    bool runUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            frame();
            look();
        }
        return done();
    }
};

bool pivotAtRest() {
    const Object& pivot = *CameraController::control->Camera_Y;
    return glm::length(pivot.localPosition()) < 1e-4f &&
           std::abs(glm::dot(pivot.localRotation(), quat(1, 0, 0, 0))) > 0.9999f;
}

CharMovement* hostByTheDockInView() {
    startMainScene(960, 540);
    if (testing::Test::HasFatalFailure() || !hostSharedIsland()) return nullptr;
    Network::spawn(NetworkNavMesh::nav->object());
    if (!runFor(300, [] { return localPlayer() != nullptr; })) return nullptr;
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    putPlayer(*localPlayer(), dock() + vec3(0, 1, 0));
    return localPlayer();
}

TEST(CloseUps, ATalkAHaircutACatchAndTheMorningStallEachCloseInAndEaseBack) {
    FaultWatch faults;
    CharMovement* player = hostByTheDockInView();
    ASSERT_TRUE(player);
    NPCAI* gardener = bringToLife(kGardener, dock());
    ASSERT_TRUE(gardener);
    setIdleTasksAside(*gardener);
    CameraController& rig = *CameraController::control;
    const auto step = [] { frame(); };
    wait(120);
    ASSERT_TRUE(pivotAtRest());

    // A talk, and the give window straight after it.
    {
        SCOPED_TRACE("talk and give");
        CameraWatch watch;
        for (int attempt = 0; attempt < 6 && !ConversationManager::IsConversationActive(); ++attempt) {
            standFacing(*player, *gardener, 2.f);
            wait(20);
            pressInteract(step);
            runFor(20, [] { return ConversationManager::IsConversationActive(); });
        }
        ASSERT_TRUE(ConversationManager::IsConversationActive()) << "the gardener would not talk";
        watch.look();
        watch.run(150);
        EXPECT_TRUE(rig.conversationCam);
        EXPECT_LT(glm::distance(rig.cameraTrans->localPosition(), vec3(0, 4, -3)), 1.0f) << "the talk did not close in";
        shoot("closeup_talk");
        ASSERT_TRUE(readThrough([&] { watch.run(1); }));
        GiveNPC& give = *GiveNPC::give;
        give.OpenGiveWindow(GiveNPC::GiveMenuType::Give);
        watch.run(120);
        EXPECT_TRUE(rig.conversationCam) << "the give window let the close-up go";
        shoot("closeup_give");
        ASSERT_TRUE(give.offerClose && clickByPointer([&] { watch.run(1); }, give.offerClose.get()));
        readThrough([&] { watch.run(1); });
        ASSERT_TRUE(watch.runUntil([&] { return !rig.conversationCam; }, 400));
        EXPECT_TRUE(pivotAtRest());
        EXPECT_LT(watch.snap(), 0.25f) << "a frame snapped";
    }

    // The haircut window, left by its cancel button.
    {
        SCOPED_TRACE("haircut");
        HairDresserMenu& salon = *HairDresserMenu::menu;
        CameraWatch watch;
        watch.look();
        salon.openHairCutMenu(false);
        watch.run(120);
        EXPECT_TRUE(rig.zoomOnChar);
        EXPECT_LT(glm::distance(rig.cameraTrans->localPosition(), vec3(0, 5, -5)), 1.0f);
        shoot("closeup_haircut");
        ASSERT_TRUE(clickByPointer([&] { watch.run(1); }, salon.cancelButton.get()));
        ASSERT_TRUE(watch.runUntil([&] { return !rig.zoomOnChar; }, 400));
        EXPECT_TRUE(pivotAtRest());
        EXPECT_LT(watch.snap(), 0.25f) << "a frame snapped";
    }

    // A fish held up to the camera, put away with a click.
    {
        SCOPED_TRACE("catch");
        Inventory& pockets = *Inventory::instance();
        const int fish = pockets.idOfKey("grandfatherBarbel");
        ASSERT_GE(fish, 0);
        CameraWatch watch;
        watch.look();
        BugAndFishCelebration::bugAndFishCel->openWindow(fish);
        watch.run(150);
        EXPECT_TRUE(rig.zoomOnChar);
        shoot("closeup_catch");
        // The card is put away by a click once it has shown.
        for (int tries = 0; tries < 20 && BugAndFishCelebration::isOpen(); ++tries) {
            Input::simulate("<Mouse>/leftButton", 1);
            watch.run(1);
            Input::simulate("<Mouse>/leftButton", 0);
            watch.runUntil([] { return !BugAndFishCelebration::isOpen(); }, 30);
        }
        ASSERT_FALSE(BugAndFishCelebration::isOpen()) << "the click never put the catch away";
        ASSERT_TRUE(watch.runUntil([&] { return !rig.zoomOnChar; }, 400));
        EXPECT_TRUE(pivotAtRest());
        EXPECT_LT(watch.snap(), 0.25f) << "a frame snapped";
    }

    // The morning's market visitor: the camera goes to the stall behind a fade, names the visitor
    // and comes back to the player.
    {
        SCOPED_TRACE("market stall");
        WorldManager& world = *WorldManager::instance();
        const TileObjectSettings* tent = world.settingsOf(ObjectTables::objectId("marketTent"));
        ASSERT_TRUE(tent);
        const ivec2 at = WorldManager::tileOf(player->object().position()) + ivec2(6, 6);
        tent->placeMultiTiledObject(at.x, at.y, 1);
        world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
        wait(10);
        const float distanceBefore = rig.camDistance;
        MarketPlaceManager::placeMarketStallAndSpawnNPC();
        ASSERT_TRUE(runFor(120, [&] { return rig.cameraShowingSomething; }));
        // The player waits where it stands while the camera is away.
        const vec3 standing = player->object().position();
        Input::simulate("<Keyboard>/w", 1);
        wait(45);
        Input::simulate("<Keyboard>/w", 0);
        wait(45);
        EXPECT_LT(glm::distance(player->object().position(), standing), 0.2f) << "the player walked off meanwhile";
        const vec3 stall(2.0f * at.x, 0, 2.0f * at.y);
        vec3 rigAt = rig.object().position();
        rigAt.y = 0;
        EXPECT_LT(glm::distance(rigAt, stall), 12.0f) << "the camera is not over the stall";
        shoot("closeup_market_stall");
        ASSERT_TRUE(runFor(600, [&] { return !rig.cameraShowingSomething; }));
        wait(60);
        vec3 playerAt = player->object().position(), back = rig.object().position();
        playerAt.y = back.y = 0;
        EXPECT_LT(glm::distance(back, playerAt), 2.0f) << "the camera did not come back to the player";
        EXPECT_EQ(rig.camDistance, distanceBefore);
    }
}

} // namespace
} // namespace fm::test
