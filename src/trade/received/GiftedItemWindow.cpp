// The hand-over run: a conversation ends first, then licences, items, single recipes and pages of
// recipes each get their pop-up, and every entry is handed over on the frame the player confirms it.
// Entries queued while a run goes are never lost: whatever a pass did not reach waits for the next run,
// which starts as soon as this one ends.
#include "trade/received/GiftedItemWindow.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "items/drops/PocketsDrops.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/map/RenderMap.h"
#include "progression/licences/LicenceManager.h"
#include "residents/ConversationManager.h"
#include "town/TownManager.h"
#include "townlife/mail/MailManager.h"
#include "ui/notifications/NotificationManager.h"

#include <fmt/format.h>

namespace fm {

GiftedItemWindow* GiftedItemWindow::gifted = nullptr;

namespace {

// A page needs cells named Overflow 0 to Overflow 11 in overflowWindow, since a recipe is shown
// and unlocked through its cell.
constexpr std::size_t pageSize = 12;

SoundManager* soundManager() { return SoundManager::Instance; }

ASound* namedSound(Ref<ASound> GameSounds::*which) {
    SoundManager* sounds = soundManager();
    return sounds ? (sounds->sounds.*which).get() : nullptr;
}

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void show(const Ref<Object>& part, bool shown) {
    if (part) part->setActive(shown);
}

std::string tr(const std::string& english) { return TransLoaderHalper::ToTrans(english); }

/// An amount with thousands separators, and nothing for a single item.
std::string amountShown(int amount) {
    if (amount <= 1) return {};
    const std::string digits = std::to_string(amount);
    std::string shown;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 12345 has three left at
        // index 2 and gives 12,345. The i > 0 test keeps 100 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) shown += ',';
        shown += digits[i];
    }
    return shown;
}

// Null stands for an unknown id or no inventory; the callers then leave the texts blank or skip
// the entry.
const InventoryItem* itemOf(int id) {
    const Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}

} // namespace

bool GiftedItemWindow::windowOpen() { return gifted && gifted->open_; }

void GiftedItemWindow::onCreate() {
    gifted = this;
    hide();
    show(overflowWindow, false);
}

void GiftedItemWindow::onDestroy() {
    if (gifted == this) gifted = nullptr;
}

// The two lists are read by the same index, so they have to grow together.
void GiftedItemWindow::addToListToBeGiven(int itemId, int stackAmount) {
    itemsToBeGiven.push_back(itemId);
    amountToBeGiven.push_back(stackAmount);
}

// An id that is no real item is dropped here. showInRecipeOverflow sends a recipe to the shared
// pages; anything else, even an item without craftable data, gets a pop-up of its own.
void GiftedItemWindow::addRecipeToUnlock(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return;
    if (item->craftable && item->craftable->showInRecipeOverflow)
        recipeOverflow.push_back(itemId);
    else
        recipeLearnt.push_back(itemId);
}

void GiftedItemWindow::addLicenceToBeGiven(int licenceId) { licenceToBeGiven.push_back(licenceId); }

// open_ is set before the routine starts, so a second call returns at once, even in the same
// frame. The delay and bDrop of that second call are ignored.
void GiftedItemWindow::openWindowAndGiveItems(float delay, bool bDrop) {
    if (open_) return;
    open_ = true;
    setText(titleText, {});
    setText(descText, {});
    if (itemIcon) itemIcon->object().setActive(false);
    startRoutine(handOver(delay, bDrop), "handOver");
}

void GiftedItemWindow::setTextColor(glm::vec4 newColor) {
    for (const Ref<Text>* text : {&recipeOrReceivedText, &titleText, &descText})
        if (*text) (*text)->color = newColor;
}

void GiftedItemWindow::hide() {
    show(window, false);
    if (itemIcon) itemIcon->object().setActive(false);
}

// Started beside the pop-up rather than awaited, so the sounds do not hold it up. The manager is
// looked up again after the wait instead of keeping a pointer across it.
Routine GiftedItemWindow::playSoundWithDelay(ASound* soundToPlay, float delay) {
    if (SoundManager* sounds = soundManager()) sounds->play2DSound(sounds->sounds.windowOpenSound.get());
    co_await seconds(delay);
    if (SoundManager* sounds = soundManager(); sounds && soundToPlay) sounds->play2DSound(soundToPlay);
}

// The caller fills in the texts and shownItem_ first. Select is not read during the second this
// takes, so a press made in that time does not confirm the card.
Routine GiftedItemWindow::showPopUp(ASound* kindSound) {
    show(window, true);
    startRoutine(playSoundWithDelay(kindSound, 0.5f));
    if (itemIcon) itemIcon->object().setActive(true);
    show(nextArrow, true);
    // An icon drawn from its model may take a few frames to be made; it is asked for until it shows.
    for (float waited = 0; waited < 1.0f; waited += Time::delta()) {
        if (itemIcon && shownItem_ >= 0 && !itemIcon->enabled()) ItemIcons::show(*itemIcon, shownItem_);
        co_await nextFrame();
    }
}

// Input is tested before the first wait, so a press on the current frame counts. Without an
// InputMaster this keeps waiting and the run stays open.
Routine GiftedItemWindow::waitForConfirm() {
    while (!(InputMaster::input && InputMaster::input->UISelect())) co_await nextFrame();
    if (SoundManager* sounds = soundManager()) sounds->play2DSound(sounds->sounds.buttonSound.get());
    show(nextArrow, false);
}

void GiftedItemWindow::showItem(int itemId, int amount) {
    const InventoryItem* item = itemOf(itemId);
    setTextColor(textColor);
    setText(recipeOrReceivedText, tr("You received"));
    setText(titleText, item ? item->getInvItemName() : std::string());
    setText(descText, item && !item->isFurniture ? item->getItemDescription(itemId) : std::string());
    setText(amountText, amountShown(amount));
    shownItem_ = itemId;
    if (itemIcon) ItemIcons::show(*itemIcon, itemId);
}

// Called once per entry, after the confirm. The map, the journal and money are dealt with first
// and return, so they do not reach the pockets, the mailbox or the ground.
void GiftedItemWindow::giveItem(int itemId, int amount, bool bDrop) {
    Inventory* inventory = Inventory::instance();
    const InventoryItem* item = itemOf(itemId);
    if (!inventory || !item) return;
    const int mapId = inventory->idOfKey(mapItem), journalId = inventory->idOfKey(journalItem);
    if (mapId >= 0 && itemId == mapId) {
        TownManager::unlockMap();
        RenderMap::ChangeMapWindow();
        return;
    }
    if (journalId >= 0 && itemId == journalId) {
        TownManager::unlockJournalAndStartTime();
        return;
    }
    if (itemId == inventory->moneyItem) {
        inventory->changeWallet(amount, true);
        return;
    }
    // An item with fuel is passed on with its full fuel in place of the queued amount: queued as 1
    // with a fuelMax of 100, it goes to the pockets, the mailbox or the ground as 100.
    const int given = item->hasFuel ? item->fuelMax : amount;
    if (inventory->addItemToInventory(itemId, given, false)) return;
    // No room: the mailbox keeps it, or the ground in front of the player; it is never lost.
    if (!bDrop && MailManager::sendAnInvFullLetter(itemId, given)) {
        somethingWasMailed_ = true;
        return;
    }
    pockets::dropInFrontOfLocalPlayer(itemId, given);
}

void GiftedItemWindow::showRecipe(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    setTextColor(recipeTextColor);
    setText(recipeOrReceivedText, tr("New Crafting Recipe"));
    show(blueprintIcon, true);
    setText(titleText, item ? item->getInvItemName() : std::string());
    setText(descText, item ? item->getItemDescription(itemId) : std::string());
    setText(amountText, {});
    shownItem_ = itemId;
    if (itemIcon) ItemIcons::show(*itemIcon, itemId);
}

// Shows the queue from index first and unlocks each recipe as its cell is filled, before the
// player confirms. With 15 queued and first at 12, cells 0 to 2 show entries 12 to 14 and cells 3
// to 11 are switched off.
void GiftedItemWindow::showOverflowPage(std::size_t first) {
    if (!overflowWindow) return;
    for (std::size_t c = 0; c < pageSize; ++c) {
        Object* cell = overflowWindow->find(fmt::format("Overflow {}", c));
        if (!cell) continue;
        const bool used = first + c < recipeOverflow.size();
        cell->setActive(used);
        if (!used) continue;
        const int id = recipeOverflow[first + c];
        if (auto* picture = cell->childCount() ? cell->child(0)->get<UiImage>() : nullptr)
            ItemIcons::show(*picture, id);
        if (auto* label = cell->getInChildren<Text>())
            if (const InventoryItem* item = itemOf(id)) label->text = item->getInvItemName();
        CharLevelManager::unlockRecipe(id);
    }
}

// The licence, item and single-recipe loops compare with the live size, so an entry queued during
// its own pass is still reached. They index rather than hold iterators, because a push during a
// wait can move the storage.
Routine GiftedItemWindow::handOver(float delay, bool bDrop) {
    somethingWasMailed_ = false;
    show(blueprintIcon, false);
    co_await nextFrame();
    while (ConversationManager::IsConversationActive()) co_await nextFrame();
    co_await seconds(delay);

    show(giftBox, false);
    show(licenceStamp, true);
    std::size_t licences = 0;
    for (; licences < licenceToBeGiven.size(); ++licences) {
        const int licence = licenceToBeGiven[licences];
        setTextColor(textColor);
        // Clears the id left by an earlier card; otherwise showPopUp could go on asking for that
        // item's icon.
        shownItem_ = -1;
        if (itemIcon) ItemIcons::show(*itemIcon, -1);
        setText(recipeOrReceivedText, tr("New Licence!"));
        show(blueprintIcon, false);
        setText(titleText, fmt::format("{} {} {}", LicenceManager::getLicenceName(licence), tr("Level"),
                                       LicenceManager::currentLevel(licence)));
        setText(descText, tr("On ya!"));
        setText(amountText, {});
        co_await showPopUp(namedSound(&GameSounds::levelUpSound));
        co_await waitForConfirm();
        hide();
        co_await seconds(delay);
    }
    show(licenceStamp, false);
    show(giftBox, true);

    std::size_t items = 0;
    for (; items < itemsToBeGiven.size() && items < amountToBeGiven.size(); ++items) {
        const int id = itemsToBeGiven[items], amount = amountToBeGiven[items];
        showItem(id, amount);
        co_await showPopUp(namedSound(&GameSounds::pickUpItem));
        co_await waitForConfirm();
        giveItem(id, amount, bDrop);
        hide();
        co_await seconds(1.0);
    }
    show(giftBox, false);

    std::size_t recipes = 0;
    for (; recipes < recipeLearnt.size(); ++recipes) {
        showRecipe(recipeLearnt[recipes]);
        co_await showPopUp(namedSound(&GameSounds::craftingComplete));
        co_await waitForConfirm();
        CharLevelManager::unlockRecipe(recipeLearnt[recipes]);
        hide();
        co_await seconds(delay);
    }

    std::size_t page = 0;
    while (page < recipeOverflow.size()) {
        setTextColor(recipeTextColor);
        setText(recipeOrReceivedText, tr("New Crafting Recipes"));
        show(blueprintIcon, true);
        setText(titleText, {});
        setText(descText, {});
        setText(amountText, {});
        show(window, true);
        startRoutine(playSoundWithDelay(namedSound(&GameSounds::craftingComplete), 0.5f));
        show(overflowWindow, true);
        show(nextArrow, true);
        showOverflowPage(page);
        // The page does not go through showPopUp, so this second gives the same pause before a
        // press counts.
        co_await seconds(1.0);
        co_await waitForConfirm();
        page += pageSize;
        hide();
        show(overflowWindow, false);
        co_await seconds(delay);
    }
    // The last step can pass the end: 15 recipes take page to 24, which is brought back to 15 so
    // that the erase below stays in range.
    page = std::min(page, recipeOverflow.size());

    // What each pass handed over leaves its queue; what was queued after its pass stays for the next run.
    itemsToBeGiven.erase(itemsToBeGiven.begin(), itemsToBeGiven.begin() + static_cast<std::ptrdiff_t>(items));
    amountToBeGiven.erase(amountToBeGiven.begin(), amountToBeGiven.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                                 items, amountToBeGiven.size())));
    recipeLearnt.erase(recipeLearnt.begin(), recipeLearnt.begin() + static_cast<std::ptrdiff_t>(recipes));
    recipeOverflow.erase(recipeOverflow.begin(), recipeOverflow.begin() + static_cast<std::ptrdiff_t>(page));
    // Ids left without amounts, or the reverse, are cut: 3 ids and 2 amounts become 2 pairs. An id
    // with no amount would never be handed over, yet would keep starting new runs below.
    if (itemsToBeGiven.size() != amountToBeGiven.size()) {
        const std::size_t n = std::min(itemsToBeGiven.size(), amountToBeGiven.size());
        itemsToBeGiven.resize(n);
        amountToBeGiven.resize(n);
    }
    if (CharLevelManager::unlockWindowOpen()) CharLevelManager::refreshCurrentTier();
    // Has to be cleared before the restart at the end, which would otherwise return at once and
    // leave the new entries waiting.
    open_ = false;
    const bool licencesShown = licences > 0;
    licenceToBeGiven.erase(licenceToBeGiven.begin(), licenceToBeGiven.begin() + static_cast<std::ptrdiff_t>(licences));
    if (licencesShown) LicenceManager::openLicenceWindow();
    // One notice covers the whole run, however many items were mailed.
    if (somethingWasMailed_)
        if (NotificationManager* notices = NotificationManager::manage)
            notices->makeTopNotification(tr("An item was sent to your Mailbox"), tr("Your pockets were full!"), nullptr,
                                         5);
    // The next run is a new routine with this run's delay and bDrop, whatever the callers that
    // queued the entries asked for.
    if (!itemsToBeGiven.empty() || !recipeLearnt.empty() || !recipeOverflow.empty() || !licenceToBeGiven.empty())
        openWindowAndGiveItems(delay, bDrop);
}

REGISTER_BEHAVIOUR(GiftedItemWindow)

} // namespace fm
