// Reading by the interact key: a bookcase in the shipped tables shows its text through the sign
// character and picks the page by what the pockets hold; a resident's talk shows its face beside the
// box in a frame of its colour, and the sign shows none.
#include "../residents/ResidentStage.h"
#include "TalkStage.h"
#include "engine/render/Texture.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "support/ChunkViews.h"
#include "support/FaultWatch.h"
#include "trade/crafting/WorkTable.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kGardener = 0;

/// Stands at `spot` facing north and presses Interact; the name of the talk it starts, or empty.
std::string readFacing(CharMovement& player, vec3 spot) {
    player.object().setRotation(math::lookRotation(vec3(0, 0, 1)));
    putPlayer(player, spot);
    wait(20);
    pressInteract([] { frame(); });
    ConversationManager& runner = *ConversationManager::manage;
    // The runner names the last talk until the new one's first line shows.
    if (!runFor(120, [] { return ConversationManager::IsConversationActive(); })) return {};
    if (!runFor(120, [&] { return runner.conversationText && !runner.conversationText->text.empty(); })) return {};
    return runner.conversationToReadThrough ? runner.conversationToReadThrough->name : std::string{};
}

TEST(Reading, ABookcaseReadsThroughTheSignAndOpensAtTheWoodcraftPageWithLogsInThePockets) {
    FaultWatch faults;
    CharMovement* player = hostByTheDock();
    ASSERT_TRUE(player);
    ASSERT_TRUE(WorkTable::forObject(ObjectTables::objectId("bookcasePlaced"))) << "the bookcase is a reading table";
    WorldManager& world = *WorldManager::instance();
    // Where the player stands by the dock, with the bookcase a step to the north.
    const vec3 spot = player->object().position();
    const ivec2 tile = WorldManager::tileOf(spot + vec3(0, 0, 2));
    world.onTileMap(tile.x, tile.y) = ObjectTables::objectId("bookcasePlaced");
    world.onTileChunkHasChanged(tile.x, tile.y);
    showChunksNow();
    ConversationManager& runner = *ConversationManager::manage;

    EXPECT_EQ(readFacing(*player, spot), "BookcaseStories");
    EXPECT_EQ(runner.lastConversationTarget.get(), NPCManager::sign.get()) << "nobody stands behind a bookcase";
    ASSERT_TRUE(runner.portraitFrame);
    EXPECT_FALSE(runner.portraitFrame->object().activeSelf()) << "the sign has no face";
    ASSERT_TRUE(readThrough([] { frame(); }));

    Inventory& pockets = *Inventory::instance();
    ASSERT_TRUE(pockets.addItemToInventory(pockets.idOfKey("softLog"), 2, false));
    wait(40);
    EXPECT_EQ(readFacing(*player, spot), "BookcaseWoodcraft");
    ASSERT_TRUE(readThrough([] { frame(); }));
}

TEST(Reading, AResidentsTalkShowsItsFaceInItsColourBesideTheBox) {
    FaultWatch faults;
    const auto [player, gardener] = residentByTheDock(kGardener);
    ASSERT_TRUE(player && gardener);
    setIdleTasksAside(*gardener);
    ConversationManager& runner = *ConversationManager::manage;
    // The first talk has the face taken when the slot has none yet; the second shows it.
    const auto step = [] { frame(); };
    for (int attempt = 0; attempt < 2; ++attempt) {
        TalkRecord said = talkTo(kGardener, {}, step);
        ASSERT_TRUE(said.started());
        wait(60);
    }
    ASSERT_TRUE(runner.portraitFrame && runner.portraitFace);
    EXPECT_TRUE(runner.portraitFrame->object().activeSelf()) << "the gardener's face shows";
    EXPECT_TRUE(runner.portraitFace->texture);
    EXPECT_EQ(runner.portraitFrame->color, NPCManager::residentColour(kGardener));
}

} // namespace
} // namespace fm::test
