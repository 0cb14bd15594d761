// The rules of giving, weighing, the salon and the food shop, on the shipped catalogue and roster:
// what an offer is worth to each buyer, what a weighed thing fetches, what a haircut charges and
// credits, and which food shop seats can be taken.
#include "engine/core/Engine.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/foodshop/TuckshopManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/received/GiftedItemWindow.h"
#include "trade/salon/HairDresserMenu.h"
#include "trade/shop/SaleValue.h"
#include "trade/weight/SellByWeight.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using Mode = GiveNPC::GiveMenuType;

// Checks what trades are worth and which ones are refused. Offers, weighed goods and index
// wrapping are static calculations and need no scene; the other tests run in a scene of managers
// built afresh each time. A give passes through several steps: accepts decides whether an item
// suits the mode, the selected slots are valued, tickets are counted, then the sale empties the
// slots and hands the tickets to the gift window. Haircuts and seats change state directly, so
// their tests read the wallet, the hairdresser's credit and the seat flags afterwards.
class TradeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Object* root = Scene::current().create("Managers");
        root->add<WorldManager>();
        pockets = root->add<Inventory>();
        roster = root->add<NPCManager>();
        give = root->add<GiveNPC>();
        salon = root->add<HairDresserMenu>();
        Object* shared = Scene::current().create("Sharer");
        shared->add<NetworkIdentity>();
        shop = shared->add<TuckshopManager>();
        Engine::frame(1.0f / 60);
    }
    void TearDown() override { Scene::current().clear(); }

    // A member, so it is still in place while TearDown clears the scene; gtest destroys the
    // fixture after that.
    FaultWatch faults;
    Inventory* pockets = nullptr;
    NPCManager* roster = nullptr;
    GiveNPC* give = nullptr;
    HairDresserMenu* salon = nullptr;
    TuckshopManager* shop = nullptr;
};

// The Commerce share is 5% of the sum per level, rounded and added before the buyer's multiplier.
// For 450 at level 2 that is 45, so a keeper pays 495 and the trapper 990. Halves go to the even
// number at both steps: a share of 2.5 on 50 becomes 2, and 105 times 2.5 is 262.5, paid as 262.
TEST(GiveValuation, EachBuyerPaysTheSumWithTheCommerceShareThenItsMultiplier) {
    struct Case {
        const char* what;
        int itemsTotal, commerce;
        Mode mode;
        int expected;
    };
    const Case cases[] = {
        {"three of 150 to a keeper, Commerce 2", 450, 2, Mode::Sell, 495},
        {"the same to the trapper, twice", 450, 2, Mode::SellToTrapper, 990},
        {"a fish of 100 to the fishing host, Commerce 1: 262.5 rounds to even", 100, 1, Mode::SellToFishingComp, 262},
        {"no Commerce share at level 0", 999, 0, Mode::Sell, 999},
        {"a share of exactly 2.5 rounds down to even", 50, 1, Mode::Sell, 52},
        {"a share of 3.5 rounds up to even", 70, 1, Mode::Sell, 74},
        {"the boat pays one and a half", 1000, 0, Mode::SellToJimmy, 1500},
        {"the craftsman pays six times for discs", 100, 0, Mode::Tech, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One lot with an amount of 1 carries the whole sum, so no stack arithmetic enters these
        // cases.
        InventoryItem lot;
        lot.value = c.itemsTotal;
        EXPECT_EQ(SaleValue::offerFor({{&lot, 1}}, GiveNPC::buyerOf(c.mode), c.commerce, false).money, c.expected);
    }
}

// An amount on a fuelled tool is its fuel, not a count, so 40 leaves the worth at 300 instead of
// 12,000. A relic does multiply, after the discount: a quarter of 100 is 25, and three make 75.
TEST(GiveValuation, ToolsCountOnceAndRelicsAQuarterOnlyToAKeeper) {
    InventoryItem tool;
    tool.value = 300;
    tool.hasFuel = true;
    const auto worth = [](const InventoryItem& item, int amount, Mode mode) {
        return SaleValue::offerFor({{&item, amount}}, GiveNPC::buyerOf(mode), 0, false).money;
    };
    EXPECT_EQ(worth(tool, 40, Mode::Sell), 300) << "a tool is worth its value whatever its fuel";
    InventoryItem relic;
    relic.value = 100;
    // An empty Relic is enough, since having one is what brings the discount.
    relic.relic = Relic{};
    EXPECT_EQ(worth(relic, 1, Mode::Sell), 25);
    EXPECT_EQ(worth(relic, 3, Mode::Sell), 75);
    EXPECT_EQ(worth(relic, 1, Mode::SellToJimmy), 150)
        << "only a keeper discounts relics; the boat pays one and a half";
}

TEST(SellByWeightPrice, TheWeightTimesTheRateTruncatedWithATenthPerCommerceLevel) {
    // 2.345 times 5000 is 11,725; three levels add 30%, which makes 15,242.5, and the half is cut
    // off. Because the result is truncated, a float product that fell just short of 770 in the
    // last case would pay 769.
    EXPECT_EQ(SellByWeight::priceFor(2.345f, 5000, 3), 15242);
    EXPECT_EQ(SellByWeight::priceFor(0.75f, 5000, 0), 3750);
    EXPECT_EQ(SellByWeight::priceFor(1.0f, 700, 1), 770);
}

TEST_F(TradeRulesTest, GiveWindowTalksOfNothingWhenNothingIsWeighed) {
    EXPECT_EQ(give->getSellByWeightName(), "Thing");
    EXPECT_EQ(give->getItemWeight(), "1");
    EXPECT_EQ(give->getSellByWeightMoneyValue(), 0);
}

TEST_F(TradeRulesTest, AHaircutRefusedForMoneyChargesAndCreditsNothing) {
    NPCStatus* hairdresser = NPCManager::status(HairDresserMenu::hairdresserNpc);
    ASSERT_TRUE(hairdresser);
    struct Case {
        const char* what;
        bool colour;
        int wallet, walletAfter, credited;
        int keptHair;
    };
    // A style costs 5000 and a colour 7500, so 7499 is one short and 5000 is just enough. The
    // credit is the same constant for both kinds and does not follow the price. A refusal leaves
    // hair 3; a paid cut keeps the previewed 9.
    const Case cases[] = {
        {"a colour haircut with 7499", true, 7499, 7499, 0, 3},
        {"a style with nothing", false, 0, 0, 0, 3},
        {"a style with exactly 5000", false, 5000, 0, HairDresserMenu::hairdresserCredit, 9},
        {"a colour with plenty", true, 20000, 12500, HairDresserMenu::hairdresserCredit, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pockets->changeWalletToLoad(c.wallet);
        pockets->playerHair = 3;
        // Starting above zero shows that the credit is added to the running total and does not
        // replace it.
        hairdresser->moneySpentAtStore = 1000;
        // The menu's state is set by hand here, as if it had been opened on hair 3 and stepped to
        // hair 9. Either outcome must close it.
        salon->hairMenuOpen = true;
        salon->selectingColor = c.colour;
        salon->startingHair = 3;
        salon->showingHair = 9;
        salon->selectAndChargeForHairCut();
        EXPECT_EQ(pockets->wallet, c.walletAfter);
        EXPECT_EQ(hairdresser->moneySpentAtStore, 1000 + c.credited);
        EXPECT_EQ(pockets->playerHair, c.keptHair);
        EXPECT_FALSE(salon->hairMenuOpen);
    }
}

// A plain remainder would not do: in C++ -1 % 12 is -1, not 11, and a remainder by zero is
// undefined, so an empty list has to give 0 by its own path.
TEST(HairDresserMenuSteps, StepsPastEitherEndComeRoundToTheOther) {
    EXPECT_EQ(HairDresserMenu::wrapIndex(-1, 12), 11);
    EXPECT_EQ(HairDresserMenu::wrapIndex(12, 12), 0);
    EXPECT_EQ(HairDresserMenu::wrapIndex(5, 12), 5);
    EXPECT_EQ(HairDresserMenu::wrapIndex(3, 0), 0);
}

TEST_F(TradeRulesTest, FoodShopSeatIdsThatNameNoSeatChangeNothing) {
    shop->onStartServer();
    ASSERT_EQ(shop->someoneInSeat.size(), shop->seatCount);
    // seatCount itself is the first id past the end, the one an off-by-one check would let
    // through.
    for (int bad : {-1, -7, shop->seatCount, 1000}) {
        SCOPED_TRACE(bad);
        shop->sitInSeat(bad);
        shop->getUpFromSeat(bad);
        // An id without a seat reads as taken, so a caller looking for a free seat passes it by.
        EXPECT_TRUE(shop->isSeatTaken(bad)) << "no seat to take";
    }
    for (int i = 0; i < shop->seatCount; ++i) EXPECT_FALSE(shop->isSeatTaken(i));
    shop->sitInSeat(1);
    EXPECT_TRUE(shop->isSeatTaken(1));
    EXPECT_FALSE(shop->isSeatTaken(0));
    shop->getUpFromSeat(1);
    EXPECT_FALSE(shop->isSeatTaken(1));
}

TEST_F(TradeRulesTest, TheSpecialIsAnOrdinaryDishAndANewDayDrawsAgain) {
    const std::vector<int> candidates = TuckshopManager::specialCandidates();
    ASSERT_FALSE(candidates.empty());
    for (int id : candidates) {
        const InventoryItem* item = pockets->item(id);
        ASSERT_TRUE(item && item->consumeable);
        EXPECT_FALSE(item->isUniqueItem || item->isOneOfKindUniqueItem) << item->itemName;
    }
    // Repeated draws test membership, not variety: the same dish on two days running is allowed.
    for (int day = 0; day < 20; ++day) {
        shop->setSpecialItem();
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), shop->specialItemId.get()), candidates.end());
    }
    // The food shop's keeper takes the special and nothing else.
    EXPECT_TRUE(give->accepts(Mode::SellToTuckshop, shop->specialItemId.get(), 1));
    // Picks a dish that is not the special: the first candidate, or the last when the first is the
    // special. With a single candidate both are the same dish, and the refusal check is skipped.
    const int other = candidates.front() == shop->specialItemId.get() ? candidates.back() : candidates.front();
    if (other != shop->specialItemId.get()) {
        EXPECT_FALSE(give->accepts(Mode::SellToTuckshop, other, 1));
    }
}

TEST_F(TradeRulesTest, EachModeTakesOnlyWhatItsBuyerBuys) {
    const int shell = pockets->idOfKey("spiralShell");
    const int money = pockets->moneyItem;
    // A negative id is refused like an empty slot, so without this check the refusals below could
    // pass for the wrong reason.
    ASSERT_GE(shell, 0);
    EXPECT_TRUE(give->accepts(Mode::Sell, shell, 3));
    EXPECT_FALSE(give->accepts(Mode::Sell, money, 3)) << "money is never sold";
    EXPECT_FALSE(give->accepts(Mode::Sell, -1, 0)) << "an empty slot";
    EXPECT_FALSE(give->accepts(Mode::SellToJimmy, shell, GiveNPC::jimmyLeastStack - 1));
    EXPECT_TRUE(give->accepts(Mode::SellToJimmy, shell, GiveNPC::jimmyLeastStack));
    EXPECT_FALSE(give->accepts(Mode::SellToTrapper, shell, 3)) << "the trapper takes meat and creatures";
    EXPECT_FALSE(give->accepts(Mode::SellToBugComp, shell, 3));
    EXPECT_FALSE(give->accepts(Mode::SellToFishingComp, shell, 3));

    // The craftsman's donation takes his own disc and nothing else.
    Scene::current().create("Craftsman")->add<CraftsmanManager>();
    // The fixture adds no craftsman, so manage may be read only after the line above has created
    // one.
    const int disc = pockets->idOfKey(CraftsmanManager::manage->shinyDiscItem);
    ASSERT_GE(disc, 0) << "the craftsman's disc is in the catalogue";
    EXPECT_TRUE(give->accepts(Mode::Tech, disc, 1));
    EXPECT_FALSE(give->accepts(Mode::Tech, shell, 1));
}

TEST_F(TradeRulesTest, FishSoldToAKeeperInTheAnniversaryWeekBringTheTicketsTheOfferPromised) {
    auto* gifts = Scene::current().create("Gifts")->add<GiftedItemWindow>();
    WorldManager& world = *WorldManager::instance();
    world.year = 2;
    world.month = 1;
    world.week = 1;
    world.day = 3;
    const int fish = pockets->idOfKey("pebbleMinnow"), ticket = pockets->idOfKey(give->raffleTicketItem);
    ASSERT_GE(fish, 0);
    ASSERT_GE(ticket, 0);
    struct Case {
        const char* what;
        Mode mode;
        int tickets;
    };
    for (const Case& c : {Case{"to a keeper, one ticket a slot", Mode::Sell, 2},
                          Case{"to the fishing competition, none", Mode::SellToFishingComp, 0}}) {
        SCOPED_TRACE(c.what);
        // The gift window lives through both passes, so tickets from the first would be counted in
        // the second.
        gifts->itemsToBeGiven.clear();
        gifts->amountToBeGiven.clear();
        give->giveMenuTypeOpen = c.mode;
        // Two slots of four fish each: the keeper's two tickets come from the slots, not from the
        // eight fish. A slot is filled before it is selected.
        for (int i : {1, 2}) {
            InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(i)];
            slot.updateSlotContentsAndRefresh(fish, 4);
            slot.selectThisSlotForGive();
        }
        ASSERT_TRUE(give->getDollarValueOfGiveSlots());
        // Read before the sale, which empties the slots that the count is made from.
        EXPECT_EQ(give->getRaffleTicketAmount(), c.tickets);
        give->sellItemsAndEmptyGiveSlots();
        EXPECT_EQ(pockets->getAmountOfItemInAllSlots(fish), 0);
        if (c.tickets == 0) {
            EXPECT_TRUE(gifts->itemsToBeGiven.empty());
            continue;
        }
        // Both tickets arrive as one gift entry with an amount of 2, not as two entries.
        ASSERT_EQ(gifts->itemsToBeGiven, std::vector<int>{ticket});
        EXPECT_EQ(gifts->amountToBeGiven, std::vector<int>{c.tickets});
    }
}

} // namespace
} // namespace fm::test
