// The rules of stalls and the amount picker that need no island: the seed a stall's stock is drawn
// from, the host's sold flags taken only for the slots both sides have, and the picker's wrapping,
// hold repeat and price line.
#include "engine/scene/Scene.h"
#include "items/catalogue/InventoryItem.h"
#include "support/FreshScene.h"
#include "trade/ShopManager.h"
#include "trade/shop/OptionAmount.h"
#include "trade/shop/SaleValue.h"
#include "trade/shop/ShopBuyDrop.h"
#include "trade/shop/StallTagLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

TEST(StallStock, TheSeedAddsTheMineSeedTheDateAndTheStallsPosition) {
    struct Case {
        glm::vec3 at;
        std::int32_t mine;
        int day, week, year;
        std::int32_t seed;
    };
    const Case cases[] = {
        // X 101, Y 0, Z 55, Q = 101 / 55 = 1, trunc(0.6 + 1) = 1: 12345 + 101 + 55 + 0 + 6 + 1 + 1.
        {{101.5f, 0.6f, 55.2f}, 12345, 3, 2, 1, 12509},
        // Z between -1 and 1 counts as 0, and so does Q.
        {{40.f, -30.5f, 0.7f}, 0, 1, 1, 1, 40 + 0 - 30 + 1 + 1 - 30},
        // The sums wrap in 32 bits.
        {{10.f, 0.f, 5.f}, 2147483647, 1, 1, 1, static_cast<std::int32_t>(2147483647u + 10u + 5u + 1u + 1u + 2u)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopBuyDrop::stockSeed(c.at, c.mine, c.day, c.week, c.year), c.seed) << c.at.x;
    // Another mine seed draws afresh for the same stall on the same day.
    EXPECT_NE(ShopBuyDrop::stockSeed({3, 0, 4}, 1, 1, 1, 1), ShopBuyDrop::stockSeed({3, 0, 4}, 2, 1, 1, 1));
}

class SoldFlags : public FreshSceneTest {
protected:
    ShopManager* shops = nullptr;
    void SetUp() override {
        FreshSceneTest::SetUp();
        shops = Scene::current().create("Shops")->add<ShopManager>();
        shops->slotsPerKind = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0};
        shops->makeSlots();
    }
};

TEST_F(SoldFlags, TheHostsFlagsAreTakenOnlyForSlotsBothSidesHave) {
    ASSERT_EQ(shops->getBoolArrayForSync().size(), 6u);
    shops->sellStall(10, 2);
    shops->sellStall(3, 0); // a kind with no slots changes nothing
    shops->sellStall(0, 7); // nor does a slot past the array
    EXPECT_EQ(shops->getBoolArrayForSync(), (std::vector<bool>{false, false, false, false, false, true}));

    // A longer array from the host: the extra flags are ignored.
    shops->fillStallsFromRequest({true, false, true, false, false, false, true, true, true});
    EXPECT_EQ(shops->getBoolArrayForSync(), (std::vector<bool>{true, false, true, false, false, false}));
    // A shorter one sets only the slots it reaches; the rest keep their flags.
    shops->sellStall(10, 2);
    shops->fillStallsFromRequest({false, true});
    EXPECT_EQ(shops->getBoolArrayForSync(), (std::vector<bool>{false, true, true, false, false, true}));
    shops->fillStallsFromRequest({});
    shops->refreshNewDay();
    EXPECT_EQ(shops->getBoolArrayForSync(), std::vector<bool>(6, false));
}

class Picker : public FreshSceneTest {
protected:
    OptionAmount* amount = nullptr;
    void SetUp() override {
        FreshSceneTest::SetUp();
        amount = Scene::current().create("Amount")->add<OptionAmount>();
    }
};

TEST_F(Picker, UpAndDownWrapAtTheEnds) {
    amount->fillItemDetails(-1, 1);
    amount->selectedAmount = 999;
    amount->selectedAmountUp();
    EXPECT_EQ(amount->selectedAmount, 1);
    amount->selectedAmountDown();
    EXPECT_EQ(amount->selectedAmount, 999);
    amount->selectedAmountDown();
    EXPECT_EQ(amount->selectedAmount, 998);
}

TEST_F(Picker, HoldingRepeatsFasterThenInBiggerStepsAndStopsAtTheTop) {
    amount->fillItemDetails(-1, 1);
    OptionAmount::Hold hold;
    const float dt = 1.0f / 60;
    // The first repeat waits its full interval; the interval then shrinks to its fastest.
    int frames = 0, firstStepAt = -1;
    for (; frames < 600 && hold.k < 160; ++frames)
        if (amount->holdStep(hold, +1, dt) != 0 && firstStepAt < 0) firstStepAt = frames;
    EXPECT_NEAR(firstStepAt * dt, 0.14f, 0.03f) << "about 0.15 s before the first repeat";
    EXPECT_NEAR(hold.h, OptionAmount::kFirstRepeat - OptionAmount::kFastestRepeat, 1e-6f);
    // 50 steps of 1, 50 of 2, then fives.
    EXPECT_EQ(hold.m, 5);
    EXPECT_EQ(amount->selectedAmount, 1 + 50 + 100 + 5 * (hold.k - 100));

    // Holding up near the top stops at the top without wrapping.
    amount->selectedAmount = 990;
    for (int f = 0; f < 300; ++f) amount->holdStep(hold, +1, dt);
    EXPECT_EQ(amount->selectedAmount, 999);
    for (int f = 0; f < 600; ++f) amount->holdStep(hold, -1, dt);
    EXPECT_EQ(amount->selectedAmount, 1);
}

TEST_F(Picker, AFillWithNothingToPutInIsRefused) {
    amount->fillingTileObject = true;
    amount->maxSelectAmount = 0;
    amount->selectedAmount = 1;
    amount->ConfirmFillTileObject(); // no item, no tile: nothing happens, nothing faults
    EXPECT_EQ(amount->priceText(), "");
}

TEST(SaleOffer, ValueCommerceShareAndBuyerMultipleAsAPlayerIsOffered) {
    InventoryItem plain, tool, relic, fish;
    plain.value = 150;
    tool.value = 400;
    tool.hasFuel = true;
    relic.value = 100;
    relic.relic.emplace();
    fish.value = 100;
    fish.fish.emplace();
    using B = SaleValue::Buyer;
    struct Case {
        std::vector<SaleValue::Line> lines;
        B buyer;
        int commerce;
        int money;
    };
    const Case cases[] = {
        {{{&plain, 3}}, B::Keeper, 2, 495}, // 450 + 450 / 20 * 2
        {{{&plain, 3}}, B::Trapper, 2, 990},
        {{{&tool, 5}}, B::Keeper, 0, 400},      // a fuelled tool is worth its value once
        {{{&relic, 1}}, B::Keeper, 0, 25},      // a relic sold to a keeper is worth a quarter
        {{{&relic, 1}}, B::Boat, 0, 150},       // anywhere else its whole value, at the buyer's multiple
        {{{&fish, 1}}, B::FishingComp, 1, 262}, // 105 * 2.5 = 262.5, to the even neighbour
        {{{&plain, 0}}, B::Keeper, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaleValue::offerFor(c.lines, c.buyer, c.commerce, false).money, c.money);
    // A share of exactly a half goes to the even neighbour: 50 / 20 = 2.5 -> 2; 70 / 20 = 3.5 -> 4.
    InventoryItem fifty, seventy;
    fifty.value = 50;
    seventy.value = 70;
    EXPECT_EQ(SaleValue::offerFor({{&fifty, 1}}, B::Keeper, 1, false).money, 52);
    EXPECT_EQ(SaleValue::offerFor({{&seventy, 1}}, B::Keeper, 1, false).money, 74);
    // One raffle ticket per slot of fish in the anniversary week, from a keeper only.
    const std::vector<SaleValue::Line> fishes{{&fish, 7}, {&fish, 1}, {&plain, 2}};
    EXPECT_EQ(SaleValue::offerFor(fishes, B::Keeper, 0, true).raffleTickets, 2);
    EXPECT_EQ(SaleValue::offerFor(fishes, B::Keeper, 0, false).raffleTickets, 0);
    EXPECT_EQ(SaleValue::offerFor(fishes, B::FishingComp, 0, true).raffleTickets, 0);
    EXPECT_FALSE(SaleValue::offerFor({}, B::Keeper, 0, false).found);
}

TEST(StallTags, NoTagCoversAnotherAndTheNearerKeepTheirPlaces) {
    using stalltags::Spot;
    const glm::vec2 card{112, 34};
    // A shop seen from the door (screen y up): a near row of stalls closer together than a tag is
    // wide, and a far row just above it on screen, given farthest first to show the order is by depth.
    const std::vector<Spot> spots = {
        {{560, 593}, card, 9.0f}, {{490, 593}, card, 8.5f},  {{715, 593}, card, 8.5f},
        {{420, 537}, card, 6.0f}, {{490, 537}, card, 6.2f},  {{785, 537}, card, 6.0f},
        {{855, 537}, card, 6.1f}, {{1100, 300}, card, 7.0f}, // alone: stays put
    };
    const std::vector<glm::vec2> shift = stalltags::shifts(spots);
    ASSERT_EQ(shift.size(), spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_GE(shift[i].y, 0.0f) << i; // tags only rise, and slide only a little, so each stays by its stall
        EXPECT_LE(std::abs(shift[i].x), stalltags::kSlide) << i;
        for (std::size_t j = 0; j < i; ++j) {
            const glm::vec2 a = spots[i].foot + shift[i], b = spots[j].foot + shift[j];
            const bool across = std::abs(a.x - b.x) < card.x, upDown = std::abs(a.y - b.y) < card.y;
            EXPECT_FALSE(across && upDown) << "tags " << i << " and " << j << " overlap";
        }
    }
    // The nearest of each crowded pair, and the lone tag, keep their places.
    EXPECT_EQ(shift[3], glm::vec2(0));
    EXPECT_EQ(shift[5], glm::vec2(0));
    EXPECT_EQ(shift[7], glm::vec2(0));
    // The farther of two side by side is lifted just clear of the nearer, not far beyond.
    EXPECT_FLOAT_EQ(spots[4].foot.y + shift[4].y, spots[3].foot.y + card.y + stalltags::kGap);
    // The far row rises above the near row's tags it would otherwise hide behind.
    EXPECT_GE(spots[1].foot.y + shift[1].y, spots[4].foot.y + shift[4].y + card.y);
}

TEST(StallTags, TagsThatBarelyTouchSlideApartInsteadOfStacking) {
    using stalltags::Spot;
    const glm::vec2 card{60, 22};
    // Two neighbours a few units closer than their cards are wide: the farther slides away, level.
    const std::vector<Spot> pair = {{{100, 200}, card, 5.0f}, {{158, 200}, card, 6.0f}};
    const std::vector<glm::vec2> apart = stalltags::shifts(pair);
    EXPECT_EQ(apart[0], glm::vec2(0));
    EXPECT_FLOAT_EQ(apart[1].x, 100 + card.x + stalltags::kGap - 158);
    EXPECT_EQ(apart[1].y, 0.0f);
    // A tag squeezed between two close neighbours cannot clear both by sliding, so it rises.
    const std::vector<Spot> squeezed = {{{100, 200}, card, 5.0f}, {{216, 200}, card, 5.0f}, {{158, 200}, card, 6.0f}};
    const std::vector<glm::vec2> between = stalltags::shifts(squeezed);
    EXPECT_FLOAT_EQ(between[2].y, card.y + stalltags::kGap);
}

} // namespace
} // namespace fm::test
