// What a seed's growing object tells the catalogue: its harvest is priced from the seed and its
// growing is described from the object's own growth rules.
#include "items/ItemsFixture.h"

#include "items/catalogue/CropPricing.h"
#include "world/objects/ObjectTables.h"

namespace fm::test {
namespace {

TEST_F(ItemsTest, ASeedsGrowingObjectPricesAndDescribesItsHarvest) {
    // The bramble made a tilled summer crop of five stages bearing three of an item, regrowing every two days.
    const int bramble = ObjectTables::objectId("berryBramble");
    ASSERT_GE(bramble, 0);
    TileObjectSettings* crop = &world->allObjectSettings[static_cast<std::size_t>(bramble)];
    crop->growthStages = 5;
    crop->growth.needsTilledSoil = true;
    crop->growth.growsInAutum = crop->growth.growsInWinter = crop->growth.growsInSpring = false;
    crop->growth.harvestSpots = 3;
    crop->growth.harvestDrop = "stone";
    crop->growth.takeOrAddFromStateOnHarvest = -2;
    InventoryItem seed = row("stone");
    seed.placeable = "berryBramble";
    seed.value = 30;
    const auto facts = CropPricing::factsOf(seed);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->stages, 5);
    EXPECT_EQ(facts->harvestSpots, 3);
    EXPECT_EQ(facts->harvestItem, id("stone"));
    EXPECT_EQ(facts->seasons, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(CropPricing::harvestValue(*facts, seed.value), 13) << "rnd(30 x 1.3 / 3)";
    const std::string text = CropPricing::describe(*facts, "Pebble", false);
    EXPECT_NE(text.find("They grow over 5 days. They produce 3 "), std::string::npos) << text;
    EXPECT_NE(text.find("every 2 days."), std::string::npos) << text;

    // A sapling that only becomes a tree has growth stages but nothing to harvest: it says nothing.
    InventoryItem sapling = row("stone");
    sapling.placeable = "meadowSeedling";
    const auto tree = CropPricing::factsOf(sapling);
    ASSERT_TRUE(tree);
    EXPECT_EQ(CropPricing::describe(*tree, "", false), "");
    EXPECT_EQ(CropPricing::harvestValue(*tree, 30), std::nullopt);
}

} // namespace
} // namespace fm::test
