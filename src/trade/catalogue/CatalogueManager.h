#pragma once
// CatalogueManager: which items the local player has ever held, one flag per item id. An item is
// collected the moment it enters the pockets, and stays so; the flags travel in the player's own
// record. The town reads them too: a bought deed is one the player has collected.
#include <vector>

namespace fm {

class CatalogueManager {
public:
    /// One flag per item id; sized to the catalogue when first touched.
    static std::vector<bool> collectedItem;
    /// Marks an item collected; nothing for an id outside the catalogue.
    static void pickUpItem(int itemId);
    static bool isCollected(int itemId);
    /// The flags of a loaded record, element by element over the ids both have.
    static void loadCollected(const std::vector<bool>& saved);
    /// Back to nothing collected (a new player).
    static void reset();
};

} // namespace fm
