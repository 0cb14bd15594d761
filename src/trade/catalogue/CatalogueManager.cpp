/*
 * Keeps the collected flags in one static list indexed by item id, which the writing functions
 * first grow to the catalogue's length, while isCollected only reads it.
 */
#include "trade/catalogue/CatalogueManager.h"

#include "items/catalogue/Inventory.h"

#include <algorithm>

namespace fm {

std::vector<bool> CatalogueManager::collectedItem;

namespace {
void sizeToCatalogue() {
    const Inventory* pockets = Inventory::instance();
    const std::size_t rows = pockets ? pockets->allItems.size() : 0;
    // Only ever grows, so flags already set survive; without an Inventory the length asked for is
    // 0 and nothing changes.
    if (CatalogueManager::collectedItem.size() < rows) CatalogueManager::collectedItem.resize(rows, false);
}
} // namespace

void CatalogueManager::pickUpItem(int itemId) {
    sizeToCatalogue();
    if (itemId >= 0 && itemId < static_cast<int>(collectedItem.size()))
        collectedItem[static_cast<std::size_t>(itemId)] = true;
}

bool CatalogueManager::isCollected(int itemId) {
    return itemId >= 0 && itemId < static_cast<int>(collectedItem.size()) &&
           collectedItem[static_cast<std::size_t>(itemId)];
}

void CatalogueManager::loadCollected(const std::vector<bool>& saved) {
    sizeToCatalogue();
    // A shorter record leaves the later flags as they were, and a longer one has its extra flags
    // ignored.
    for (std::size_t i = 0; i < std::min(saved.size(), collectedItem.size()); ++i) collectedItem[i] = saved[i];
}

void CatalogueManager::reset() {
    collectedItem.clear();
    sizeToCatalogue();
}

} // namespace fm
