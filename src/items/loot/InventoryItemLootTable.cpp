/*
 * Draws item ids at random by weight. A draw first mends the weights, then takes a number between
 * 0 and their total and walks the running sum until it passes that number. Because the total is
 * measured each time, weights need not add up to 100. autoFillFromArray() builds such weights from
 * the rarity of each item.
 */
#include "items/loot/InventoryItemLootTable.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "generation/island/MapRand.h"
#include "items/catalogue/Inventory.h"
#include "progression/pedia/PediaManager.h"

namespace fm {

// A table built with one weight too few or too many draws evenly rather than reading past its
// weights; the repair is kept, so the message appears once.
void InventoryItemLootTable::mendWeights() {
    if (rarityPercentage.size() == itemsInLootTable.size()) return;
    log::error("{} Loot table rarity does not match item length - weights made even", name);
    const float even = 100.0f / static_cast<float>(itemsInLootTable.size());
    rarityPercentage.assign(itemsInLootTable.size(), even);
}

float InventoryItemLootTable::getTotal() const {
    float total = 0;
    for (float w : rarityPercentage) total += w;
    return total;
}

// With weights 50, 30 and 20 a draw of 60 passes over the first item (50) and takes the second
// (80). An empty table, or a draw not below the total, gives -1.
int InventoryItemLootTable::pick(float r) const {
    float running = 0;
    for (std::size_t i = 0; i < itemsInLootTable.size() && i < rarityPercentage.size(); ++i) {
        running += rarityPercentage[i];
        if (r < running) return itemsInLootTable[i];
    }
    return -1;
}

int InventoryItemLootTable::getRandomDropFromTable(MapRand* generator) {
    mendWeights();
    const float total = getTotal();
    const float r = generator ? generator->range(0.0f, total) : Random::range(0.0f, total);
    return pick(r);
}

int InventoryItemLootTable::getRandomDropWithAddedLuck(int) {
    if (itemsInLootTable.empty()) return -1;
    return getRandomDropFromTable(nullptr);
}

bool InventoryItemLootTable::isInTable(int itemId) const {
    for (int id : itemsInLootTable)
        if (id == itemId) return true;
    return false;
}

// Gives the first such item in table order, without chance or weights.
int InventoryItemLootTable::getSomethingUnDiscovered() const {
    for (int id : itemsInLootTable)
        if (!PediaManager::isInPedia(id)) return id;
    return -1;
}

namespace {
// How much rarer than an ordinary candidate an item is drawn.
float rarityDivisor(const InventoryItem& item) {
    if (const SeasonAndTime* season = item.creatureSeason()) {
        // A rarity numbered 2 divides the share by 5.
        const float r = static_cast<float>(season->myRarity);
        return r * r + 1;
    }
    if (item.relic) {
        const auto rarity = item.relic->myseason.myRarity;
        // Value counts too: each 10000 of it adds 1 to the divisor.
        float x = 2.0f * static_cast<float>(rarity) + static_cast<float>(item.value) / 10000.0f + 1.0f;
        if (rarity == SeasonAndTime::Rarity::Rare) x /= 1.1f;
        if (rarity == SeasonAndTime::Rarity::Uncommon) x /= 1.2f;
        if (rarity == SeasonAndTime::Rarity::Common) x /= 1.5f;
        return x;
    }
    return 1;
}
} // namespace

void InventoryItemLootTable::autoFillFromArray(const std::vector<int>& items, const Inventory& catalogue) {
    itemsInLootTable = items;
    rarityPercentage.clear();
    // Whole-number division: 30 items get 3 each, which add up to 90 before rarity is applied.
    const int share = items.empty() ? 0 : 100 / static_cast<int>(items.size());
    for (int id : items) {
        const InventoryItem* item = catalogue.item(id);
        rarityPercentage.push_back(static_cast<float>(share) / (item ? rarityDivisor(*item) : 1.0f));
    }
}

} // namespace fm
