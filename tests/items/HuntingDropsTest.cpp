// What a hunter brings home is worth the hunt: every drop of the hunting table is eaten or goes into
// something a player learns to make, and making it pays better than selling its parts.
#include "ItemsFixture.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"

#include <map>
#include <string>

namespace fm::test {
namespace {

/// Whether a player comes to know the recipe in play: from the start, from a blueprint, a skill level,
/// a licence or a quest; never at a place that is never listed.
bool learnable(const Recipe& r) { return r.workPlaceConditions != CraftingMenuType::Blocked; }

TEST_F(ItemsTest, EveryHuntingDropIsEatenOrMadeIntoSomethingThatPaysBetter) {
    // Each ingredient key, with the items whose recipes (own or alternative) take it.
    std::multimap<std::string, const InventoryItem*> usedBy;
    for (int i = 0; i < static_cast<int>(inventory->allItems.size()); ++i) {
        const InventoryItem* item = inventory->item(i);
        if (!item || !item->craftable || !learnable(*item->craftable)) continue;
        for (int v = -1; v < static_cast<int>(item->craftable->altRecipes.size()); ++v)
            for (const RecipeIngredient& part : item->craftable->ingredients(v)) usedBy.emplace(part.item, item);
    }
    const Json table = Json::parse(Assets::readText("items/hunting.json"), "items/hunting.json");
    int drops = 0;
    for (const Json& entry : table.items()) {
        const InventoryItem& drop = row(entry.find("key")->asString().c_str());
        if (drop.craftable) continue; // a bait box or a keepsake made of drops, not a drop
        ++drops;
        const auto [first, last] = usedBy.equal_range(drop.key);
        EXPECT_TRUE(drop.consumeable || first != last) << drop.key << " has no use";
    }
    EXPECT_GE(drops, 8);

    // What the hunting levels teach to make of drops pays better than selling the parts.
    constexpr int hunting = 5;
    int taught = 0;
    for (int i = 0; i < static_cast<int>(inventory->allItems.size()); ++i) {
        const InventoryItem* made = inventory->item(i);
        if (!made || !made->craftable || !made->craftable->learnThroughLevels || made->craftable->skill != hunting)
            continue;
        int parts = 0;
        for (const RecipeIngredient& part : made->craftable->itemsInRecipe)
            parts += row(part.item.c_str()).value * part.amount;
        EXPECT_GT(made->value * made->craftable->recipeGiveThisAmount, parts) << made->key;
        ++taught;
    }
    EXPECT_GE(taught, 8);
}

} // namespace
} // namespace fm::test
