/*
 * Shows the facts of the item under the pointer. onFrame decides from the hovered SlotView whether
 * the panel should be up, and calls fillHoverDescription only when the item differs from
 * describedItem, so the texts are not rebuilt each frame. The detailed lines come from
 * specialItemDescription, which needs the tile object settings that placedBy looks up.
 */
#include "items/window/ItemDescriptionPanel.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "items/window/SlotView.h"
#include "ui/looks/UIAnimationManager.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
// Matches the item's placeable key against all settings in turn; null when there is no world, no
// key or no match, which leaves the placed groups hidden.
const TileObjectSettings* placedBy(const InventoryItem& item) {
    const WorldManager* world = WorldManager::instance();
    if (!world || item.placeable.empty()) return nullptr;
    for (const TileObjectSettings& s : world->allObjectSettings)
        if (s.key == item.placeable) return &s;
    return nullptr;
}
} // namespace

REGISTER_BEHAVIOUR(ItemDescriptionPanel)

void ItemDescriptionPanel::fillHoverDescription(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemId) : nullptr;
    describedItem = def ? itemId : -1;
    if (!def) return;
    if (descriptionTopBar && UIAnimationManager::manage)
        descriptionTopBar->color = UIAnimationManager::manage->getSlotColour(itemId);
    if (InvDescriptionTitle) InvDescriptionTitle->setText(def->getInvItemName());
    if (InvDescriptionText)
        InvDescriptionText->setText(def->isFurniture ? std::string{} : def->getItemDescription(itemId));
    specialItemDescription.fillItemDescription(def, placedBy(*def));
    if (details) {
        std::string text;
        for (const std::string& line : specialItemDescription.lines()) text += (text.empty() ? "" : "\n") + line;
        details->setText(text);
    }
}

void ItemDescriptionPanel::onFrame() {
    const Inventory* pockets = Inventory::instance();
    const SlotView* view = SlotView::hovered();
    // The hovered view must also be active in the hierarchy, so one in a closed window does not
    // keep the panel up.
    const bool show = pockets && pockets->isMenuOpen() && pockets->dragSlot.isEmpty() && view && view->slot &&
                      !view->slot->isEmpty() && view->object().activeInHierarchy();
    if (show && view->slot->itemNo != describedItem) fillHoverDescription(view->slot->itemNo);
    // Forgetting the item makes the next hover write the texts afresh, even for the same item.
    if (!show) describedItem = -1;
    if (panel && panel->activeSelf() != show) panel->setActive(show);
}

} // namespace fm
