// Filling a log crib by the interact key: its box reads through the sign character, offers to put logs
// in, asks how many with the amount window beside the choice, and the right arrow raises the number;
// the host takes the count and the crib's stack of logs rises to its share of full. With no logs in
// the pockets it says what it takes, full it says so, and a count past full or below what it holds is
// refused by the host.
#include "../residents/ResidentStage.h"
#include "TalkStage.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/OptionAmount.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

const auto step = [] { frame(); };

/// Faces north from `spot` and presses Interact; the name of the talk it starts, or empty.
std::string readFacing(CharMovement& player, vec3 spot) {
    player.object().setRotation(math::lookRotation(vec3(0, 0, 1)));
    putPlayer(player, spot);
    wait(20);
    pressInteract(step);
    ConversationManager& runner = *ConversationManager::manage;
    if (!runFor(120, [] { return ConversationManager::IsConversationActive(); })) return {};
    if (!runFor(120, [&] { return runner.conversationText && !runner.conversationText->text.empty(); })) return {};
    return runner.conversationToReadThrough ? runner.conversationToReadThrough->name : std::string{};
}

/// Clicks on until the running talk offers its choice; false when it never does.
bool untilChoice() {
    ConversationManager& runner = *ConversationManager::manage;
    for (int frames = 0; frames < 1200; ++frames) {
        if (runner.inOptionScreen && !runner.optionButtons.empty()) {
            wait(12);
            return true;
        }
        if (frames % 20 == 0) Input::simulate("<Mouse>/leftButton", 1);
        if (frames % 20 == 2) Input::simulate("<Mouse>/leftButton", 0);
        frame();
    }
    return false;
}

const ShowObjectOnStatusChange* lookAt(ivec2 tile) {
    const TileObjectView* view = WorldManager::instance()->findTileObjectInUse(tile.x, tile.y);
    return view ? view->object().getInChildren<ShowObjectOnStatusChange>() : nullptr;
}

TEST(Fill, ALogCribTakesTheCountChosenInItsTalkAndItsStackRisesTheHostRefusingOverfills) {
    FaultWatch faults;
    CharMovement* player = hostByTheDock();
    ASSERT_TRUE(player);
    WorldManager& world = *WorldManager::instance();
    const int crib = ObjectTables::objectId("logCribPlaced");
    ASSERT_GE(crib, 0);
    const vec3 spot = player->object().position();
    const ivec2 tile = WorldManager::tileOf(spot + vec3(0, 0, 2));
    world.onTileMap(tile.x, tile.y) = crib;
    world.onTileStatusMap(tile.x, tile.y) = 0;
    world.onTileChunkHasChanged(tile.x, tile.y);
    world.refreshTileObjectsOnChunksInUse(tile.x, tile.y, false);
    showChunksNow();
    runFor(60, [&] { return lookAt(tile) != nullptr; });
    const ShowObjectOnStatusChange* look = lookAt(tile);
    ASSERT_TRUE(look && look->toScale) << "the crib's stack is a part that grows";
    EXPECT_EQ(look->fullSizeAtNumber, 16);
    EXPECT_FALSE(look->toScale->activeSelf()) << "an empty crib shows no logs";

    // Without logs it says what it takes.
    Inventory& pockets = *Inventory::instance();
    const int log = pockets.idOfKey("softLog");
    EXPECT_EQ(readFacing(*player, spot), "FillTileObjectNothingToAdd");
    ASSERT_TRUE(readThrough(step));

    // With logs: "Put some in", then three by the right arrow, then "Put them in".
    ASSERT_TRUE(pockets.addItemToInventory(log, 5, false));
    wait(30);
    EXPECT_EQ(readFacing(*player, spot), "FillTileObjectRoom");
    ASSERT_TRUE(untilChoice());
    tap("enter", step);
    ConversationManager& runner = *ConversationManager::manage;
    ASSERT_TRUE(runFor(240, [&] {
        return runner.conversationToReadThrough && runner.conversationToReadThrough->name == "FillTileObjectHowMany";
    }));
    ASSERT_TRUE(untilChoice());
    OptionAmount& amount = *GiveNPC::optionAmountWindow();
    ASSERT_TRUE(amount.window && amount.window->activeInHierarchy()) << "the amount window joins the choice";
    EXPECT_TRUE(amount.IsFillingTileObject());
    EXPECT_EQ(amount.maxSelectAmount, 5) << "no more than the pockets hold";
    tap("rightArrow", step);
    tap("rightArrow", step);
    EXPECT_EQ(amount.getSelectedAmount(), 3);
    tap("enter", step);
    ASSERT_TRUE(readThrough(step));
    ASSERT_TRUE(runFor(120, [&] { return world.onTileStatusMap(tile.x, tile.y) == 3; }))
        << world.onTileStatusMap(tile.x, tile.y);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(log), 2) << "the logs went in";
    look = lookAt(tile);
    ASSERT_TRUE(look && look->toScale);
    EXPECT_TRUE(look->toScale->activeSelf());
    EXPECT_FLOAT_EQ(look->toScale->localScale().y, 3.f / 16.f) << "the stack stands at its share of full";

    // The host takes only a count above what it holds and within full.
    CharInteract& hands = *player->get<CharInteract>();
    for (const int forged : {17, 2, 3, -1}) {
        hands.CmdGiveStatus(forged, tile.x, tile.y);
        wait(5);
        EXPECT_EQ(world.onTileStatusMap(tile.x, tile.y), 3) << forged;
    }
    hands.CmdGiveStatus(16, tile.x, tile.y);
    ASSERT_TRUE(runFor(60, [&] { return world.onTileStatusMap(tile.x, tile.y) == 16; }));
    EXPECT_EQ(readFacing(*player, spot), "FillTileObjectFull");
    ASSERT_TRUE(readThrough(step));
}

} // namespace
} // namespace fm::test
