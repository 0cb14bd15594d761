// A new island's first days by the keys and the pointer, host with a guest. Day one: Zazavu offers
// the first quest, whose rough tools fell trees and break rocks until the pinned steps have ticked
// through; handing the logs and stone in pays, and the next quest takes the pin. The guest fells a
// tree of its own and sells the logs to John at his market stand through the give window; the host
// buys the copper tool his stand carries with the quest's pay, and the guest sees the stand sold. Day two: the night
// ended the first-night quest, Zazavu pays it, and the stand is stocked again on both peers. Day three: the third quest
// still waits on its pin.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"
#include "../talk/ResidentDayStage.h"
#include "../talk/TalkStage.h"
#include "../town/TownTalk.h"
#include "MarketStage.h"
#include "TradeSteps.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestTracker.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "support/SlotViews.h"
#include "support/TogetherStage.h"
#include "time/RealWorldTimeLight.h"
#include "town/market/MarketPlaceManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

/// The full-grown tree nearest `from` with level open ground west of it, where a player stands to fell
/// it, other than the one at `avoid`.
ivec2 grownTreeWithRoomWest(ivec2 from, ivec2 avoid = ivec2(-1)) {
    WorldManager& w = *WorldManager::instance();
    return findTile(from, [&](ivec2 t) {
        if (t == avoid || !WorldManager::isPositionOnMap(t.x, t.y)) return false;
        const TileObjectSettings* rules = w.settingsOf(w.onTileMap(t.x, t.y));
        return rules && rules->isWood && rules->growthStages > 0 &&
               w.onTileStatusMap(t.x, t.y) >= rules->growthStages - 1 && treeWithRoomWest(t) == t;
    });
}

/// Presses the number key of the quick-bar slot holding the item, as a player picks a tool; false
/// when no quick-bar slot holds it.
bool takeInHand(const char* key, const Frame& step) {
    const Inventory& pockets = *Inventory::instance();
    const int id = pockets.idOfKey(key);
    for (int i = 0; i < 8; ++i)
        if (pockets.invSlots[static_cast<std::size_t>(i)].itemNo == id) {
            tap(std::to_string(i + 1).c_str(), step);
            return pockets.selectedSlot == i;
        }
    return false;
}

NPCAI* guideByTheDock() {
    NPCAI* guide = bringToLife(kGuide, dock() + vec3(0, 0, 4));
    if (guide) keepInPlace(*guide);
    return guide;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    const Frame step = [&] { stepConfirmingTheNight([&] { me.step(); }); };
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    const auto fail = [&](const std::string& why) {
        me.report("failed", why);
        endGuestProcess(me, 30);
    };
    me.report("joined");

    // Day one: an axe of its own fells a tree by the use button, and the logs are picked up by hand.
    const ivec2 tree = settingTile("TREE");
    holdItem("roughAxe");
    if (!chunkHere(me, tree) || !standWestOf(step, player, tree)) return fail("could not stand by the tree");
    const WorldManager& w = *WorldManager::instance();
    const auto felled = [&] {
        return w.onTileMap(tree.x, tree.y) < 0 || !w.settingsOf(w.onTileMap(tree.x, tree.y))->isWood;
    };
    if (!swingUntil(step, felled, 9000)) return fail("the tree stood");
    gatherDropsNear(step, player, tree);
    // A guest's pick-up lands in its pockets once the host's answer has come back.
    if (!me.stepUntil([] { return held("softLog") > 0; }, 600)) return fail("no logs picked up");
    for (int i = 0; i < 30; ++i) step();

    // John comes to his stand in the tent; the guest goes in and sells him its logs.
    int gained = 0, offer = 0;
    if (std::string stuck = sellToJohn(me, step, player, settingTile("OPEN"), "softLog", gained, offer); !stuck.empty())
        return fail(stuck);
    me.report("sold", fmt::format("{} {} {}", gained, offer, held("softLog")));

    // The host buys the stand's tool: it shows sold here too.
    if (!me.stepUntil([] { return toolStand() && toolStand()->myItemId < 0; }, 60 * 1200))
        return fail("the host's purchase never showed");
    me.report("standSold", has(toolStand()->priceTagText(), "Sold") ? "tag" : "untagged");

    // Each morning stocks the stand again.
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    if (!stepUntil(
            step,
            [&] { return sharer.daysChanged >= 1 && !sharer.sleeping && toolStand() && toolStand()->myItemId >= 0; },
            60 * 1200))
        return fail("the morning did not stock the stand");
    me.report("restocked", std::to_string(toolStand()->myItemId));
    if (!stepUntil(
            step, [&] { return sharer.daysChanged >= 2 && !sharer.sleeping; }, 60 * 1200))
        return fail("no third morning");
    me.report("dayThree", std::to_string(WorldManager::instance()->day));
    endGuestProcess(me, 30);
}

TEST(FirstDaysTogether, QuestZeroByHandSellingAndTheFirstCopperToolWithAGuest) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    CharMovement* host = pictures ? hostForPictures() : nullptr;
    if (!pictures) {
        ASSERT_TRUE(hostMainScene());
        Network::spawn(NetworkNavMesh::nav->object());
        ASSERT_TRUE(runFor(300, [] { return localPlayer() != nullptr; }));
        host = localPlayer();
        host->unlockClientOnLoad();
    }
    ASSERT_TRUE(host);
    CharMovement& player = *host;
    Inventory& pockets = *Inventory::instance();
    WorldManager& world = *WorldManager::instance();
    const ivec2 dockTile = WorldManager::tileOf(dock());
    const ivec2 guestTree = grownTreeWithRoomWest(dockTile + ivec2(8, -8));
    const ivec2 open = PlayerStage::landNear(dockTile + ivec2(-10, -6), 6);
    ASSERT_NE(guestTree, ivec2(-1));

    // The market tent stands by the landing, and today John visits it.
    ASSERT_TRUE(openMarketTent(open)) << "John is the market's first visitor";

    PeerGroup group([] { frame(); });
    const Frame step = [&] { stepConfirmingTheNight([&] { group.round(); }); };
    startGuest(group, {{"TREE", guestTree}, {"OPEN", open}});
    ASSERT_TRUE(guestReached(group, "joined", 3600)) << group.value("guest", "failed");

    // Zazavu, known from the welcome, offers the first quest: accepting hands over the tools and pins the steps.
    setDown(player, dock() + vec3(0, 1, 0));
    ASSERT_TRUE(guideByTheDock());
    QuestTracker& tracker = *QuestTracker::track;
    const TalkRecord offer = talkTo(kGuide, {1}, step);
    ASSERT_TRUE(offer.read("QuestSettlingInOffer")) << (offer.convos.empty() ? "-" : offer.convos[0]);
    stepUntil(
        step, [] { return !GiftedItemWindow::windowOpen() && held("craftingBench") > 0; }, 600);
    ASSERT_TRUE(QuestManager::accepted(0));
    EXPECT_EQ(tracker.pinnedId, 0);
    EXPECT_TRUE(has(pinLine(), "[0/5]")) << pinLine();

    // Trees felled with the quest's axe and their logs picked up tick the first step; rocks broken
    // with its pickaxe, the second.
    std::vector<std::string> pins{pinLine()};
    const auto gather = [&](const char* tool, const char* item, int wanted, const std::function<ivec2()>& next) {
        for (int tries = 0; tries < 12 && held(item) < wanted; ++tries) {
            const ivec2 t = next();
            ASSERT_NE(t, ivec2(-1)) << "nothing left to gather for " << item;
            const int was = world.onTileMap(t.x, t.y);
            const auto gone = [&] { return world.onTileMap(t.x, t.y) != was; };
            // Knocked off its place by the tree's fall or a passer-by, the player steps back and swings on.
            for (int stand = 0; stand < 4 && !gone(); ++stand) {
                ASSERT_TRUE(standWestOf(step, player, t));
                sendCreaturesOffPlot(t);
                ASSERT_TRUE(takeInHand(tool, step)) << tool << " worn out";
                swingUntil(step, gone, 1500);
            }
            ASSERT_TRUE(gone()) << item << " at " << t.x << " " << t.y << " still stands";
            // A felled tree's trunk falls away from the player and leaves its logs further off.
            gatherDropsNear(step, player, t);
            gatherDropsNear(step, player, t + ivec2(3, 0));
            if (pins.back() != pinLine()) pins.push_back(pinLine());
        }
        EXPECT_GE(held(item), wanted) << item;
    };
    gather("roughAxe", "softLog", 5, [&] { return grownTreeWithRoomWest(dockTile + ivec2(-6, 6), guestTree); });
    gather("roughPickaxe", "stone", 3,
           [&] { return objectWithRoomWest(dockTile, [&](int id) { return world.allObjectSettings[id].isStone; }); });
    EXPECT_GE(pins.size(), 3u) << "the pin ticked as the logs and stone came in";
    if (pictures) shot("first_days_pin");

    // Handing in pays, and the follow-up takes the pin by itself.
    setDown(player, dock() + vec3(0, 1, 0));
    ASSERT_TRUE(guideByTheDock());
    const int walletBefore = pockets.wallet;
    const TalkRecord done = talkTo(kGuide, {}, step);
    EXPECT_TRUE(done.read("QuestSettlingInDone")) << (done.convos.empty() ? "-" : done.convos[0]);
    stepUntil(
        step, [&] { return !GiftedItemWindow::windowOpen() && pockets.wallet > walletBefore; }, 600);
    EXPECT_EQ(pockets.wallet, walletBefore + 600);
    EXPECT_TRUE(QuestManager::completed(0));
    EXPECT_EQ(tracker.pinnedId, 1) << "the pin moves to the follow-up";

    // John has come to his stand in the market tent; the guest sells him its logs.
    ASSERT_TRUE(guestReached(group, "sold", 60 * 240)) << group.value("guest", "failed");
    // What the offer named is what the wallet gained, and no log is left.
    int gained = 0, offered = 0, left = -1;
    ASSERT_EQ(std::sscanf(group.value("guest", "sold").c_str(), "%d %d %d", &gained, &offered, &left), 3);
    EXPECT_GT(offered, 0);
    EXPECT_EQ(gained, offered);
    EXPECT_EQ(left, 0) << "every log went";

    // The host buys the copper tool with the quest's pay, and the stand shows sold on both peers.
    ASSERT_TRUE(walkIntoTent(step, player, open));
    ASSERT_TRUE(stepUntil(
        step, [] { return toolStand() && toolStand()->myItemId >= 0; }, 600));
    const int toolId = toolStand()->myItemId;
    const int price = toolStand()->getSellPrice();
    const int walletAtStand = pockets.wallet;
    EXPECT_GE(walletAtStand, price) << "the first quest's pay buys the tool";
    const std::string bought = buyAt(step, player, *toolStand());
    EXPECT_TRUE(has(bought, "BuyHasEnoughMoney")) << bought;
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(toolId), 1);
    EXPECT_EQ(pockets.wallet, walletAtStand - price);
    ASSERT_TRUE(guestReached(group, "standSold", 1200)) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "standSold"), "tag");

    // Day two: the night ends the first-night quest; Zazavu pays it and pins the third.
    ASSERT_TRUE(nextMorning([&] { group.round(); }));
    ASSERT_TRUE(guestReached(group, "restocked", 3600)) << group.value("guest", "failed");
    EXPECT_GE(std::stoi(group.value("guest", "restocked")), 0);
    EXPECT_TRUE(has(pinLine(), "Talk to Zazavu")) << pinLine();
    RealWorldTimeLight::time->currentHour = 18;
    setDown(player, dock() + vec3(0, 1, 0));
    ASSERT_TRUE(guideByTheDock());
    const TalkRecord morning = talkTo(kGuide, {1}, step);
    EXPECT_TRUE(morning.read("QuestFirstNightDone")) << (morning.convos.empty() ? "-" : morning.convos[0]);
    EXPECT_TRUE(stepUntil(
        step, [] { return held("sunrisePorridge") == 2; }, 600));
    EXPECT_EQ(tracker.pinnedId, 2);

    // Day three: the food quest waits on its pin.
    ASSERT_TRUE(nextMorning([&] { group.round(); }));
    ASSERT_TRUE(guestReached(group, "dayThree", 3600)) << group.value("guest", "failed");
    EXPECT_EQ(tracker.pinnedId, 2);
    EXPECT_TRUE(has(pinLine(), "Find something to eat.")) << pinLine();
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
