// A guest restyles the host's cabin with a styling kit by real input: the kit's question at the door,
// the editor's roof and fence, and "Done"; the host's relay brings the new look to both peers. Then the
// host moves the cabin and places its move deed; after the night both peers see the cabin, restyled
// and named, on its new site and nothing left on the old one. Looks, upgrades and requests no honest guest
// sends are refused on the way, and both peers run on.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "TownTalk.h"
#include "TownTogether.h"
#include "animals/AnimalAI.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "town/exterior/HouseEditor.h"
#include "town/exterior/PlayerHouseExterior.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseManager.h"
#include "town/moving/BuildingManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

namespace fm::test {
namespace {

/// The cabin as this peer keeps it: its look's record (none before it exists) and whether it is shown.
const HouseExterior* lookAt(ivec2 house) { return HouseManager::manage->getHouseExteriorIfItExists(house.x, house.y); }

/// Stands the player a few tiles before the house's door side, facing it (north), the camera behind.
void standBefore(ChestStage& stage, ivec2 house) {
    CharMovement* me = stage.player();
    const WorldManager& world = *WorldManager::instance();
    const ivec2 tile = house + ivec2(1, -4);
    const vec3 at{2.0f * tile.x, static_cast<float>(world.heightMap(tile.x, tile.y)) + 0.6f, 2.0f * tile.y};
    me->object().setPosition(at);
    if (auto* body = me->MyRigidBody.get()) body->teleport(at);
    me->object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
}

bool tapped(ChestStage& stage, Button* button) {
    return button && stage.game().tap(&button->object()) && (stage.step(4), true);
}

/// Restyles the house in front with a kit as a player does; what went wrong, or empty.
std::string restyleWithKit(ChestStage& stage, ivec2 house) {
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[0].updateSlotContentsAndRefresh(pockets.idOfKey("houseKit"), 1);
    pockets.selectedSlot = 0;
    pockets.equipNewSelectedSlot();
    standBefore(stage, house);
    // Walked up until the house is in reach of the kit.
    const Object& body = stage.player()->object();
    Game& game = stage.game();
    game.hold("<Keyboard>/w", true);
    stage.waitFor([&] { return HouseEditor::houseInFront(body.position(), body.forward()) == house; }, 300);
    game.hold("<Keyboard>/w", false);
    stage.step(10);
    pressInteract([&] { stage.step(1); });
    if (!clickUntil(game, [] { return optionsShown(); })) {
        const ivec2 ahead = HouseEditor::houseInFront(body.position(), body.forward());
        const vec3 p = body.position(), f = body.forward();
        return fmt::format("no question at the door [{}] ahead {},{} house {},{} at {},{},{} facing {},{},{} object {}",
                           talkName(), ahead.x, ahead.y, house.x, house.y, p.x, p.y, p.z, f.x, f.y, f.z,
                           WorldManager::instance()->onTileMap(house.x, house.y));
    }
    if (!choose(game, 0)) return "the first answer could not be chosen";
    HouseEditor& editor = *HouseEditor::edit;
    if (!stage.waitFor([&] { return editor.windowOpen; }, 600)) return "the editor did not open: " + talkName();
    if (editor.currentlyEditing != house) return "the editor opened over another house";
    const bool chosen =
        tapped(stage, editor.tabButton(PlayerHouseExterior::roof)) && tapped(stage, editor.optionButton(1)) &&
        tapped(stage, editor.tabButton(PlayerHouseExterior::fence)) && tapped(stage, editor.optionButton(1));
    if (!chosen) return "a choice in the editor could not be tapped";
    editor.nameField()->setText("Gull's Rest");
    return tapped(stage, editor.doneButton()) ? "" : "Done could not be tapped";
}

bool showsRestyled(ivec2 house) {
    const HouseExterior* look = lookAt(house);
    const DisplayPlayerHouseTiles* shown = HouseManager::manage->findHousesOnDisplay(house.x, house.y);
    const PlayerHouseExterior* drawn = shown ? shown->object().get<PlayerHouseExterior>() : nullptr;
    return look && look->roof == 1 && look->fence == 1 && look->houseName == "Gull's Rest" && drawn &&
           drawn->shownChoices()[0] == 1;
}

void runGuest() {
    TownGuest guest;
    if (!guest.join()) return;
    ChestStage& stage = guest.stage;
    const ivec2 house = sharedTile("HOUSE"), to = sharedTile("TO");
    standBefore(stage, house);
    if (!stage.waitFor([&] { return HouseManager::manage->findHousesOnDisplay(house.x, house.y); }, 600)) {
        return guest.fail("the cabin is not shown on the guest");
    }
    if (const std::string wrong = restyleWithKit(stage, house); !wrong.empty()) {
        return guest.fail("the kit did not restyle the cabin: " + wrong);
    }
    if (!stage.waitFor([&] { return showsRestyled(house); }, 300)) {
        return guest.fail("the host's relay never brought the new look");
    }
    guest.me.report("styled");

    // Looks no honest guest sends (a pattern past its table, a name past its length, a look for open
    // ground, none at all) and guest-house upgrades of a cabin and of no tile: each is refused, and
    // both peers run on with the cabin as it was.
    CharMovement& me = *stage.player();
    const HouseExterior styled = *lookAt(house);
    HouseExterior wild = styled, wordy = styled, adrift = styled;
    wild.wallMat = 9999;
    wordy.houseName = std::string(4096, 'x');
    adrift.xPos = to.x;
    adrift.yPos = to.y;
    for (const HouseExterior& bad : {wild, wordy, adrift}) me.CmdUpdateHouseExterior(bad);
    me.CmdUpdateHouseExterior(std::nullopt);
    me.CmdUpgradeGuestHouse(house.x, house.y);
    me.CmdUpgradeGuestHouse(-3, 1 << 20);
    me.CmdRequestHouseExterior(to.x, to.y);
    me.CmdRequestHouseInterior(to.x, to.y);
    me.CmdRequestHouseInterior(-1, 5);
    stage.step(60);
    if (!showsRestyled(house) || lookAt(to)) return guest.fail("a refused look reached the guest");
    guest.me.report("abused", std::to_string(WorldManager::instance()->onTileStatusMap(house.x, house.y)));

    // The night the host moves the cabin: the guest confirms its own night and finds it moved.
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const int day = sharer.daysChanged;
    const int cabin = ObjectTables::objectId("homeCabin");
    const WorldManager& world = *WorldManager::instance();
    const auto moved = [&] {
        return sharer.daysChanged > day && !sharer.sleeping && world.onTileMap(to.x, to.y) == cabin &&
               world.onTileMap(house.x, house.y) == -1;
    };
    if (!confirmTheNightUntil([&] { stage.step(1); }, moved)) {
        return guest.fail("the cabin did not move overnight on the guest");
    }
    standBefore(stage, to);
    if (!stage.waitFor([&] { return showsRestyled(to); }, 600)) {
        return guest.fail("the moved cabin lost its look on the guest");
    }
    guest.finishWith("moved");
}

TEST(HouseStyleTogether, AGuestRestylesTheHostsCabinAndBothSeeItMoveOvernight) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    TownTogether together;
    ChestStage& stage = together.stage;
    ASSERT_TRUE(together.host("Wren")) << stage.failure();
    WorldManager& world = *WorldManager::instance();
    // The host's cabin on open ground near the landing, and open ground for its next site.
    const ivec2 house = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6) + ivec2(-1, 2);
    const ivec2 to = PlayerStage::landNear(house + ivec2(14, 0), 6) + ivec2(-1, 2);
    ASSERT_GT(std::abs(to.x - house.x) + std::abs(to.y - house.y), 6);
    const int cabin = ObjectTables::objectId("homeCabin");
    world.settingsOf(cabin)->placeMultiTiledObject(house.x, house.y, 1);
    world.refreshTileObjectsOnChunksInUse(house.x, house.y, false);
    standBefore(stage, house);
    // The landing's den keeps its hounds near the cabin; sent off, they leave the guest's walk up to
    // the door to the guest.
    stage.step(60);
    for (AnimalAI* creature : Scene::current().findObjectsOfType<AnimalAI>())
        if (glm::distance(creature->object().position(),
                          vec3(2.0f * house.x, 0, 2.0f * house.y) + vec3(0, creature->object().position().y, 0)) < 40)
            NetworkNavMesh::nav->UnSpawnAnAnimal(*creature, false);

    const int cabinStatus = world.onTileStatusMap(house.x, house.y);
    together.startGuest({{"HOUSE", house}, {"TO", to}});
    ASSERT_TRUE(together.reached("styled")) << together.failure();
    EXPECT_TRUE(stage.waitFor([&] { return showsRestyled(house); }, 120)) << "the host sees the guest's restyle";
    EXPECT_EQ(Inventory::instance()->getAmountOfItemInAllSlots(Inventory::instance()->idOfKey("houseKit")), 0);
    // Once the restyle's sparkle has settled.
    stage.step(120);
    stage.game().screenshot("house_style_together_host");
    ASSERT_TRUE(together.reached("abused")) << together.failure();
    EXPECT_TRUE(showsRestyled(house)) << "a refused look changed the host's cabin";
    EXPECT_EQ(lookAt(to), nullptr) << "open ground got a look";
    EXPECT_EQ(HouseManager::manage->getHouseInfoIfExists(to.x, to.y), nullptr) << "open ground got an interior";
    EXPECT_EQ(world.onTileStatusMap(house.x, house.y), cabinStatus) << "the cabin was marked for an upgrade";
    EXPECT_EQ(together.value("abused"), std::to_string(cabinStatus));

    // The host moves its house: the move deed goes down on the new site, and the night moves the cabin.
    BuildingManager& moves = *BuildingManager::manage;
    Inventory::instance()->changeWallet(BuildingManager::kMoveCost, false);
    moves.findMoveableBuildings();
    moves.movingHouse = true;
    moves.confirmWantToMoveBuilding();
    ASSERT_GE(moves.currentlyMoving, 0) << "the host's cabin is not being moved";
    Inventory& pockets = *Inventory::instance();
    const int moveDeed = pockets.idOfKey("houseMoveDeed");
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(ObjectTables::objectId(pockets.item(moveDeed)->placeable),
                                                         to.x, to.y, 1);
    stage.step(10);
    ASSERT_TRUE(nextMorning([&] { stage.step(1); }));
    EXPECT_EQ(world.onTileMap(to.x, to.y), cabin);
    EXPECT_EQ(world.onTileMap(house.x, house.y), -1);
    ASSERT_TRUE(together.reached("moved")) << together.failure();
    standBefore(stage, to);
    EXPECT_TRUE(stage.waitFor([&] { return showsRestyled(to); }, 300)) << "the host's moved cabin lost its look";
    EXPECT_TRUE(together.guestLeft());
}

} // namespace
} // namespace fm::test
