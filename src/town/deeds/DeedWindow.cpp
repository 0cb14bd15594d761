// The deed window: the host's list of deeds for sale, opened from the town hall's talk, and the
// confirm panel that shows one deed's price and materials. Buying goes on in the confirm talk.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/TownConversation.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/windows/WindowParts.h"

#include <fmt/format.h>

namespace fm {

using windowparts::onPress;
using windowparts::setChildText;
using windowparts::show;

namespace {

/// A row shows an item: its icon, its name and, when asked, its description or an amount. False while
/// its icon waits for a frame with room to draw it.
bool showItemRow(Object& row, int itemId, const std::string& detail) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    if (!item) return true;
    setChildText(row, "Name", item->getInvItemName());
    setChildText(row, "Desc", detail);
    if (Object* icon = row.find("Icon"))
        if (auto* image = icon->get<UiImage>()) return ItemIcons::show(*image, itemId);
    return true;
}

std::string grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

} // namespace

void DeedManager::openDeedWindow() {
    // The buttons are wired the first time the window opens.
    if (!windowWired_) {
        windowWired_ = true;
        for (std::size_t i = 0; i < deedButtons.size(); ++i)
            onPress(deedButtons[i], this, [this, i] {
                const auto forSale = deedsForSale();
                if (listStart_ + i < forSale.size()) openConfirmDeedWindow(forSale[listStart_ + i]);
            });
        onPress(confirmButton, this, [this] { confirmBuyDeedButton(); });
        onPress(backButton, this, [this] { closeConfirmWindow(); });
        onPress(moreButton, this, [this] {
            listStart_ += deedButtons.size();
            showDeedRows();
        });
    }
    show(deedWindow, true);
    show(confirmWindow, false);
    show(selectDeedWindow, true);
    listStart_ = 0;
    showDeedRows();
    deedWindowOpen = true;
    if (TownManager::manage) TownManager::manage->openTownManager(TownManager::Deeds);
}

void DeedManager::showDeedRows() {
    const Inventory* pockets = Inventory::instance();
    const auto forSale = deedsForSale();
    iconsPending_ = false;
    // Past the last page the list starts over.
    if (listStart_ >= forSale.size()) listStart_ = 0;
    for (std::size_t i = 0; i < deedButtons.size(); ++i) {
        Object* row = deedButtons[i].get();
        if (!row) continue;
        const std::size_t at = listStart_ + i;
        row->setActive(at < forSale.size());
        if (at >= forSale.size()) continue;
        const InventoryItem* deed = pockets ? pockets->item(forSale[at]) : nullptr;
        // The row names the deed and its price; the confirm panel tells the rest.
        if (!showItemRow(*row, forSale[at], deed ? "<sprite=11> " + grouped(deed->value) : std::string()))
            iconsPending_ = true;
    }
    show(moreButton, forSale.size() > deedButtons.size());
}

void DeedManager::onFrame() {
    // Only so many icons are drawn in a frame: a full page finishes its pictures over the next frames.
    if (deedWindowOpen && iconsPending_ && selectDeedWindow && selectDeedWindow->activeInHierarchy()) showDeedRows();
}

void DeedManager::openConfirmDeedWindow(int deedId) {
    const int i = indexOf(deedId);
    if (i < 0) return;
    show(selectDeedWindow, false);
    lookingAtDeed = deedId;
    if (confirmWindowHeader) {
        const Inventory* pockets = Inventory::instance();
        const InventoryItem* deed = pockets ? pockets->item(deedId) : nullptr;
        showItemRow(*confirmWindowHeader, deedId, deed ? deed->getItemDescription(deedId) : std::string());
    }
    if (auto* cost = confirmWindowDeedCost ? confirmWindowDeedCost->get<Text>() : nullptr)
        cost->setText("<sprite=11> " + grouped(getDeedCost()));
    const DeedStatus& s = deedDetails[static_cast<std::size_t>(i)];
    for (std::size_t m = 0; m < buildingMaterialsRequired.size(); ++m) {
        Object* row = buildingMaterialsRequired[m].get();
        if (!row) continue;
        row->setActive(m < s.requiredItems.size());
        if (m < s.requiredItems.size()) showItemRow(*row, s.requiredItems[m], fmt::format("x{}", s.requiredAmount[m]));
    }
    show(confirmWindow, true);
}

void DeedManager::closeConfirmWindow() {
    show(selectDeedWindow, true);
    show(confirmWindow, false);
}

void DeedManager::confirmBuyDeedButton() {
    ConversationManager* talk = ConversationManager::manage;
    const ConversationObject* confirm = ConversationAssets::get(TownConversation::confirmDeedConvo);
    if (talk && talk->lastConversationTarget && confirm)
        talk->TalkToNPC(talk->lastConversationTarget.get(), confirm, false, true);
    if (TownManager::manage) TownManager::manage->closeTownManager();
}

void DeedManager::closeDeedWindow() {
    if (deedWindowOpen) {
        // Ignored while the confirm talk runs, so a confirmation carries on.
        ConversationManager* talk = ConversationManager::manage;
        const ConversationObject* bye = ConversationAssets::get(TownConversation::closeDeedWindowConvo);
        if (talk && !ConversationManager::IsConversationActive()) {
            if (talk->lastConversationTarget && bye)
                talk->TalkToNPC(talk->lastConversationTarget.get(), bye, false, true);
        }
    }
    show(deedWindow, false);
    show(selectDeedWindow, false);
    show(confirmWindow, false);
    deedWindowOpen = false;
}

void DeedManager::confirmDeedPlacement(int) {
    ConversationManager* talk = ConversationManager::manage;
    const ConversationObject* ask = ConversationAssets::get("DeedPlaceHere");
    if (talk && ask && NPCManager::sign) talk->TalkToNPC(NPCManager::sign.get(), ask, false, true);
}

} // namespace fm
