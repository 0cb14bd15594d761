#pragma once
// InventoryItemLootTable: items with a weight each, from which one is drawn by cumulative weight —
// what a broken tree or rock drops, what a crate, a buried spot or a letter holds. Weights need not
// add up to 100; only their ratios matter. A draw may give no item, and each caller decides what
// that means.
#include <string>
#include <vector>

namespace fm {

class MapRand;
class Inventory;

class InventoryItemLootTable {
public:
    /// Names the table in messages (its key, or its owner).
    std::string name;
    /// Candidate item ids, in draw order, and their weights, index for index.
    std::vector<int> itemsInLootTable;
    std::vector<float> rarityPercentage;

    /// One weighted draw: one float from the given generator, else from the global Random. -1 for none.
    int getRandomDropFromTable(MapRand* generator = nullptr);
    /// The same draw from the global Random; the luck does not change it. -1 for none.
    int getRandomDropWithAddedLuck(int luckToAdd);
    float getTotal() const;
    bool isInTable(int itemId) const;
    /// The first candidate not yet in the local player's encyclopaedia, or -1.
    int getSomethingUnDiscovered() const;
    /// The candidates become `items`, each weighted by how rare the catalogue says it is.
    void autoFillFromArray(const std::vector<int>& items, const Inventory& catalogue);
    /// The candidate a draw of `r` picks (r below the running sum), or -1.
    int pick(float r) const;

private:
    void mendWeights();
};

} // namespace fm
