// A newcomer's first copper tool, by the mouse and keys: with the starting purse and a morning's
// gathering picked up from the ground, the player sells the finds to John at his market stand through
// the give window, then buys the copper tool his stand carries; the day's "Buy a new tool" task ticks.
#include "../items/ChestStage.h"
#include "../player/PlayerStage.h"
#include "../residents/ResidentStage.h"
#include "../town/TownTalk.h"
#include "SellToBuyer.h"
#include "TradeSteps.h"
#include "engine/math/Maths.h"
#include "engine/physics/Rigidbody.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "support/SlotViews.h"
#include "town/market/MarketPlaceManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace fm::test {
namespace {

// The same number serves as the market's currentShopId and as the resident id handed to
// getMapAgentForNPC and liveResident.
constexpr int kJohn = 1;
// Has to stay below the tool's price yet reach it once the finds are sold; the two price checks at
// the stand hold the scenario to that.
constexpr int kStartingPurse = 250;

// Moves the object and, when there is one, its rigidbody to the same spot, so that the two don't
// disagree about where the player is. The 0.3 lift sets the feet just clear of the ground.
void putAt(CharMovement& player, vec3 at, vec3 facing) {
    player.object().setPosition(at + vec3(0, 0.3f, 0));
    if (auto* body = player.MyRigidBody.get()) body->teleport(at + vec3(0, 0.3f, 0));
    // Flattened before normalizing so the player stays upright; a facing with no horizontal part
    // would leave a zero vector that cannot be normalized.
    facing.y = 0;
    player.object().setRotation(math::lookRotation(glm::normalize(facing)));
}

// The stages feed one another: the finds gathered set the sum offered, the sale fills the wallet,
// and the wallet decides the purchase. ASSERT guards what later steps stand on, EXPECT the amounts
// and outcomes.
TEST(TradeFirstTool, AMorningsFindsSoldToJohnBuyTheCopperToolOfHisStand) {
    FaultWatch faults;
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    ChestStage stage(pictures, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    Game& game = stage.game();
    CharMovement& player = *stage.player();
    Inventory& pockets = *Inventory::instance();
    pockets.changeWalletToLoad(kStartingPurse);

    // A morning's finds lie on the ground; each heap is picked up by the Interact button.
    const int shell = pockets.idOfKey("spiralShell"), berry = pockets.idOfKey("brambleBerry");
    // This one tile anchors the whole scenario: the heaps are dropped here, the tent is placed
    // relative to it and John's map position is set to it.
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-14, 0), 6);
    WorldManager& world = *WorldManager::instance();
    // A tile is two world units wide and the tile's y becomes world z, so tile (100, 50) lies at x
    // 200, z 100, with the height read from the map.
    const vec3 ground{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)), open.y * 2.0f};
    for (const auto& [item, stack] : {std::pair{shell, 20}, std::pair{berry, 12}}) {
        putAt(player, ground, vec3(0, 0, 1));
        game.step(10);
        // Dropped 1.2 units along +z, the way putAt has just turned the player, so the heap lies
        // in front when Interact is pressed.
        player.CmdDropItem(item, stack, player.object().position(), player.object().position() + vec3(0, 0, 1.2f));
        game.step(60);
        // One press may not take the heap, so up to four are tried, stopping once the full stack
        // is in the pockets.
        for (int tries = 0; tries < 4 && pockets.getAmountOfItemInAllSlots(item) < stack; ++tries) {
            stage.pressInteract();
            game.step(20);
        }
        ASSERT_EQ(pockets.getAmountOfItemInAllSlots(item), stack) << pockets.item(item)->itemName;
    }
    // Plain catalogue value with no licence share added. With values of 10 and 5, for example, it
    // would be 20 * 10 + 12 * 5 = 260.
    const int finds = 20 * pockets.item(shell)->value + 12 * pockets.item(berry)->value;

    // John's stand in the market tent, on a day he visits.
    const ivec2 tent = open + ivec2(-1, 2);
    // For an open tile at (100, 50) the tent's corner is (99, 52), so a player walking straight
    // north from the tile meets the tent one column in from that corner.
    world.settingsOf(ObjectTables::objectId("marketTent"))->placeMultiTiledObject(tent.x, tent.y, 1);
    world.refreshTileObjectsOnChunksInUse(tent.x, tent.y, false);
    MarketPlaceManager::placeMarketStallAndSpawnNPC();
    ASSERT_EQ(MarketPlaceManager::manage->currentShopId, kJohn) << "John is the market's first visitor";
    // Starts John from the open tile, close to the tent, which shortens the walk awaited further
    // down.
    NPCManager::manage->getMapAgentForNPC(kJohn)->currentPosition = ground;
    const vec3 above = ground + vec3(0, 1, 0);
    player.object().setPosition(above);
    if (auto* body = player.MyRigidBody.get()) body->teleport(above);
    player.object().setEulerAngles({0, 0, 0});
    // Walking follows the camera's view, so the camera must look north as the player does or the
    // held key would lead past the door.
    CameraController::control->object().setRotation(quat(1, 0, 0, 0));
    game.step(30);
    game.hold("<Keyboard>/w", true);
    // The room lies far below the island, so a height under -11 tells that the door has taken the
    // player in.
    ASSERT_TRUE(game.waitFor([&] { return player.object().position().y < -11; }, 600)) << "the tent took no one in";
    game.hold("<Keyboard>/w", false);
    ShopBuyDrop* toolStall = nullptr;
    // The stall is polled because it may not be active or hold an item at once; a negative
    // myItemId means nothing is shown yet.
    ASSERT_TRUE(game.waitFor(
        [&] {
            for (ShopBuyDrop* s : ShopBuyDrop::all())
                if (s->stall.myStallType == StallType::Marketplace && s->stall.shopStallNo == 24 && s->myItemId >= 0 &&
                    s->object().activeInHierarchy())
                    toolStall = s;
            return toolStall != nullptr;
        },
        600))
        << "John's stand shows a copper tool";
    const InventoryItem& tool = *pockets.item(toolStall->myItemId);
    EXPECT_NE(tool.getInvItemName().find("Copper"), std::string::npos) << tool.getInvItemName();
    // Read before the purchase, because the final wallet is checked against it.
    const int price = toolStall->getSellPrice();
    // These two checks keep the premise honest: at a price of 600, say, the finds would have to
    // bring at least 350.
    EXPECT_LT(kStartingPurse, price) << "the purse alone does not buy it";
    EXPECT_GE(kStartingPurse + finds, price) << "a morning's finds make up the difference";
    ASSERT_TRUE(game.waitFor(
        [] {
            const NPCAI* john = liveResident(kJohn);
            return john && john->object().position().y < -11 && john->agentReady();
        },
        60 * 120))
        << "John never came into his tent";
    game.step(120);
    // Taken only after the wait has proved him present, since liveResident can return null. The
    // lambda below reads his position afresh at each call, so the player is set in front of
    // wherever he then stands.
    NPCAI& john = *liveResident(kJohn);

    // The sale: John's talk opens the give window; the finds are picked by the mouse and offered.
    // The first word with him is his introduction; the next is his keeper's talk.
    ASSERT_TRUE(reachKeeperTalk(
        stage,
        [&] { putAt(player, john.object().position() + john.object().forward() * 2.0f, -john.object().forward()); },
        "GrocerKeeper"));
    ASSERT_TRUE(choose(game, 0)) << "sell";
    ASSERT_TRUE(game.waitFor([] { return GiveNPC::takesSlotClicks(); }, 300)) << "the give window opens";
    game.step(20);
    // Goes through every pocket slot, so a find spread over several is offered whole; one tap
    // picks a slot's entire stack.
    for (InventorySlot& slot : pockets.invSlots)
        if (slot.itemNo == shell || slot.itemNo == berry) {
            SlotView* view = viewOf(slot);
            ASSERT_TRUE(view) << "pocket slot " << (&slot - pockets.invSlots.data());
            game.tap(&view->object());
            game.step(4);
        }
    EXPECT_EQ(GiveNPC::give->moneyOffer, finds);
    if (pictures) game.screenshot("first_tool_sale");
    ASSERT_TRUE(game.tap("Action"));
    // The name is checked along with the options, so that another conversation's choices are not
    // mistaken for his offer.
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "GiveSellOffer"; })) << talkName();
    ASSERT_TRUE(choose(game, 0)) << "deal";
    ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
    EXPECT_EQ(pockets.wallet, kStartingPurse + finds);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(shell) + pockets.getAmountOfItemInAllSlots(berry), 0);

    // The purchase at the stand, and the day's task.
    const Task* task = toolTask();
    ASSERT_TRUE(task) << "today's tasks ask for a new tool on this island";
    // Must still be open here, or the tick at the end would prove nothing about the purchase.
    EXPECT_FALSE(task->completed);
    game.waitFor([] { return !ConversationManager::IsConversationActive(); }, 600);
    game.step(60);
    putAt(player, toolStall->object().position() + vec3(0, 0, -1.3f), vec3(0, 0, 1));
    game.step(10);
    if (pictures) game.screenshot("first_tool_stand");
    stage.pressInteract();
    ASSERT_TRUE(clickUntil(game, [] { return optionsShown() && talkName() == "BuyWantToBuy"; })) << talkName();
    ASSERT_TRUE(choose(game, 0));
    // Reaching this conversation shows the shop found the wallet sufficient.
    ASSERT_TRUE(clickUntil(game, [] { return talkName() == "BuyHasEnoughMoney"; })) << talkName();
    ASSERT_TRUE(clickUntil(game, [] { return !ConversationManager::IsConversationActive(); }));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(tool.getItemId()), 1);
    EXPECT_EQ(pockets.wallet, kStartingPurse + finds - price);
    // The task is looked up again after the purchase instead of relying on the earlier pointer.
    EXPECT_TRUE(toolTask() && toolTask()->completed) << "the \"Buy a new tool\" task ticks";
}

} // namespace
} // namespace fm::test
