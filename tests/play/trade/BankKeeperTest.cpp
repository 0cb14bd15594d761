// The bank's own keeper: once the bank stands, its keeper comes to the counter by herself, with no
// house in town, and stays there through the day; the player walks in through the door, meets her,
// and her counter talk opens the account and the town's debt.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/schedule/Locations.h"
#include "support/FaultWatch.h"
#include "town/TownManager.h"
#include "trade/LiveInKeepers.h"
#include "trade/bank/BankMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

TEST(TradeBankKeeper, TheBankStandingBringsItsKeeperWhoseTalkOpensTheAccount) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    ChestStage stage(pictures, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    const int keeperNo = liveinkeepers::keeperOf(Locations::Bank);
    ASSERT_GE(keeperNo, 0) << "someone works at the bank";
    EXPECT_FALSE(NPCDetails::get(keeperNo)->keeperConvos.empty());
    EXPECT_FALSE(NPCManager::manage->getMapAgentForNPC(keeperNo)) << "no bank, no keeper";

    // The bank goes up beside the landing; its interior is made as the player nears its door, and with it
    // the keeper comes.
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    const ivec2 bank = open + ivec2(-1, 2);
    WorldManager& world = *WorldManager::instance();
    world.settingsOf(ObjectTables::objectId("bank"))->placeMultiTiledObject(bank.x, bank.y, 1);
    world.refreshTileObjectsOnChunksInUse(bank.x, bank.y, false);
    stage.step(10);

    // In through the door.
    CharMovement& player = *stage.player();
    const vec3 above{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)) + 1.0f, open.y * 2.0f};
    player.object().setPosition(above);
    if (auto* body = player.MyRigidBody.get()) body->teleport(above);
    player.object().setEulerAngles({0, 0, 0});
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    stage.step(30);
    stage.game().hold("<Keyboard>/w", true);
    ASSERT_TRUE(stage.waitFor([&] { return player.object().position().y < -11; }, 600)) << "the door took no one in";
    stage.game().hold("<Keyboard>/w", false);
    ASSERT_TRUE(stage.waitFor([&] { return NPCManager::manage->getMapAgentForNPC(keeperNo) != nullptr; }, 600));
    EXPECT_FALSE(NPCManager::status(keeperNo)->hasMovedIn) << "she lives at the bank, not in a house";

    // She reaches the counter and counts as at work there.
    ASSERT_TRUE(stage.waitFor(
        [&] {
            const NPCAI* keeper = NPCManager::manage->getVendorNPC(Locations::Bank);
            return keeper && keeper->NPCNo == keeperNo && keeper->isAtWork();
        },
        60 * 120))
        << "the keeper never came to the counter";
    stage.step(60);
    if (pictures) stage.game().screenshot("bank_keeper_counter");

    // The first word is her introduction; after that the counter talk opens the account, and its second
    // choice the town's debt.
    Game& game = stage.game();
    NPCAI& keeper = *NPCManager::manage->getVendorNPC(Locations::Bank);
    const NPCBuildingDoors& doors = *TownManager::shopFloor(static_cast<int>(Locations::Bank));
    // The player stands before the counter, on the door's side, facing her across it.
    const auto talkAtCounter = [&] {
        game.waitFor([] { return !ConversationManager::IsConversationActive() && !BankMenu::isOpen(); }, 600);
        game.step(60);
        const vec3 her = keeper.object().position();
        vec3 toDoor = doors.inside->position() - her;
        toDoor.y = 0;
        toDoor = glm::normalize(toDoor);
        const vec3 at = her + toDoor * 2.6f + vec3(0, 0.3f, 0);
        player.object().setPosition(at);
        if (auto* body = player.MyRigidBody.get()) body->teleport(at);
        player.object().setRotation(math::lookRotation(-toDoor));
        game.step(10);
        stage.pressInteract();
        return game.waitFor([] { return ConversationManager::IsConversationActive(); }, 120);
    };
    ASSERT_TRUE(talkAtCounter());
    ASSERT_TRUE(clickUntil(game, [] { return talkName() == "BankerIntroduction"; })) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
    EXPECT_FALSE(BankMenu::isOpen());

    ASSERT_TRUE(talkAtCounter());
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "BankerKeeper"; })) << talkName();
    ASSERT_TRUE(choose(game, 0));
    ASSERT_TRUE(clickUntil(game, [] { return BankMenu::isOpen(); })) << "her talk opens the bank window";
    EXPECT_FALSE(BankMenu::menu->donating);
    game.step(40);
    if (pictures) game.screenshot("bank_keeper_window");
    BankMenu::menu->close();

    ASSERT_TRUE(talkAtCounter());
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "BankerKeeper"; })) << talkName();
    ASSERT_TRUE(choose(game, 1));
    ASSERT_TRUE(clickUntil(game, [] { return BankMenu::isOpen(); }));
    EXPECT_TRUE(BankMenu::menu->donating);
    BankMenu::menu->close();
}

} // namespace
} // namespace fm::test
