/*
 * Keeps the list of deeds, decides which are on offer and charges for the one bought. allDeeds and
 * deedDetails run side by side: one index names the same deed in both, so they must be built and
 * changed together. The list is built first, because unlocking looks a deed up in it; a loaded
 * save then replaces statuses by index, after which recipes and unlocks are applied again. Whether
 * a deed was bought is not in its status but asked of the catalogue.
 */
#include "town/deeds/DeedManager.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/channel/ChannelChecks.h"
#include "progression/licences/LicenceManager.h"
#include "save/SaveRecordRegistry.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <climits>

namespace fm {

DeedManager* DeedManager::manage = nullptr;

namespace {

/// The licence that puts the mine deed on offer.
constexpr int kDeepMiningLicence = static_cast<int>(LicenceTypes::DeepMining);

const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->item(id) : nullptr;
}

// Gives -1 for an empty key or without an inventory. allDeeds holds no negative ids, so unlocking
// -1 does nothing.
int idOf(const std::string& key) {
    const Inventory* pockets = Inventory::instance();
    return pockets && !key.empty() ? pockets->idOfKey(key) : -1;
}

// Either the item itself or its recipe may carry the deed mark; an inert item never counts.
bool isADeed(const InventoryItem& item) {
    return !item.inert && (item.isDeed || (item.craftable && item.craftable->isDeed));
}

/// The deed's recipe as item ids and amounts; empty without a recipe.
void recipeOf(const InventoryItem& deed, std::vector<std::int32_t>& items, std::vector<std::int32_t>& amounts) {
    items.clear();
    amounts.clear();
    if (!deed.craftable) return;
    for (const RecipeIngredient& part : deed.craftable->itemsInRecipe) {
        // An ingredient with an empty key still takes its place, with id -1, so both lists stay
        // equally long and in recipe order.
        items.push_back(idOf(part.item));
        amounts.push_back(std::max(0, part.amount));
    }
}

/// The host's deed list, by index; statuses carry no ids.
struct DeedSave {
    std::vector<DeedStatus> deeds;
    FIELDS(deeds)

    void loadDeeds() const {
        // Not tested here: the load callback calls this only while a manager exists.
        DeedManager& m = *DeedManager::manage;
        // A list longer than the catalogue's deeds is not this game's: it is refused whole.
        if (deeds.size() > m.deedDetails.size()) return;
        // A shorter list is accepted: with 5 saved statuses and 7 deeds, the first 5 are replaced
        // and the last 2 stay as they were.
        for (std::size_t i = 0; i < deeds.size(); ++i) m.deedDetails[i] = deeds[i];
        // The copied statuses bring their saved recipes and unlocked flags, so the current recipes
        // and the unlocks that are due must be applied over them.
        m.loadDeedIngredients();
        m.unlockStartingDeeds();
        m.unlockDeedsForToday();
    }
};

void registerDeedSave() {
    // The static's initialiser runs once per process, so a manager created later does not register
    // the record again. The callbacks look up `manage` when called and so reach the current
    // manager.
    static const bool once = [] {
        SaveRecordRegistry::add<DeedSave>(
            "deeds", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
            [](DeedSave& record) {
                if (DeedManager::manage) record.deeds = DeedManager::manage->deedDetails;
            },
            [](const DeedSave& record) {
                if (DeedManager::manage) record.loadDeeds();
            });
        return true;
    }();
    (void)once;
}

} // namespace

void DeedManager::onCreate() {
    manage = this;
    registerDeedSave();
}

void DeedManager::onStart() {
    // Must come first: the unlocks below search this list and silently skip a deed that is not in
    // it.
    buildDeedList();
    unlockStartingDeeds();
    unlockDeedsForToday();
    loadDeedIngredients();
    if (WorldManager* world = WorldManager::instance())
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { unlockDeedsForToday(); });
}

void DeedManager::onDestroy() {
    // The subscribed callback holds `this`, so it must be removed before the manager goes.
    if (WorldManager* world = WorldManager::instance(); world && dayChange_)
        world->changeDayEvent.unsubscribe(dayChange_);
    // If a newer manager has already taken over `manage`, its pointer is left alone.
    if (manage == this) manage = nullptr;
}

int DeedManager::islandDayNumber() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return 0;
    // Seven days a week, four weeks a month, four months a year.
    const int months = (std::max(world->year, 1) - 1) * 4 + std::clamp(world->month, 1, 4) - 1;
    // Year 2, month 3, week 2, day 5: months is 4 + 3 - 1 = 6, and (6 * 4 + 2 - 1) * 7 + 5 - 1 =
    // 179. Clamping makes an unset 0 count as 1, so the result does not go below 0.
    return (months * 4 + std::clamp(world->week, 1, 4) - 1) * 7 + std::clamp(world->day, 1, 7) - 1;
}

void DeedManager::unlockDeedsForToday() {
    const int today = islandDayNumber();
    // Comparing with >= catches up on missed days: an offer from day 10 is also unlocked when the
    // first check falls on day 12. Repeating it changes nothing.
    for (const DeedDayOffer& offer : deedsOfferedFromDay)
        if (today >= offer.day) unlockDeed(idOf(offer.deed));
}

void DeedManager::buildDeedList() {
    // Rebuilding drops the unlocked flags and given amounts, so the unlocks have to be applied
    // again afterwards.
    allDeeds.clear();
    deedDetails.clear();
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (std::size_t id = 0; id < pockets->allItems.size(); ++id) {
        const InventoryItem& item = pockets->allItems[id];
        if (!isADeed(item)) continue;
        allDeeds.push_back(static_cast<int>(id));
        DeedStatus status;
        recipeOf(item, status.requiredItems, status.requiredAmount);
        status.givenAmounts.assign(status.requiredItems.size(), 0);
        deedDetails.push_back(std::move(status));
    }
    // A donation's amounts are as long as the longest list of materials a deed asks for.
    std::size_t longest = 0;
    // Deeds asking for 3, 5 and 2 materials give 5.
    for (const DeedStatus& s : deedDetails) longest = std::max(longest, s.requiredItems.size());
    channel::ChannelTables::current().deedIngredients = longest;
}

int DeedManager::indexOf(int deedItemId) const {
    auto it = std::find(allDeeds.begin(), allDeeds.end(), deedItemId);
    return it == allDeeds.end() ? -1 : static_cast<int>(it - allDeeds.begin());
}

void DeedManager::unlockStartingDeeds() {
    for (const std::string& key : deedsUnlockedOnStart) unlockDeed(idOf(key));
}

void DeedManager::loadDeedIngredients() {
    for (std::size_t i = 0; i < allDeeds.size() && i < deedDetails.size(); ++i) {
        const InventoryItem* deed = itemOf(allDeeds[i]);
        // A deed without a recipe keeps the status it has.
        if (!deed || !deed->craftable) continue;
        DeedStatus& s = deedDetails[i];
        recipeOf(*deed, s.requiredItems, s.requiredAmount);
        // A save made before a recipe grew keeps what was given; what a file claims beyond a material's
        // need is brought back inside it.
        if (s.givenAmounts.size() < s.requiredItems.size()) s.givenAmounts.resize(s.requiredItems.size(), 0);
        // Given amounts belong to materials by position, not by item id. Given {5, 30} against a
        // need of {10, 20, 4} is first lengthened to {5, 30, 0}, then clamped to {5, 20, 0}.
        for (std::size_t j = 0; j < s.requiredAmount.size(); ++j)
            s.givenAmounts[j] = std::clamp(s.givenAmounts[j], 0, s.requiredAmount[j]);
    }
}

void DeedManager::unlockDeed(int deedItemId) {
    if (!manage) return;
    const int i = manage->indexOf(deedItemId);
    if (i >= 0) manage->deedDetails[static_cast<std::size_t>(i)].unlocked = true;
}

bool DeedManager::isDeedUnlockedAndUnbought(int deedItemId) {
    if (!manage) return false;
    const int i = manage->indexOf(deedItemId);
    return i >= 0 && manage->deedDetails[static_cast<std::size_t>(i)].unlocked;
}

bool DeedManager::checkIfDeedHasBeenBought(int deedItemId) {
    // An id that is not in the deed list gives false, even if the catalogue has it as collected.
    return manage && manage->indexOf(deedItemId) >= 0 && CatalogueManager::isCollected(deedItemId);
}

// Goes through deedsForSale, so asking may also unlock the mine deed.
bool DeedManager::checkIfDeedsAvaliable() { return !deedsForSale().empty(); }

std::vector<int> DeedManager::deedsForSale() {
    std::vector<int> forSale;
    if (!manage) return forSale;
    const int mine = idOf(manage->mineDeed);
    const bool deepMining = LicenceManager::currentLevel(kDeepMiningLicence) >= 1;
    for (std::size_t i = 0; i < manage->allDeeds.size(); ++i) {
        const int id = manage->allDeeds[i];
        DeedStatus& s = manage->deedDetails[i];
        // More than a query: with the licence held, the mine deed is unlocked here, before the
        // test below, so it is listed in the same call. The flag stays set and is saved with the
        // statuses.
        if (deepMining && id == mine) s.unlocked = true;
        // A bought deed keeps its unlocked flag; the collected flag is what takes it off the list.
        if (s.unlocked && !CatalogueManager::isCollected(id)) forSale.push_back(id);
    }
    return forSale;
}

bool DeedManager::isMineDeedUnlockedAndUnbought() {
    return manage && isDeedUnlockedAndUnbought(idOf(manage->mineDeed));
}

void DeedManager::unlockMineDeed() {
    if (manage) unlockDeed(idOf(manage->mineDeed));
}

int DeedManager::getDeedCost() const {
    const InventoryItem* deed = itemOf(lookingAtDeed);
    return deed ? deed->value : 0;
}

std::string DeedManager::getDeedName() const {
    const InventoryItem* deed = itemOf(lookingAtDeed);
    return deed ? deed->getInvItemName() : std::string();
}

void DeedManager::confirmDeedInConvo() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // Only the host, or a game without a network, may change the debt. A deed outside the list is
    // refused before anything is charged.
    if (!sharer || (Network::isActive() && !Network::isHost()) || indexOf(lookingAtDeed) < 0) return;
    // Added in 64 bits so the sum cannot wrap: 2,147,000,000 + 1,000,000 passes the 32-bit limit
    // and is stored as 2,147,483,647.
    const std::int64_t debt = static_cast<std::int64_t>(sharer->townDebt.get()) + getDeedCost();
    sharer->townDebt = static_cast<std::int32_t>(std::min<std::int64_t>(debt, INT32_MAX));
    if (GiftedItemWindow* gifts = GiftedItemWindow::gifted) {
        gifts->addToListToBeGiven(lookingAtDeed, 1);
        gifts->openWindowAndGiveItems(0.5f, false);
    }
}

REGISTER_BEHAVIOUR(DeedManager)

} // namespace fm
