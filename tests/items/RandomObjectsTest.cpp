// The random picker over the shipped catalogue: each kind gets only its own items, redraws keep to
// their side of a rule, a seeded pick is the same on every peer, and a sale offer stays in its ranges.
#include "ItemsFixture.h"
#include "engine/math/Random.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "trade/randomobjects/RandomObjectGenerator.h"

#include <algorithm>

namespace fm::test {
namespace {

// Keeps a picker with short, known lists of item keys next to a creator that belongs to the
// fixture and not to the scene.
class RandomObjectsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        Object* root = Scene::current().create("Pickers");
        picker = root->add<RandomObjectGenerator>();
        picker->randomFoodToSell = {"brambleBerry", "capMushroom"};
        picker->randomOresToSell = {"copperOre"};
        picker->randomBarToSell = {"copperBar", "tinBar"};
        picker->randomRelicToSell = {"oldCompass"};
        // The lists are filled before this first frame, so they are complete by the time the
        // picker runs.
        Engine::frame(1.0f / 60);
        // The creator's table of hair styles is all the hair picker reads of it.
        creator.allHairStyles.assign(20, "hair");
        CharacterCreatorScript::create = &creator;
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture, so it is cleared before the
        // fixture goes away; otherwise later tests would follow a dangling pointer.
        CharacterCreatorScript::create = nullptr;
        ItemsTest::TearDown();
    }
    RandomObjectGenerator* picker = nullptr;
    CharacterCreatorScript creator;
};

TEST_F(RandomObjectsTest, EachPickerGivesOnlyItsOwnKind) {
    // A fixed seed makes a failing draw repeat on every run.
    Random::seed(3);
    for (int i = 0; i < 200; ++i) {
        const InventoryItem* pants = picker->getRandomPants(false);
        ASSERT_NE(pants, nullptr);
        // Dresses and skirts are kept out of both the trousers and the shirts when the argument is
        // false.
        EXPECT_TRUE(pants->equipable->pants && !pants->equipable->dress) << pants->key;
        const InventoryItem* hat = picker->getRandomHat(false);
        ASSERT_NE(hat, nullptr);
        EXPECT_TRUE(hat->equipable->hat && !hat->isUniqueItem) << hat->key;
        const InventoryItem* shirt = picker->getRandomShirtForGender(false);
        ASSERT_NE(shirt, nullptr);
        EXPECT_FALSE(shirt->equipable->dress) << shirt->key;
        const int clothing = picker->getRandomClothing(false);
        ASSERT_GE(clothing, 0);
        EXPECT_TRUE(inventory->item(clothing)->equipable && inventory->item(clothing)->equipable->cloths);
    }
}

TEST_F(RandomObjectsTest, HairKeepsToItsSideOfTheList) {
    // The ten style numbers that the false call may draw. The true call must give one of the other
    // ten below 20, the size of the table set up by the fixture.
    const int masc[] = {0, 1, 2, 3, 4, 8, 9, 12, 13, 15};
    auto inList = [&](int s) { return std::find(std::begin(masc), std::end(masc), s) != std::end(masc); };
    Random::seed(11);
    for (int i = 0; i < 300; ++i) {
        EXPECT_TRUE(inList(picker->getRandomHair(false)));
        const int feminine = picker->getRandomHair(true);
        EXPECT_FALSE(inList(feminine));
        EXPECT_LT(feminine, 20);
    }
}

TEST_F(RandomObjectsTest, ASeededPickIsTheSameOnEveryPeerAndOffersStayInRange) {
    Random::seed(2026);
    const InventoryItem* first = picker->getRandomFurnitureForShop(false);
    // Seeding again replays the same draws. Comparing pointers is enough, since both picks point
    // at catalogue entries.
    Random::seed(2026);
    EXPECT_EQ(picker->getRandomFurnitureForShop(false), first);
    Random::seed(5);
    for (int i = 0; i < 300; ++i) {
        // -2 lies outside every amount range below, so an offer that set its id but not its amount
        // would fail.
        int id = -2, amount = -2;
        picker->getRandomItemForNPCToSell(id, amount);
        if (id == inventory->idOfKey("oldCompass")) {
            // Each kind has its own inclusive range: 3 to 9 for the relic, 2 or 3 for bars, 1 to 5
            // for ore and 1 to 4 for the berry.
            EXPECT_TRUE(amount >= 3 && amount <= 9) << amount;
        }
        if (id == inventory->idOfKey("copperBar") || id == inventory->idOfKey("tinBar")) {
            EXPECT_TRUE(amount == 2 || amount == 3) << amount;
        }
        if (id == inventory->idOfKey("copperOre")) {
            EXPECT_TRUE(amount >= 1 && amount <= 5) << amount;
        }
        if (id == inventory->idOfKey("brambleBerry")) {
            EXPECT_TRUE(amount >= 1 && amount <= 4) << amount;
        }
    }
}

} // namespace
} // namespace fm::test
