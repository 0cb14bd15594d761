// The rules behind the item windows, on the shipped catalogue: the worn slots' watch and the miner's
// helmet, the worn-slot restriction, random clothes drawn from what exists, the hover description's
// texts, the developer menu's amounts and search, and the advert manager's road through loading,
// showing, skipping and completing.
#include "ItemsFixture.h"
#include "engine/ads/AdService.h"
#include "engine/math/Random.h"
#include "input/phone/AdUI.h"
#include "input/phone/RewardedAdsMgr.h"
#include "items/display/AutoStackDropFly.h"
#include "items/display/SetItemTexture.h"
#include "items/equipment/EquipWindow.h"
#include "items/window/InventoryItemDescription.h"
#include "ui/devmenu/CheatMenuButton.h"
#include "ui/devmenu/CheatScript.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <set>

namespace fm::test {
namespace {

// Tests of the worn slots, which live in one shared EquipWindow. It is reset before and after each
// test, since clothes left on would carry over into the next one. The pockets are opened because
// watch() stops as soon as they are closed.
class WornSlots : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        worn().reset();
        inventory->invOpen = true;
    }
    void TearDown() override {
        worn().reset();
        ItemsTest::TearDown();
    }
    static EquipWindow& worn() { return EquipWindow::equip(); }
    InventorySlot& slot(int i) { return inventory->invSlots[static_cast<std::size_t>(i)]; }
    // Time passes in quarter-second steps, and a step is taken while t is still below the limit.
    // So burn(1.1f) runs five steps, 1.25 seconds in all, and burn(1.0f) runs four.
    void burn(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) worn().helmetStep(0.25f);
    }
};

// headSlotId holds the hat last told. The watch compares it with the slot and tells only a
// difference.
TEST_F(WornSlots, TheWatchTellsEachChangeOnceAndTheFirstHatAlways) {
    worn().resetSent();
    // -50 differs from both an item and the -1 of an empty slot, so even a bare head counts as a
    // change on the first watch. Resetting to -1 would leave it untold.
    EXPECT_EQ(worn().headSlotId, -50);
    ASSERT_TRUE(worn().watch());
    EXPECT_EQ(worn().headSlotId, -1) << "the empty hat is told on the first watch";
    worn().hatSlot.updateSlotContentsAndRefresh(id("strawHat"), 1);
    worn().watch();
    EXPECT_EQ(worn().headSlotId, id("strawHat"));
    inventory->invOpen = false;
    EXPECT_FALSE(worn().watch()) << "closing the pockets ends the watch";
    EXPECT_FALSE(worn().slotWindowOpen);
}

// The helmet's stack is its fuel, and about one unit burns each second. At 1 it takes a resin from
// the pockets and is full again, or without one turns into the spent helmet.
TEST_F(WornSlots, TheLitHelmetBurnsThenTakesResinThenGoesOutAndOnlyRelightsWithResin) {
    const int lit = id("litHelmet"), spent = id("spentHelmet"), resin = id("resin");
    worn().resetSent();
    worn().hatSlot.updateSlotContentsAndRefresh(lit, 3);
    slot(5).updateSlotContentsAndRefresh(resin, 1);
    worn().watch();
    ASSERT_TRUE(worn().helmetBurning());
    // 1.25 seconds burn one unit, from 3 to 2. The next second brings the total to 2.25, so the
    // fuel reaches 1 and the only resin is used.
    burn(1.1f);
    EXPECT_EQ(worn().hatSlot.stack, 2);
    burn(1.0f);
    EXPECT_EQ(worn().hatSlot.itemNo, lit) << "at 1 the resin refills it";
    EXPECT_EQ(worn().hatSlot.stack, row("litHelmet").fuelMax);
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(resin), 0);

    // The pockets hold no resin now, so the single unit burned here brings the fuel to 1 with
    // nothing to refill it.
    worn().hatSlot.updateSlotContentsAndRefresh(lit, 2);
    burn(1.0f);
    EXPECT_EQ(worn().hatSlot.itemNo, spent) << "no resin: it goes out";
    // No watch() runs between the burn and this check: helmetStep() sets headSlotId itself when it
    // swaps the item. Otherwise the next watch would tell the same change again.
    EXPECT_EQ(worn().headSlotId, spent) << "told once, so the watch has nothing more to tell";
    burn(5);
    EXPECT_EQ(worn().hatSlot.itemNo, spent) << "a spent helmet eats nothing and waits";

    // One step is enough to relight, and it takes one of the two resins.
    slot(7).updateSlotContentsAndRefresh(resin, 2);
    burn(0.25f);
    EXPECT_EQ(worn().hatSlot.itemNo, lit) << "resin in the pockets lights it again";
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(resin), 1);
    EXPECT_EQ(worn().headSlotId, lit);

    // The hat is changed directly in the slot, without a watch(), so the next helmetStep() has to
    // notice for itself that the lit helmet is gone.
    worn().hatSlot.updateSlotContentsAndRefresh(id("strawHat"), 1);
    burn(0.25f);
    EXPECT_FALSE(worn().helmetBurning()) << "taking the helmet off ends it";
}

TEST_F(WornSlots, EachWornSlotTakesOnlyItsKindAndShiftMovesWearClothes) {
    slot(11).updateSlotContentsAndRefresh(id("strawHat"), 1);
    // A refused swap must leave both slots as they were: the hat stays in the pocket and the shoe
    // slot stays empty.
    inventory->swapSlots(slot(11), worn().shoeSlot);
    EXPECT_TRUE(worn().shoeSlot.isEmpty());
    EXPECT_EQ(slot(11).itemNo, id("strawHat"));
    inventory->splitSlot(worn().hatSlot, false);
    EXPECT_TRUE(inventory->dragSlot.isEmpty()) << "worn slots never split";

    inventory->quickMoveSlot(slot(11));
    EXPECT_EQ(worn().hatSlot.itemNo, id("strawHat"));
    // With the hat slot already taken, a quick move trades places, so the straw hat lands in slot
    // 12, where the beanie came from.
    slot(12).updateSlotContentsAndRefresh(id("bobbleBeanie"), 1);
    inventory->quickMoveSlot(slot(12));
    EXPECT_EQ(worn().hatSlot.itemNo, id("bobbleBeanie")) << "a second hat swaps with the first";
    EXPECT_EQ(slot(12).itemNo, id("strawHat"));
    // Taking a hat off may put it in any free pocket, so the amount is counted over all slots and
    // no single slot is checked.
    inventory->quickMoveSlot(worn().hatSlot);
    EXPECT_TRUE(worn().hatSlot.isEmpty());
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(id("bobbleBeanie")), 1) << "taken off into the pockets";
}

TEST_F(WornSlots, RandomClothesAreDrawnFromWhatExists) {
    RandomSource random(7);
    // The member pointer picks the kind of clothing to draw. The catalogue has one idol, so the
    // result is the same for any seed.
    EXPECT_EQ(EquipWindow::randomWearable(random, &Equipable::idol), id("frogIdol")) << "a list of one";
    worn().randomClothes();
    EXPECT_TRUE(row("stripedShirt").equipable) << "the catalogue has shirts";
    const InventoryItem* shirt = inventory->item(worn().shirtSlot.itemNo);
    ASSERT_TRUE(shirt);
    EXPECT_TRUE(shirt->equipable->shirt);
    const int before = worn().shirtSlot.itemNo;
    bool changed = false;
    // A draw may pick the shirt already worn, so a single step proves nothing. The loop allows up
    // to twenty steps of 1.6 seconds and stops at the first change.
    for (int i = 0; i < 20 && !changed; ++i) {
        worn().randomStep(1.6f);
        changed = worn().shirtSlot.itemNo != before;
    }
    EXPECT_TRUE(changed) << "the randomiser keeps dressing";
}

// The two time texts round differently. Hunger time goes to the nearest minute with halves to the
// even one: 90 s is 1.5 and gives 2m, 150 s is 2.5 and also gives 2m, 210 s is 3.5 and gives 4m.
// Buff time stays in seconds up to 60 and then drops the remainder, so 119 s is still 1m.
TEST(ItemDescription, TimesSeasonsAndReachReadAsWritten) {
    struct Case {
        int seconds;
        const char* hunger;
    };
    for (Case c : {Case{45, "45s"}, {60, "1m"}, {89, "1m"}, {90, "2m"}, {150, "2m"}, {210, "4m"}}) {
        Consumeable food;
        food.durationSeconds = c.seconds;
        EXPECT_EQ(InventoryItemDescription::GetHungerTimeText(&food), c.hunger) << c.seconds;
    }
    // Food may be missing altogether; the text is then empty.
    EXPECT_EQ(InventoryItemDescription::GetHungerTimeText(nullptr), "");
    EXPECT_EQ(InventoryItemDescription::buffDurationText(60), "60s");
    EXPECT_EQ(InventoryItemDescription::buffDurationText(61), "1m");
    EXPECT_EQ(InventoryItemDescription::buffDurationText(119), "1m");
    EXPECT_EQ(InventoryItemDescription::buffDurationText(120), "2m");

    InventoryItem seed;
    TileObjectSettings crop;
    crop.growthStages = 5;
    crop.growth.needsTilledSoil = true;
    // One description object is filled again and again, so each fill must clear what the last one
    // showed. farmingShown going from true back to false checks this.
    InventoryItemDescription d;
    d.fillItemDescription(&seed, &crop);
    EXPECT_TRUE(d.farmingShown);
    EXPECT_EQ(d.farmingDetailText, "All year");
    EXPECT_EQ(d.farmingLengthText, "5 Days");
    // Once one season is missing, "All year" gives way to the names of those that remain, joined
    // with "&".
    crop.growth.growsInSummer = false;
    d.fillItemDescription(&seed, &crop);
    EXPECT_EQ(d.farmingDetailText, "Autumn & Winter & Spring");
    crop.growth.needsTilledSoil = false;
    d.fillItemDescription(&seed, &crop);
    EXPECT_FALSE(d.farmingShown) << "a wild plant that is not buried shows no farming";

    TileObjectSettings device;
    device.tileObjectId = 16;
    device.hasSprinkler = true;
    d.fillItemDescription(&seed, &device);
    EXPECT_TRUE(d.reachShown);
    EXPECT_EQ(d.reachTileText, "Speeds up certain production devices for up to 14 tiles");

    InventoryItem meal;
    meal.consumeable = Consumeable{};
    meal.consumeable->healthGain = 3;
    // The three buffs get pictures 0, 2 and 3, so a picture does not follow from the buff's place
    // in the list. Only a health gain is set on the meal, which is why stamina stays hidden.
    meal.consumeable->myBuffs = {{0, 1, 30}, {1, 2, 90}, {2, 4, 200}};
    d.fillItemDescription(&meal, nullptr);
    ASSERT_EQ(d.buffs.size(), 3u);
    EXPECT_EQ(d.buffs[0].levelPicture, 0);
    EXPECT_EQ(d.buffs[1].levelPicture, 2);
    EXPECT_EQ(d.buffs[2].levelPicture, 3);
    EXPECT_TRUE(d.healthShown);
    EXPECT_FALSE(d.staminaShown);
}

// The amount asked for holds only for items that stack. A fuel item's stack is its fuel, so 99
// axes become one full axe.
TEST_F(WornSlots, DeveloperMenuAmountsAndSearch) {
    EXPECT_EQ(CheatMenuButton::amountFor(id("softLog"), 99), 99);
    EXPECT_EQ(CheatMenuButton::amountFor(id("roughAxe"), 99), row("roughAxe").fuelMax) << "a fuel item comes full";
    EXPECT_EQ(CheatMenuButton::amountFor(id("strawHat"), 99), 1) << "clothes do not stack";
    // The search ignores case, accepts a space and may stop in the middle of a word.
    EXPECT_TRUE(CheatScript::nameMatches(row("roughAxe"), "AXE"));
    EXPECT_TRUE(CheatScript::nameMatches(row("roughAxe"), "rough a"));
    EXPECT_FALSE(CheatScript::nameMatches(row("softLog"), "axe"));
}

/// A service that only records what it was asked; the test plays its callbacks.
class ScriptedAds : public AdService {
public:
    int loads = 0, shows = 0;
    bool isInitialized() const override { return true; }
    bool isSupported() const override { return true; }
    void initialize(std::string_view, bool, AdInitListener*) override {}
    // Nothing is answered here, so no advert counts as loaded until the test calls onAdLoaded() on
    // the manager itself.
    void load(std::string_view, AdUnitListener*) override { ++loads; }
    void show(std::string_view, AdUnitListener*) override { ++shows; }
};

// Runs the manager against a scripted service. The service is handed over to AdService, and ads is
// a plain pointer into it, usable only while that service stays installed.
class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ScriptedAds>();
        ads = owned.get();
        AdService::install(std::move(owned));
        Scene::current().clear();
        manager = Scene::current().create("Adverts")->add<RewardedAdsMgr>();
    }
    void TearDown() override {
        // The scene goes first, so the manager is destroyed while the service it was using is
        // still installed.
        Scene::current().clear();
        AdService::install(nullptr);
    }
    FaultWatch faults;
    ScriptedAds* ads = nullptr;
    RewardedAdsMgr* manager = nullptr;
};

// Four callbacks' worth of behaviour in one run: step() asks for loads and pays rewards, while the
// service's callbacks only note what happened.
TEST_F(Adverts, LoadsRetryEveryFrameAndRewardsComeTheFrameAfterACompletedShow) {
    manager->step();
    EXPECT_EQ(ads->loads, 1);
    int paid = 0;
    // This reward is dropped, not queued. If it were kept, paid would end above 1 once a later
    // show completes.
    manager->ShowAd([&] { ++paid; });
    EXPECT_EQ(ads->shows, 0) << "nothing loaded: nothing shown, nothing paid";
    manager->onAdFailedToLoad("Rewarded_Android", AdLoadError::NoFill, "none");
    manager->step();
    EXPECT_EQ(ads->loads, 2) << "a failed load is asked again the next frame";
    manager->onAdLoaded("Rewarded_Android");
    ASSERT_TRUE(manager->HasRewardAd);

    manager->ShowAd([&] { ++paid; });
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(RewardedAdsMgr::bShowing);
    // A skipped show still uses up the advert, so the next step() must load a new one without
    // paying.
    manager->onShowComplete("Rewarded_Android", AdShowCompletion::Skipped);
    EXPECT_FALSE(RewardedAdsMgr::bShowing);
    manager->step();
    EXPECT_EQ(paid, 0) << "skipped pays nothing";
    EXPECT_EQ(ads->loads, 3) << "but the next advert is loaded";

    manager->onAdLoaded("Rewarded_Android");
    manager->ShowAd([&] { ++paid; });
    // Completion only marks the reward as due; step() pays it and asks for the fourth load. The
    // extra step() below shows that the reward is cleared once paid.
    manager->onShowComplete("Rewarded_Android", AdShowCompletion::Completed);
    EXPECT_EQ(paid, 0) << "never inside the service's callback";
    manager->step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->loads, 4);
    manager->step();
    EXPECT_EQ(paid, 1);
}

TEST_F(Adverts, TheBuiltInCardFinishesOrSkipsThroughTheSameCallbacks) {
    // Installing null brings back the built-in card, and from here on the fixture's ads pointer
    // must not be used.
    AdService::install(nullptr);
    BuiltInAdService& card = *BuiltInAdService::builtIn();
    int shown = 0;
    card.cardShown.subscribe([&](const std::string&) { ++shown; });
    int paid = 0;
    manager->step();
    ASSERT_TRUE(manager->HasRewardAd) << "the built-in card loads at once";
    manager->ShowAd([&] { ++paid; });
    EXPECT_EQ(shown, 1);
    card.skip();
    // This step() also loads the next card at once, which is why a new advert is ready two lines
    // down.
    manager->step();
    EXPECT_EQ(paid, 0);
    ASSERT_TRUE(manager->HasRewardAd);
    manager->ShowAd([&] { ++paid; });
    card.finish();
    // The second finish() finds no card showing and must not add a second reward.
    card.finish();
    manager->step();
    EXPECT_EQ(paid, 1) << "one showing pays once";
}

// The arguments after the first are the lowest index, the end index, which is excluded, and the
// number wanted. The first fixes the draw, so equal values give equal lists.
TEST(AdvertDraws, DistinctDrawsEndOnShortListsAndRepeatForTheSameHour) {
    // Only four different indices exist, so the drawing has to stop there; waiting for ten
    // distinct ones would never end.
    const auto a = AdUI::drawDistinct(15 * 24 + 9, 0, 4, 10);
    EXPECT_EQ(a.size(), 4u) << "four entries for ten places: all four, once each";
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 4u);
    EXPECT_EQ(AdUI::drawDistinct(15 * 24 + 9, 0, 13, 10), AdUI::drawDistinct(15 * 24 + 9, 0, 13, 10));
    const auto b = AdUI::drawDistinct(100, 2, 8, 2);
    ASSERT_EQ(b.size(), 2u);
    for (int i : b) EXPECT_TRUE(i >= 2 && i < 8);
    EXPECT_NE(b[0], b[1]);
    // From 2 up to but not including 2 there is nothing to draw.
    EXPECT_TRUE(AdUI::drawDistinct(1, 2, 2, 2).empty());
}

TEST_F(WornSlots, AHatHolderWearsTheHatAndAShirtModelTakesTheShirtsOwnLook) {
    Object* holder = Scene::current().create("Holder");
    Object* head = Scene::current().create("Head", holder);
    auto* inside = holder->add<SpawnHatOrFaceInside>();
    inside->spawnHere = Ref<Object>(head);
    ASSERT_TRUE(inside->setUpForObject(id("strawHat")));
    EXPECT_EQ(head->children().size(), 1u) << "the worn hat goes under the head spot";
    // An item without anything to wear returns false, so a caller can tell that nothing was put
    // on.
    EXPECT_FALSE(inside->setUpForObject(id("stone"))) << "a stone has nothing to wear";

    Object* shirt = Scene::current().create("Shirt");
    Object* generic = Scene::current().create("Generic", shirt);
    shirt->add<SetItemTexture>()->setTexture(row("stripedShirt"));
    ASSERT_FALSE(row("stripedShirt").equipable->pathShirtMesh.empty());
    EXPECT_FALSE(generic->activeSelf()) << "the generic model gives way to the shirt's own";
    // The generic model is switched off but not removed, so it still counts beside the newly added
    // one.
    EXPECT_EQ(shirt->children().size(), 2u);
}

// A tool's stack is its remaining fuel, and each use takes fuelOnUse from it.
TEST_F(WornSlots, ToolsWearByTheirUseAndBreakOrTurnIntoTheirUsedForm) {
    const InventoryItem& axe = row("roughAxe");
    inventory->selectedSlot = 0;
    // One more than a single use needs: the first use leaves 1, the second uses it up and empties
    // the slot.
    slot(0).updateSlotContentsAndRefresh(id("roughAxe"), axe.fuelOnUse + 1);
    inventory->useItemWithFuel();
    EXPECT_EQ(slot(0).stack, 1);
    inventory->useItemWithFuel();
    EXPECT_TRUE(slot(0).isEmpty()) << "used up, a tool breaks";

    const InventoryItem& lit = row("litHelmet");
    // Exactly one use is left, so this use brings the fuel to zero. The spent form replaces the
    // helmet with a stack of 1, since a stack of 0 would be an empty slot.
    slot(0).updateSlotContentsAndRefresh(id("litHelmet"), lit.fuelOnUse);
    inventory->useItemWithFuel();
    EXPECT_EQ(slot(0).itemNo, id("spentHelmet")) << "an item with a used form turns into it";
    EXPECT_EQ(slot(0).stack, 1);
    // For a stone the stack is a count, so use must not take from it.
    slot(1).updateSlotContentsAndRefresh(id("stone"), 5);
    inventory->selectedSlot = 1;
    inventory->useItemWithFuel();
    EXPECT_EQ(slot(1).stack, 5) << "an item without fuel is not worn";
}

TEST(SortedItemFlight, TakesTheDistanceAtTwentyFivePlusThreeQuartersAndEndsOnTheTarget) {
    // 25 units at 25 a second take 1 second, and 0.75 is added: 1.75.
    EXPECT_FLOAT_EQ(AutoStackDropFly::flightSeconds({0, 0, 0}, {25, 0, 0}), 1.75f);
    const vec3 start{0, 2, 0}, peak{5, 8, 0}, target{10, 1, 0};
    EXPECT_EQ(AutoStackDropFly::arcPoint(start, peak, target, 0), start);
    EXPECT_EQ(AutoStackDropFly::arcPoint(start, peak, target, 1), target);
    // The target lies lower than the start, 1 against 2, so a straight flight would already be
    // sinking here. Only the peak at 8 lifts it.
    EXPECT_GT(AutoStackDropFly::arcPoint(start, peak, target, 0.25f).y, start.y) << "it rises on the way";
}

} // namespace
} // namespace fm::test
