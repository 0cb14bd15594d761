// One process plays a new island: it fills a garden pond with two fish and feeds it, lands a fish
// into its field guide twice, nets a bug with its own use button and keeps it and a fish book in its
// pockets, then is stopped the way the desktop stops it. A second process loads the island from the
// title: the pond keeps its fish, its food and its text, and they swim there again; the guide keeps
// its counts of the fish and the bug; the bug and the book are in the pockets.
#include "../reshape/ReshapeStage.h"
#include "../saves/SaveStage.h"
#include "BugStage.h"
#include "GuideStage.h"
#include "items/containers/ContainerManager.h"
#include "items/containers/ponds/FishPondDisplay.h"
#include "looks/equip/EquipItemToChar.h"
#include "progression/pedia/PediaManager.h"
#include "support/TempFolder.h"
#include "town/signs/SignManager.h"
#include "world/objects/TileObjectSettings.h"

#include <cstdio>
#include <fmt/format.h>

namespace fm::test::guide {
namespace {

int caughtOf(int itemId) {
    for (const PediaEntry& e : PediaManager::manage->allEntries)
        if (e.itemId == itemId) return e.amountCaught;
    return -1;
}

void playAndQuit() {
    Game game(firstRunGame());
    if (!startFirstRun(game)) return;
    Inventory& pockets = *Inventory::instance();
    const int perch = pockets.idOfKey("mudPerch"), star = pockets.idOfKey("tidepoolStar");
    const ivec2 pond = openLandNearDock(3);
    WorldManager::instance()->settingsOf(ObjectTables::objectId("fishPond"))->placeMultiTiledObject(pond.x, pond.y, 1);
    ContainerManager& containers = *ContainerManager::manage;
    containers.AddFishToPond(perch, pond.x, pond.y);
    containers.AddFishToPond(perch, pond.x, pond.y);
    containers.changeSlotInChest(pond.x, pond.y, FishPondManager::kFoodSlot, star, 1, -1, -1);
    PediaManager::addCaughtToList(perch);
    PediaManager::addCaughtToList(perch);
    game.step(10);

    // A bug netted where the player stands, as one resting on a flower, and its catch window put away.
    const Frame frame = [&] { game.step(); };
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const int species = shippedSpecies(false).front();
    const vec3 feet = player.object().position();
    BugTypes* bug = letOut(species, feet);
    if (!bug) return failFirstRun("no bug");
    holdItem("bugNet", 1);
    EquipItemToChar& equip = *player.myEquip;
    const bool netted = swingUntil(
        frame,
        [&] {
            if (bug->isSpawned()) {
                bug->myAi->holdStill(true);
                bug->object().setPosition(feet);
            }
            return equip.bugInHandPlaying;
        },
        900);
    if (!netted) return failFirstRun("the net missed the bug");
    game.step(90);
    pressUse(frame);
    for (int i = 0; i < 600 && equip.bugInHandPlaying; ++i) game.step();
    game.step(10);
    if (pockets.getAmountOfItemInAllSlots(species) != 1) return failFirstRun("the netted bug is not in the pockets");
    if (!pockets.addItemToInventory(pockets.idOfKey("anglersTideLog"), 1, false))
        return failFirstRun("no room for the book");
    game.step(10);
    // The pond's tile and the kind of bug netted.
    PeerChild::get().report("kept", fmt::format("{} {} {}", pond.x, pond.y, species));
    stopAsTheDesktopDoes(game);
}

TEST(GuideSave, APondItsFishTheGuideANettedBugAndTheBookOutlastASaveAndALoad) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    std::string kept;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path(), "kept", &kept));
    ivec2 pond(0);
    int bug = 0;
    ASSERT_EQ(std::sscanf(kept.c_str(), "%d %d %d", &pond.x, &pond.y, &bug), 3) << kept;

    Game game({.drawing = true, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    Inventory& pockets = *Inventory::instance();
    const int perch = pockets.idOfKey("mudPerch"), star = pockets.idOfKey("tidepoolStar");
    ContainerManager& containers = *ContainerManager::manage;
    EXPECT_EQ(containers.GetAmountOfFishInPond(pond.x, pond.y), 2);
    const Chest* record = containers.getChestForWindow(pond.x, pond.y, -1, -1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->idAt(FishPondManager::kFoodSlot), star) << "the food waits for the night";
    EXPECT_EQ(FishPondDisplay::fishInPondAt(pond.x, pond.y), 2) << "the pond's text came back with it";
    EXPECT_EQ(caughtOf(perch), 2);
    EXPECT_TRUE(PediaManager::isInPedia(perch));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(pockets.idOfKey("anglersTideLog")), 1);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(bug), 1) << "the netted bug is still in the pockets";
    EXPECT_TRUE(PediaManager::isInPedia(bug)) << "and in the guide";
    EXPECT_EQ(caughtOf(bug), 1);
}

} // namespace
} // namespace fm::test::guide
