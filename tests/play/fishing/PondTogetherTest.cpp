// A pond shared by host and guest. The host's pond already holds two fish when a guest joins: the
// guest sees them swimming at once. The guest drops a third in by its own drop key; the host keeps
// it and both ponds show three. The guest's interact control opens the pond's window in pond mode.
#include "../together/SharedIsland.h"
#include "GuideStage.h"
#include "engine/input/Input.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "items/containers/ponds/FishPondDisplay.h"
#include "presentation/camera/CameraController.h"
#include "town/signs/SignManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/terrain/ChunkLoader.h"

namespace fm::test::guide {
namespace {

// One test body serves two processes: the host builds the pond and starts a guest, and in the
// guest process peerRole() is not empty, so the same test turns into runGuest. Tiles reach the
// guest as named settings, and its findings come back as keyed reports that the host waits for in
// order. The host must stock the pond before starting the guest, because the guest first waits for
// exactly two fish. Both sides count fish through fishShownAt, so they judge what the pond
// displays.
ivec2 tileSetting(const char* name) {
    const std::string v = peerSetting(name);
    const auto space = v.find(' ');
    // "12 -4" gives (12, -4). Text that doesn't start with a number makes stoi throw.
    return {std::stoi(v.substr(0, space)), std::stoi(v.substr(space + 1))};
}

/// The local player on `tile`, facing -z, with the views about it shown.
void standOn(ivec2 tile, const std::function<void()>& step) {
    CharMovement& me = *NetworkMapSharer::Instance->localChar;
    const WorldManager& world = *WorldManager::instance();
    // A tile is two units wide, so tile (10, 4) on ground of height 1 gives (20, 2.5, 8), a little
    // above the ground.
    const vec3 above{tile.x * 2.0f, world.heightMap(tile.x, tile.y) + 1.5f, tile.y * 2.0f};
    me.object().setPosition(above);
    me.object().setEulerAngles({0, 180, 0});
    if (auto* body = me.MyRigidBody.get()) body->teleport(above);
    // The chunk views ride on the camera rig: the rig comes onto the player, and the views round it show.
    ChunkLoader* loader = ChunkLoader::instance();
    if (loader && loader->object().parent()) loader->object().setLocalPosition(vec3(0));
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
    // 16 is a squared distance: the wait ends once the loader is within 4 units of the player,
    // height ignored. It gives up quietly after 600 steps, so callers check for themselves what is
    // shown.
    for (int i = 0; i < 600 && loader; ++i) {
        const vec3 d = loader->object().position() - me.object().position();
        if (d.x * d.x + d.z * d.z < 16) break;
        step();
    }
    if (loader) loader->forceInstantUpdateAtPos();
    showChunksNow();
    for (int i = 0; i < 40; ++i) step();
}

// Gives -1 when the tile has no view or no pond display, which keeps "not shown" apart from an
// empty pond's 0. Negative ids are empty places, and two fish of one kind count twice: {7, 7, -1}
// gives 2.
int fishShownAt(ivec2 pond) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(pond.x, pond.y);
    const FishPondDisplay* display = view ? view->get<FishPondDisplay>() : nullptr;
    if (!display) return -1;
    int n = 0;
    for (int id : display->showing) n += id >= 0 ? 1 : 0;
    return n;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    if (!joinHostAsGuest(me)) {
        me.report("failed", "join");
        return me.finish();
    }
    const auto step = [&] { me.step(); };
    const ivec2 pond = tileSetting("POND"), stand = tileSetting("STAND");
    standOn(stand, step);
    if (!me.stepUntil([&] { return fishShownAt(pond) == 2; }, 600)) {
        const WorldManager& world = *WorldManager::instance();
        me.report("failed", "the guest's pond shows " + std::to_string(fishShownAt(pond)) + " fish: [" +
                                SignManager::getSignText(pond.x, pond.y) + "] object " +
                                std::to_string(world.onTileMap(pond.x, pond.y)) + " view " +
                                (world.findTileObjectInUse(pond.x, pond.y) ? "yes" : "no"));
        return me.finish();
    }
    me.report("sawTwo");

    Inventory& pockets = *Inventory::instance();
    // The slot is selected and filled before equipping, so that the perch is what the hand takes
    // up.
    pockets.selectedSlot = 0;
    pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey("mudPerch"), 1);
    pockets.equipNewSelectedSlot();
    for (int i = 0; i < 5; ++i) step();
    // The key stays down across one step, so that a frame runs with it pressed.
    Input::simulate("<Keyboard>/q", 1);
    step();
    Input::simulate("<Keyboard>/q", 0);
    if (!me.stepUntil([&] { return fishShownAt(pond) == 3; }, 300)) {
        me.report("failed", "the guest's fish did not show in its pond");
        return me.finish();
    }
    // Read only after the third fish shows, so the drop has gone through by then.
    me.report("dropped", pockets.invSlots[0].isEmpty() ? "hand empty" : "hand full");

    Input::simulate("<Mouse>/rightButton", 1);
    for (int i = 0; i < 30; ++i) step();
    Input::simulate("<Mouse>/rightButton", 0);
    if (!me.stepUntil([] { return ChestWindow::chests && ChestWindow::chests->chestWindowOpen; }, 300)) {
        me.report("failed", "the pond's window did not open for the guest");
        return me.finish();
    }
    for (int i = 0; i < 3; ++i) step();
    const ChestWindow& window = *ChestWindow::chests;
    // Both the mode flag and the visible hunger message are needed; either one missing reports
    // "chest".
    me.report("window", window.pondMode && window.fishHungryMessage->activeInHierarchy() ? "pond" : "chest");
    // The condition is never true, so this simply runs 20 more steps before the network stops.
    me.stepUntil([] { return false; }, 20);
    Network::stop();
    me.finish();
}

TEST(PondTogether, AGuestSeesThePondsFishDropsOneInAndOpensItsWindow) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    for (int i = 0; i < 600 && !NetworkMapSharer::Instance->localChar; ++i) frame();
    ASSERT_TRUE(NetworkMapSharer::Instance->localChar);
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    const ivec2 stand = openLandNearDock(3);
    // Host and guest stand side by side, each facing a near corner of the pond.
    const ivec2 pond = stand + ivec2(0, -2);
    WorldManager& world = *WorldManager::instance();
    ContainerManager& containers = *ContainerManager::manage;
    world.settingsOf(ObjectTables::objectId("fishPond"))->placeMultiTiledObject(pond.x, pond.y, 1);
    const int perch = Inventory::instance()->idOfKey("mudPerch");
    ASSERT_TRUE(containers.AddFishToPond(perch, pond.x, pond.y));
    ASSERT_TRUE(containers.AddFishToPond(perch, pond.x, pond.y));
    standOn(stand, frame);

    PeerGroup group(frame);
    // With the host on (50, 40), the pond is placed at (50, 38) and the guest stands on (51, 40).
    startGuest(group, {{"POND", pond}, {"STAND", stand + ivec2(1, 0)}});
    const auto reportedOrFailed = [&](const char* key) {
        // A guest failure also ends the wait, instead of using up all 6000 rounds. A true result
        // therefore doesn't mean success, and each wait is followed by a check for "failed".
        return group.runUntil([&] { return group.reported("guest", key) || group.reported("guest", "failed"); }, 6000);
    };
    ASSERT_TRUE(reportedOrFailed("sawTwo"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    ASSERT_TRUE(reportedOrFailed("dropped"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "dropped"), "hand empty");
    // This reads the host's stored fish, not its display, which gets up to 60 more rounds to catch
    // up below.
    EXPECT_EQ(containers.GetAmountOfFishInPond(pond.x, pond.y), 3) << "the host keeps the guest's fish";
    ASSERT_TRUE(group.runUntil([&] { return fishShownAt(pond) == 3; }, 60)) << "the host's pond shows it too";
    ASSERT_TRUE(reportedOrFailed("window"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "window"), "pond");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 600));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test::guide
