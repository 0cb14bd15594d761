// The bank's own keeper: once the bank stands, its keeper comes to the counter by herself, with no
// house in town, and stays there through the day; the player walks in through the door, meets her,
// and her counter talk opens the account and the town's debt.
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "BankStage.h"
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
    // the keeper comes. In through the door.
    const ivec2 open = raiseBank(stage);
    CharMovement& player = *stage.player();
    ASSERT_TRUE(walkIntoBank(stage, open)) << "the door took no one in";
    ASSERT_TRUE(stage.waitFor([&] { return NPCManager::manage->getMapAgentForNPC(keeperNo) != nullptr; }, 600));
    EXPECT_FALSE(NPCManager::status(keeperNo)->hasMovedIn) << "she lives at the bank, not in a house";

    // She reaches the counter and counts as at work there.
    ASSERT_TRUE(stage.waitFor([&] { return keeperAtCounter(keeperNo); }, 60 * 120))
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
