// Notice boards and fortune wheels by real input, host and guest: the host, pen in hand, writes on a
// board through the writing window; a guest who joins later reads the words at once, spins the wheel
// with the interact button, and both peers watch it stop on the same angle. Writing no honest guest
// sends (no pen, no sign, a wheel past a full turn, a novel) is refused and leaves both peers running.
// A shade canopy stretches its roof to the size written on it, and an aquarium shows the fish dropped
// into it, which no pen can write over.
#include "DoorWalk.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WorldLabel.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "town/signs/SignManager.h"
#include "town/signs/WritableSign.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace fm::test {
namespace {

void hold(ChestStage& stage, const char* key) {
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey(key), 1);
    pockets.selectedSlot = 0;
    pockets.equipNewSelectedSlot();
    stage.step(5);
}

WritableSign* shownSign(ivec2 tile) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(tile.x, tile.y);
    return view ? view->get<WritableSign>() : nullptr;
}

ivec2 settingTile(const char* name) {
    const std::string v = peerSetting(name);
    return {std::stoi(v.substr(0, v.find(','))), std::stoi(v.substr(v.find(',') + 1))};
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!joinHost(me, stage)) return;
    const ivec2 board = settingTile("BOARD"), wheel = settingTile("WHEEL"), wheelStand = settingTile("WHEEL_STAND");
    // By the wheel, beside the board: the board's words come with its chunk, and the board shows them.
    standFacingNorth(stage, wheelStand);
    if (!stage.waitFor([&] { return shownSign(board) && shownSign(board)->shownText() == "Gone fishing"; }, 900)) {
        me.report("failed", "the guest never read the board: [" + SignManager::getSignText(board.x, board.y) + "]");
        return me.finish();
    }
    me.report("read");

    if (standFacingNorth(stage, wheelStand) != wheel) {
        me.report("failed", "the guest does not face the wheel");
        return me.finish();
    }
    stage.pressInteract();
    if (!stage.waitFor([&] { return !SignManager::getSignText(wheel.x, wheel.y).empty(); }, 300)) {
        me.report("failed", "the wheel did not spin for the guest");
        return me.finish();
    }
    me.report("spun", SignManager::getSignText(wheel.x, wheel.y));

    // Writing no honest guest sends: every one is refused by the host.
    CharPickUp& hands = *stage.player()->object().get<CharPickUp>();
    hands.CmdEditSignDetails(board.x, board.y, "Scrawled without a pen");
    hands.CmdEditSignDetails(board.x + 40, board.y + 40, "On thin air");
    hands.CmdEditSignDetails(wheel.x, wheel.y, "720");
    hands.CmdEditSignDetails(-5, 99999, "Off the island");
    hold(stage, "signPen");
    hands.CmdEditSignDetails(board.x, board.y, std::string(SignManager::kLongestText + 1, 'z'));
    stage.step(30);
    me.report("abused", SignManager::getSignText(board.x, board.y) + "|" + SignManager::getSignText(wheel.x, wheel.y));
    leaveTogether(me);
}

TEST(SignTogether, TheHostWritesABoardAndAGuestReadsItAndSpinsTheWheel) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(true, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 5);
    const ivec2 board = standFacingNorth(stage, open);
    const ivec2 wheelStand = open + ivec2(3, 0);
    const ivec2 wheel = board + ivec2(3, 0);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("noticeBoardPlaced"), board.x, board.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("fortuneWheelPlaced"), wheel.x, wheel.y);
    stage.step(20);
    ASSERT_TRUE(shownSign(board)) << "the board shows no writable part";
    ASSERT_TRUE(shownSign(wheel)) << "the wheel shows no writable part";

    // Without the pen the board is only a board: the button opens nothing.
    hold(stage, "woodPlank");
    stage.pressInteract();
    EXPECT_FALSE(SignManager::isWritingWindowOpen());

    // Pen in hand, the button opens the window; what is typed goes up when it closes.
    hold(stage, "signPen");
    stage.pressInteract();
    ASSERT_TRUE(SignManager::isWritingWindowOpen());
    SignManager& signs = *SignManager::manage;
    ASSERT_TRUE(signs.signInput && signs.signInput->focused());
    Input::simulateText("Gone fishing");
    stage.step(3);
    EXPECT_TRUE(stage.game().screenshot("town_sign_window"));
    // Typing moves nobody while the window is open.
    EXPECT_FALSE(Inventory::instance()->CanMoveCharacter());
    ASSERT_TRUE(stage.game().tap(signs.signWritingWindow->findDeep("Done")));
    ASSERT_TRUE(stage.waitFor([&] { return !SignManager::isWritingWindowOpen(); }, 60));
    ASSERT_TRUE(stage.waitFor([&] { return SignManager::getSignText(board.x, board.y) == "Gone fishing"; }, 60));
    EXPECT_EQ(shownSign(board)->shownText(), "Gone fishing");
    stage.step(10);
    // The words float over the board for anyone near it.
    const WorldLabel* card = nullptr;
    for (WorldLabel* label : Scene::current().findObjectsOfType<WorldLabel>())
        if (label->object().name == "SignCard") card = label;
    ASSERT_TRUE(card) << "no card shows the board's words";
    EXPECT_TRUE(card->showing());
    EXPECT_TRUE(stage.game().screenshot("town_sign_board"));

    // Opening and closing without a change sends nothing: the record stays as it was.
    stage.pressInteract();
    ASSERT_TRUE(SignManager::isWritingWindowOpen());
    EXPECT_EQ(signs.signInput->text, "Gone fishing");
    ASSERT_TRUE(stage.game().tap(signs.signWritingWindow->findDeep("Close")));
    ASSERT_TRUE(stage.waitFor([&] { return !SignManager::isWritingWindowOpen(); }, 60));
    EXPECT_EQ(signs.allSigns.size(), 1u);

    PeerGroup group([&] { stage.game().step(); });
    stage.stepWith([&] { group.round(); });
    shareHostPorts(group, gamePort, discoveryPort);
    const auto at = [](ivec2 t) { return std::to_string(t.x) + "," + std::to_string(t.y); };
    group.setSetting("BOARD", at(board));
    group.setSetting("WHEEL", at(wheel));
    group.setSetting("WHEEL_STAND", at(wheelStand));
    group.start("guest");
    const auto reportedOrFailed = [&](const char* key) {
        return guestReached(group, key, 5000) || group.reported("guest", "failed");
    };
    ASSERT_TRUE(reportedOrFailed("read"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");

    ASSERT_TRUE(reportedOrFailed("spun"));
    ASSERT_FALSE(group.reported("guest", "failed")) << group.value("guest", "failed");
    const std::string angle = group.value("guest", "spun");
    EXPECT_EQ(SignManager::getSignText(wheel.x, wheel.y), angle) << "both peers' wheels stop on the same angle";
    const float degrees = WritableSign::angleOf(angle);
    EXPECT_TRUE(degrees >= 0 && degrees < 360) << angle;
    // The wheel turns for its four seconds and comes to rest on that angle.
    stage.step(static_cast<int>(WritableSign::kSpinSeconds * 60) + 20);
    if (degrees != 0) {
        const vec3 turned = shownSign(wheel)->toSpin->localEulerAngles();
        EXPECT_NEAR(std::fmod(turned.z + 360.0f, 360.0f), degrees, 0.5f);
    }
    EXPECT_TRUE(stage.game().screenshot("town_sign_wheel"));

    ASSERT_TRUE(reportedOrFailed("abused"));
    EXPECT_EQ(group.value("guest", "abused"), "Gone fishing|" + angle);
    EXPECT_EQ(SignManager::getSignText(board.x, board.y), "Gone fishing");
    EXPECT_EQ(SignManager::getSignText(board.x + 40, board.y + 40), "");
    EXPECT_EQ(signs.allSigns.size(), 2u);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 600));
    EXPECT_EQ(group.wait("guest"), 0);

    // Taking the board up takes its words with it.
    sharer.RpcUpdateOnTileObject(-1, board.x, board.y);
    stage.step(2);
    EXPECT_EQ(SignManager::getSignText(board.x, board.y), "");
}

TEST(SignTogether, ACanopyStretchesToItsWrittenSizeAndAnAquariumShowsItsFish) {
    FaultWatch faults;
    ChestStage stage(true, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    WorldManager& world = *WorldManager::instance();
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 5);
    const ivec2 ahead = standFacingNorth(stage, open);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("shadeCanopyPlaced"), ahead.x, ahead.y);
    stage.step(20);
    WritableSign* canopy = shownSign(ahead);
    ASSERT_TRUE(canopy && canopy->roofToScale) << "the canopy shows no roof to stretch";
    EXPECT_EQ(canopy->roofToScale->localScale(), vec3(1, WritableSign::kRoofHeightScale, 1)) << "one tile unwritten";

    // Pen in hand, its size is written through the window like any sign's words.
    hold(stage, "signPen");
    stage.pressInteract();
    ASSERT_TRUE(SignManager::isWritingWindowOpen());
    Input::simulateText("3x5x1");
    stage.step(3);
    ASSERT_TRUE(stage.game().tap(SignManager::manage->signWritingWindow->findDeep("Done")));
    ASSERT_TRUE(stage.waitFor([&] { return SignManager::getSignText(ahead.x, ahead.y) == "3x5x1"; }, 60));
    EXPECT_EQ(canopy->roofToScale->localScale(), vec3(3, WritableSign::kRoofHeightScale, 5));
    stage.step(10);
    EXPECT_TRUE(stage.game().screenshot("town_sign_canopy"));
    // Sizes as written: a word counts nothing, too few parts change nothing, and no roof reaches
    // past its span.
    struct Case {
        const char* text;
        vec3 scale;
    };
    const float h = WritableSign::kRoofHeightScale, most = WritableSign::kRoofMostTiles;
    for (const Case& c : {Case{"2x2x0", {2, h, 2}}, Case{"4xwidex1", {4, h, 0}}, Case{"6x2", {4, h, 0}},
                          Case{"900x-3x1", {most, h, 0}}, Case{"", {1, h, 1}}}) {
        SignManager::changeSignDetails(ahead.x, ahead.y, c.text);
        EXPECT_EQ(canopy->roofToScale->localScale(), c.scale) << '"' << c.text << '"';
    }

    // The aquarium in its place: the fish dropped from the hand go in and show behind the glass.
    sharer.RpcUpdateOnTileObject(-1, ahead.x, ahead.y);
    ASSERT_TRUE(stage.waitFor([&] { return shownSign(ahead) == nullptr; }, 60)) << "the canopy is still shown";
    const TileObjectSettings& tankRules = *world.settingsOf(ObjectTables::objectId("aquariumPlaced"));
    tankRules.placeMultiTiledObject(ahead.x, ahead.y, 1);
    world.refreshTileObjectsOnChunksInUse(ahead.x, ahead.y, false);
    ASSERT_TRUE(stage.waitFor([&] { return shownSign(ahead) != nullptr; }, 60));
    WritableSign& tank = *shownSign(ahead);
    ASSERT_TRUE(tank.isAnimalTank);
    ASSERT_EQ(tank.fishObjects.size(), 5u);
    for (const Ref<Object>& place : tank.fishObjects)
        EXPECT_FALSE(place->activeSelf()) << "an empty tank shows no fish";
    const int perch = Inventory::instance()->idOfKey("mudPerch");
    ASSERT_GE(perch, 0);
    for (int n = 1; n <= 2; ++n) {
        hold(stage, "mudPerch");
        stage.game().press("q");
        ASSERT_TRUE(
            stage.waitFor([&] { return ContainerManager::manage->GetAmountOfFishInPond(ahead.x, ahead.y) == n; }, 60))
            << "fish " << n;
    }
    EXPECT_EQ(SignManager::getSignText(ahead.x, ahead.y), fmt::format("<{0}> <{0}> <-1> <-1> <-1> ", perch));
    // Each fish scales in after a moment at its place; the empty places stay hidden.
    stage.step(120);
    for (std::size_t place = 0; place < 5; ++place) {
        EXPECT_EQ(tank.fishShown()[place], place < 2 ? perch : -1) << place;
        EXPECT_EQ(tank.fishObjects[place]->activeSelf(), place < 2) << place;
    }
    EXPECT_EQ(tank.fishObjects[0]->localScale(), vec3(1));
    // Seen from beside it, past the player.
    standFacingNorth(stage, open + ivec2(2, -2));
    EXPECT_TRUE(stage.game().screenshot("town_sign_aquarium"));
    standFacingNorth(stage, open);
    // The pen writes nothing over an aquarium's fish: the button opens no window on it.
    hold(stage, "signPen");
    stage.pressInteract();
    EXPECT_FALSE(SignManager::isWritingWindowOpen());
    // A fish taken out swims away from its place.
    ContainerManager::manage->GetFirstFishFromPond(ahead.x, ahead.y);
    stage.step(60);
    EXPECT_EQ(tank.fishShown()[1], -1);
    EXPECT_FALSE(tank.fishObjects[1]->activeSelf());
    EXPECT_TRUE(tank.fishObjects[0]->activeSelf());
}

} // namespace
} // namespace fm::test
