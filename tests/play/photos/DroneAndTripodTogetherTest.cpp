// The drone and the tripod between a host and a guest, by the real keys. The guest sends a drone up
// from its hand with Use and looks through it, where Use takes no photo but brings a hidden interface
// back; it flies it with the keys: P halves its pace and right Shift spurs it on;
// the host sees it fly there, rotors spinning. Flown past 60 from its pilot it comes home to the
// guest's pockets and the guest may walk again; a save made while it flies still counts it in. The guest's haircut
// closes in on its face and eases back, and the morning's market stall is shown off on the guest's screen too. The host
// uses a tripod it stands before with Interact, and walking away from it closes the view once the player is more than
// 60 from the lens.
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Renderer.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/camera/CameraController.h"
#include "presentation/drone/Drone.h"
#include "presentation/photos/PhotoManager.h"
#include "presentation/tripod/CamerTripod.h"
#include "presentation/tripod/Viewfinder.h"
#include "save/SaveRecords.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "town/market/MarketPlaceManager.h"
#include "trade/salon/HairDresserMenu.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

void shoot(const char* name) {
    if (!Renderer::ready() || !std::getenv("FENMOOR_SHOTS")) return;
    Engine::redraw();
    Renderer::screenshot(std::string(FENMOOR_SOURCE_DIR) + "/build/shots/" + name + ".png");
}

/// How far the drone goes while `keys` are held for `frames` frames.
float flown(PeerChild& me, const Drone& drone, std::initializer_list<const char*> keys, int frames) {
    const vec3 from = drone.object().position();
    for (const char* key : keys) Input::simulate(key, 1);
    for (int i = 0; i < frames; ++i) me.step();
    for (const char* key : keys) Input::simulate(key, 0);
    return glm::distance(from, drone.object().position());
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me, 30, 640, 360));
    Inventory& pockets = *Inventory::instance();
    const int droneItem = pockets.idOfKey("skipperDrone");
    ASSERT_GE(droneItem, 0);
    pockets.selectedSlot = 0;
    pockets.invSlots[0].updateSlotContentsAndRefresh(droneItem, 1);
    pockets.equipNewSelectedSlot();
    CharMovement& player = *localPlayer();
    EquipItemToChar& hands = *player.object().get<EquipItemToChar>();
    ASSERT_TRUE(me.stepUntil(
        [&] { return hands.itemCurrentlyHolding && hands.itemCurrentlyHolding->getItemId() == droneItem; }, 300));
    for (int i = 0; i < 30; ++i) me.step();

    Input::simulate("<Keyboard>/o", 1);
    for (int i = 0; i < 4; ++i) me.step();
    Input::simulate("<Keyboard>/o", 0);
    ASSERT_TRUE(me.stepUntil([] { return Drone::localDrone() != nullptr; }, 300)) << "the drone never went up";
    Drone& drone = *Drone::localDrone();
    me.report("flying", fmt::format("{} {} {}", pockets.getAmountOfItemInAllSlots(droneItem), player.moveLockRotateSlow,
                                    viewfinder::isOpen()));
    for (int i = 0; i < 30; ++i) me.step();

    // Up a little with N, then forward at the usual pace, slowed, and spurred on.
    flown(me, drone, {"<Keyboard>/n"}, 40);
    const float usual = flown(me, drone, {"<Keyboard>/w"}, 90);
    Input::simulate("<Keyboard>/p", 1);
    me.step();
    Input::simulate("<Keyboard>/p", 0);
    for (int i = 0; i < 60; ++i) me.step();
    const float slow = flown(me, drone, {"<Keyboard>/w"}, 90);
    const float spurred = flown(me, drone, {"<Keyboard>/w", "<Keyboard>/rightShift"}, 90);
    shoot("drone_view");
    // Through the drone Use takes no photo; with the interface hidden, Use brings it back.
    const auto tap = [&](const char* key) {
        Input::simulate(key, 1);
        for (int i = 0; i < 2; ++i) me.step();
        Input::simulate(key, 0);
        for (int i = 0; i < 20; ++i) me.step();
    };
    const int photosBefore = PhotoManager::savedPhotoCount();
    tap("<Keyboard>/o");
    tap("<Keyboard>/c");
    const bool hidden = viewfinder::hidingHud();
    tap("<Keyboard>/o");
    me.report("use", fmt::format("{} {} {} {}", PhotoManager::savedPhotoCount() - photosBefore, hidden,
                                 viewfinder::hidingHud(), viewfinder::isOpen()));
    me.report("paces", fmt::format("{:.3f} {:.3f} {:.3f}", usual, slow, spurred));
    me.report("at", fmt::format("{:.2f} {:.2f} {:.2f}", drone.object().position().x, drone.object().position().y,
                                drone.object().position().z));
    for (int i = 0; i < 60; ++i) me.step();

    // Away past the edge of its range: it comes home.
    Input::simulate("<Keyboard>/w", 1);
    Input::simulate("<Keyboard>/rightShift", 1);
    const bool home = me.stepUntil([] { return Drone::localDrone() == nullptr; }, 2400);
    Input::simulate("<Keyboard>/w", 0);
    Input::simulate("<Keyboard>/rightShift", 0);
    ASSERT_TRUE(home) << "the drone never came home";
    for (int i = 0; i < 20; ++i) me.step();
    me.report("landed", fmt::format("{} {} {}", pockets.getAmountOfItemInAllSlots(droneItem), player.moveLockRotateSlow,
                                    viewfinder::isOpen()));
    for (int i = 0; i < 60; ++i) me.step();

    // The guest's own haircut closes in on its face and eases back once cancelled.
    CameraController& rig = *CameraController::control;
    HairDresserMenu& salon = *HairDresserMenu::menu;
    const vec3 pivotAtRest = rig.Camera_Y->localPosition();
    salon.openHairCutMenu(false);
    for (int i = 0; i < 120; ++i) me.step();
    const bool closedIn = rig.zoomOnChar && glm::distance(rig.cameraTrans->localPosition(), vec3(0, 5, -5)) < 1;
    ASSERT_TRUE(clickByPointer([&] { me.step(); }, salon.cancelButton.get()));
    const bool back = me.stepUntil([&] { return !rig.zoomOnChar; }, 400) &&
                      glm::distance(rig.Camera_Y->localPosition(), pivotAtRest) < 1e-4f;
    me.report("haircut", fmt::format("{} {}", closedIn, back));

    // The host's market visitor is shown off here too, and the camera comes back to this player.
    me.report("readyForStall");
    const bool shown = me.stepUntil([&] { return rig.cameraShowingSomething; }, 1200);
    const bool over = shown && me.stepUntil([&] { return !rig.cameraShowingSomething; }, 900);
    for (int i = 0; i < 60; ++i) me.step();
    vec3 at = player.object().position(), camera = rig.object().position();
    at.y = camera.y = 0;
    me.report("stall", fmt::format("{} {} {:.1f}", shown, over, glm::distance(at, camera)));
    for (int i = 0; i < 30; ++i) me.step();

    // Up once more, and the guest leaves with the drone still in the air.
    pockets.invSlots[0].updateSlotContentsAndRefresh(droneItem, 1);
    pockets.equipNewSelectedSlot();
    me.stepUntil([&] { return hands.itemCurrentlyHolding && hands.itemCurrentlyHolding->getItemId() == droneItem; },
                 300);
    for (int i = 0; i < 30; ++i) me.step();
    Input::simulate("<Keyboard>/o", 1);
    for (int i = 0; i < 4; ++i) me.step();
    Input::simulate("<Keyboard>/o", 0);
    me.stepUntil([] { return Drone::localDrone() != nullptr; }, 300);
    for (int i = 0; i < 30; ++i) me.step();
    // A save now (an autosave, or the one made on leaving) still counts the drone in its slot, and
    // only there: the live pockets stay as they are while it flies.
    PlayerInv record;
    record.SaveInv();
    me.report("savedInFlight", fmt::format("{} {} {}", record.itemsInInvSlots[0] == droneItem, record.stacksInSlots[0],
                                           pockets.getAmountOfItemInAllSlots(droneItem)));
    me.report("leaving", Drone::localDrone() ? "flying" : "grounded");
    me.finish();
    std::_Exit(0);
}

Drone* guestsDrone() {
    for (Drone* d : Scene::current().findObjectsOfType<Drone>())
        if (!d->object().destroyPending()) return d;
    return nullptr;
}

TEST(DroneAndTripodTogether, AGuestsDroneFliesForTheHostToSeeAndATripodsViewClosesPastSixty) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    startMainScene(640, 360);
    ASSERT_TRUE(hostSharedIsland());
    ASSERT_TRUE(runFor(300, [] { return localPlayer() != nullptr; }));
    CharMovement& player = *localPlayer();
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    putPlayer(player, dock() + vec3(0, 1, 0));

    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "flying"); }, 9000));
    EXPECT_EQ(group.value("guest", "flying"), "0 true true")
        << "the drone left the hand, the guest stands, the view is up";
    ASSERT_TRUE(group.runUntil([] { return guestsDrone() != nullptr; }, 300)) << "the host never saw the drone";
    Drone& seen = *guestsDrone();
    EXPECT_FALSE(seen.flying()) << "the host flies no guest's drone";
    Object* rotor = seen.object().findDeep("rotorFL");
    ASSERT_TRUE(rotor);
    const quat turnBefore = rotor->localRotation();
    const vec3 seenBefore = seen.object().position();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "at"); }, 3000));
    group.runUntil([] { return false; }, 20);
    if (std::getenv("FENMOOR_SHOTS")) {
        // The host steps over for a look at it.
        const vec3 below = seen.object().position();
        putPlayer(player, vec3(below.x, below.y - 4, below.z + 9));
        group.runUntil([] { return false; }, 25);
        shoot("drone_seen_by_host");
        putPlayer(player, dock() + vec3(0, 1, 0));
    }
    EXPECT_LT(std::abs(glm::dot(rotor->localRotation(), turnBefore)), 0.9999f) << "the rotors stand still here";
    EXPECT_GT(glm::distance(seen.object().position(), seenBefore), 3.0f) << "the host did not see it fly";
    float x = 0, y = 0, z = 0;
    std::sscanf(group.value("guest", "at").c_str(), "%f %f %f", &x, &y, &z);
    EXPECT_LT(glm::distance(seen.object().position(), vec3(x, y, z)), 3.0f) << "the host sees it where it flies";
    EXPECT_EQ(group.value("guest", "use"), "0 true false true") << "photos taken, hidden, hidden after Use, open";
    float usual = 0, slow = 0, spurred = 0;
    std::sscanf(group.value("guest", "paces").c_str(), "%f %f %f", &usual, &slow, &spurred);
    EXPECT_GT(usual, 5.0f);
    EXPECT_NEAR(slow / usual, 0.45f, 0.08f) << "P does not slow it";
    EXPECT_GT(spurred / usual, 2.0f) << "right Shift does not spur it on";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "landed"); }, 3000));
    EXPECT_EQ(group.value("guest", "landed"), "1 false false") << "home in the pockets, walking, view closed";
    ASSERT_TRUE(group.runUntil([] { return guestsDrone() == nullptr; }, 300)) << "the landed drone stays in the air";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "haircut"); }, 1200));
    EXPECT_EQ(group.value("guest", "haircut"), "true true") << "the guest's haircut closes in and eases back";

    // The morning's market visitor, for both players to see.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "readyForStall"); }, 600));
    WorldManager& world = *WorldManager::instance();
    const int tent = ObjectTables::objectId("marketTent");
    ASSERT_GE(tent, 0);
    const ivec2 stall = WorldManager::tileOf(player.object().position()) + ivec2(6, 6);
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(tent, stall.x, stall.y, 1);
    group.runUntil([] { return false; }, 30);
    MarketPlaceManager::placeMarketStallAndSpawnNPC();
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "stall"); }, 2400));
    float away = 99;
    char shown[8] = {}, over[8] = {};
    std::sscanf(group.value("guest", "stall").c_str(), "%7s %7s %f", shown, over, &away);
    EXPECT_STREQ(shown, "true") << "the guest never saw the stall";
    EXPECT_STREQ(over, "true");
    EXPECT_LT(away, 2.0f) << "the guest's camera did not come back to its player";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "leaving"); }, 900));
    EXPECT_EQ(group.value("guest", "savedInFlight"), "true 1 0") << "a save in flight lost the drone";
    EXPECT_EQ(group.value("guest", "leaving"), "flying");
    EXPECT_EQ(group.wait("guest"), 0);
    // The drone of a pilot who left is put away; the host never takes over its flight.
    EXPECT_TRUE(runFor(600, [] { return guestsDrone() == nullptr; })) << "the leaver's drone hangs in the air";
    EXPECT_FALSE(player.moveLockRotateSlow);
    EXPECT_EQ(Drone::localDrone(), nullptr);

    // The tripod: stood before, used with Interact, walked away from.
    const int tripod = ObjectTables::objectId(CamerTripod::kTileObjectKey);
    ASSERT_GE(tripod, 0);
    const ivec2 here = WorldManager::tileOf(player.object().position());
    const ivec2 at = here + ivec2(1, 0);
    world.onTileMap(at.x, at.y) = tripod;
    world.rotationMap(at.x, at.y) = 1;
    world.refreshTileObjectsOnChunksInUse(at.x, at.y, false);
    player.object().setRotation(math::euler(0, 90, 0));
    runFor(60, [] { return false; });
    shoot("tripod_placed");
    Input::simulate("<Keyboard>/f", 1);
    runFor(30, [] { return false; });
    Input::simulate("<Keyboard>/f", 0);
    ASSERT_TRUE(runFor(60, [] { return viewfinder::isOpen(); })) << "Interact did not open the tripod's view";
    shoot("tripod_view");
    const vec3 lens = CamerTripod::lensAt(at);
    // Most of the way off at once, then the last steps on foot.
    putPlayer(player, lens + vec3(0, 0, -58.5f));
    player.object().setRotation(math::euler(0, 180, 0));
    runFor(20, [] { return false; });
    EXPECT_TRUE(viewfinder::isOpen()) << "the view closed within 60";
    Input::simulate("<Keyboard>/w", 1);
    float farthestOpen = 0;
    const bool closed = runFor(600, [&] {
        const float away = glm::distance(player.object().position(), lens);
        if (viewfinder::isOpen()) farthestOpen = std::max(farthestOpen, away);
        return !viewfinder::isOpen();
    });
    Input::simulate("<Keyboard>/w", 0);
    EXPECT_TRUE(closed) << "walking away never closed the view";
    EXPECT_LE(farthestOpen, 60.5f);
    // The body's shown pose trails its physics pose by a hair, which the check reads.
    EXPECT_GT(glm::distance(player.object().position(), lens), 59.9f);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
