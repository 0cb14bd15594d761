/*
 * Draws a resident's request for the day, checks offered items against it, words it for the player
 * and closes it. NPCRequest::of finds the resident's entry, then GetNewRequest clears it and lets
 * RandomiseRequest pick a kind, with items coming from RequestItemGenerator, the animal tables or
 * the random object generator. A specificDesiredItem of -1 leaves the item open, and matching and
 * naming then go by the kind. Progress is kept both in the request and in the resident's
 * NPCStatus, so accepting and closing update the two together. CheckForOtherActionsOnComplete
 * reads the kind and item, so it must run before completeRequest wipes them.
 */
#include "residents/NPCRequest.h"
#include "animals/AnimalManager.h"

#include "engine/math/Random.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "presentation/audio/SoundManager.h"
#include "progression/licences/LicenceManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <map>

namespace fm {

namespace {

using Kind = NPCRequest::requestType;
using Lic = InventoryItem::Licence;

/// The resident who only ever asks for a cooked dish (the food shop's cook).
constexpr int cookNo = 12;

const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->item(id) : nullptr;
}

bool hasLicence(Lic licence) { return LicenceManager::currentLevel(static_cast<int>(licence)) >= 1; }

int relationship(int npcId) { return NPCManager::relationshipLevel(npcId); }

bool isFood(const InventoryItem& item) { return item.consumeable.has_value(); }

bool isClothing(const InventoryItem& item) { return item.equipable && item.equipable->cloths; }

/// A kind a birthday gift may be.
bool giftable(const InventoryItem& item) {
    return item.bug || item.fish || isFood(item) || item.isFurniture || isClothing(item);
}

int idOf(const InventoryItem* item) { return item ? item->getItemId() : -1; }

// Returns -1 for an empty list, which the requests read as no particular item. The integer range
// leaves out its upper bound, so a list of 4 draws an index from 0 to 3.
int drawFrom(const std::vector<const InventoryItem*>& list) {
    if (list.empty()) return -1;
    return idOf(list[static_cast<std::size_t>(Random::range(0, static_cast<int>(list.size())))]);
}

// Keys become ids at each draw, so the key lists need no refill when the catalogue changes. An
// empty list or no catalogue gives -1.
int drawKey(const std::vector<std::string>& keys) {
    const Inventory* pockets = Inventory::instance();
    if (keys.empty() || !pockets) return -1;
    return pockets->idOfKey(keys[static_cast<std::size_t>(Random::range(0, static_cast<int>(keys.size())))]);
}

/// The places wanted creatures come from, with the name a resident gives them.
const SeasonAndTime* creatureSeason(const InventoryItem& item, bool fish) {
    // A null result also says that the item is not a creature of the asked kind, and drawCreature
    // relies on that as its check.
    if (fish) return item.fish ? &item.fish->mySeason : nullptr;
    return item.bug ? &item.bug->mySeason : nullptr;
}

/// Draws a creature from one of five catch tables, preferring rarer ones: while the draw is common it
/// is drawn again, up to 15 more times. Sets the item and the translated name of where it lives.
void drawCreature(NPCRequest& r, bool fish) {
    AnimalManager* animals = AnimalManager::manage;
    const Inventory* catalogue = Inventory::instance();
    // Leaving early keeps specificDesiredItem at the -1 set by clearRequest, so the request
    // becomes one for any bug or any fish.
    if (!animals || !catalogue) return;
    const int pick = Random::range(0, 5);
    LootTimeWeatherMaster* const bugs[] = {&animals->bushlandBugs, &animals->desertBugs, &animals->topicalBugs,
                                           &animals->plainsBugs, &animals->pineLandBugs};
    LootTimeWeatherMaster* const fishes[] = {&animals->northernOceanFish, &animals->southernOceanFish,
                                             &animals->riverFish, &animals->billabongFish, &animals->mangroveFish};
    // The pick runs from 0 to 4 and indexes either array, so both arrays need five entries for as
    // long as the range above stays as it is.
    LootTimeWeatherMaster& table = *(fish ? fishes : bugs)[pick];
    int chosen = AnimalManager::drawSpecies(table);
    // With the draw above, at most 16 draws are made. The sixteenth is not tested for rarity, so a
    // common creature can still be asked for when the table yields little else.
    for (int again = 0; again < 15; ++again) {
        const InventoryItem* item = catalogue->isRealItem(chosen) ? catalogue->item(chosen) : nullptr;
        const SeasonAndTime* season = item ? creatureSeason(*item, fish) : nullptr;
        if (season && season->myRarity != SeasonAndTime::Rarity::Common) break;
        chosen = AnimalManager::drawSpecies(table);
    }
    // Looked up again because the loop can end right after drawing an id that it has not examined.
    const InventoryItem* item = catalogue->isRealItem(chosen) ? catalogue->item(chosen) : nullptr;
    if (!item || !creatureSeason(*item, fish)) return;
    r.specificDesiredItem = chosen;
    r.itemFoundInLocation = TransLoaderHalper::ToTrans(table.locationName);
}

} // namespace

NPCRequest* NPCRequest::of(int npcId) {
    NPCManager* roster = NPCManager::manage;
    if (!roster || npcId < 0) return nullptr;
    // The request list grows on demand to the length of the status list, and growing leaves the
    // requests already there as they are.
    if (roster->NPCRequests.size() < roster->npcStatus.size()) roster->NPCRequests.resize(roster->npcStatus.size());
    // Ids past the end give null: with 10 entries, 9 is the last id that finds a request.
    return npcId < static_cast<int>(roster->NPCRequests.size()) ? &roster->NPCRequests[static_cast<std::size_t>(npcId)]
                                                                : nullptr;
}

void NPCRequest::GetNewRequest(int newNPCId, bool loadingForSave) {
    acceptedToday = completedToday = false;
    generatedToday = true;
    myNPCId = newNPCId;
    // The clearing has to come before the draw. It resets the item to -1, which kinds without a
    // set item depend on, and it lowers the status flags, one of which a birthday raises again
    // during the draw.
    clearRequest(newNPCId, loadingForSave);
    desiredAmount = 1;
    RandomiseRequest(newNPCId);
}

void NPCRequest::clearRequest(int npcId, bool loadingFromSave) {
    specificDesiredItem = -1;
    desiredAmount = 1;
    // When loading, the accepted and completed flags in the status are left alone, so the values
    // already held there survive the clearing.
    if (!loadingFromSave)
        if (NPCStatus* s = NPCManager::status(npcId)) s->completedRequest = s->acceptedRequest = false;
    myRequestType = Kind::None;
}

void NPCRequest::RandomiseRequest(int npcId) {
    const NPCDetails* d = NPCDetails::get(npcId);
    // A birthday overrides the draw, the cook's included. It counts as accepted in the status at
    // once, without going through acceptRequest, so no notification is shown and acceptedToday
    // stays false.
    if (d && d->IsTodayMyBirthday()) {
        myRequestType = Kind::Birthday;
        if (NPCStatus* s = NPCManager::status(npcId)) s->acceptedRequest = true;
        return;
    }
    const WorldManager* world = WorldManager::instance();
    // Without a world the date counts as the first month of year 1, which keeps furniture and
    // clothing requests out of the draw.
    const int year = world ? world->year : 1, month = world ? world->month : 1;
    // Kinds that need a licence, a later date or a newer friendship are drawn again; the draw always
    // ends, since bugs, food and purchases need nothing.
    for (;;) {
        // Draws 0 to 15, and the number of cases a kind has sets its weight: bugs hold 3 of the 16
        // values. 14 has no case and is drawn again through the default.
        int a = Random::range(0, 16);
        // Forcing 6 sends the cook to drawFoodRequest, which has its own branch for that resident.
        if (npcId == cookNo) a = 6;
        switch (a) {
        case 0:
        case 1:
        case 2:
            myRequestType = Kind::BugRequest;
            setRandomBugNoAndLocation();
            return;
        case 3:
        case 4:
            if (hasLicence(Lic::Fishing)) {
                myRequestType = Kind::FishRequest;
                setRandomFishNoAndLocation();
            } else {
                // Without the fishing licence these two values turn into a food request instead of
                // a new draw, so food is then likelier.
                drawFoodRequest(npcId);
            }
            return;
        case 5:
        case 6:
            drawFoodRequest(npcId);
            return;
        case 7:
            myRequestType = Kind::InventoryItemRequest;
            return;
        case 8:
            // Furniture can be asked for from month 3 of year 1, and in any month of later years.
            // Even then 6 of 11 draws pass the next test, and the others start over.
            if (year == 1 && month < 3) continue;
            if (Random::range(0, 11) <= 5) {
                myRequestType = Kind::FurnitureRequest;
                return;
            }
            continue;
        case 9:
            if (year == 1 && month == 1) continue;
            if (Random::range(0, 11) <= 5) {
                myRequestType = Kind::ClothingRequest;
                return;
            }
            continue;
        case 10:
            // One draw in four passes here, which adds a small extra weight to purchases on top of
            // value 7.
            if (Random::range(0, 4) == 2) {
                myRequestType = Kind::InventoryItemRequest;
                return;
            }
            continue;
        case 11:
        case 12:
            // Logs and planks are asked for up to relationship level 24, and only with the logging
            // licence. At 25 the value is drawn again.
            if (relationship(npcId) > 24 || !hasLicence(Lic::Logging)) continue;
            myRequestType = a == 11 ? Kind::WoodRequest : Kind::PlankRequest;
            // The upper bound is left out, so the amount is 2 to 6.
            desiredAmount = Random::range(2, 7);
            specificDesiredItem = a == 11 ? RequestItemGenerator::request().getRandomWood()
                                          : RequestItemGenerator::request().getRandomPlank();
            return;
        case 13:
            if (relationship(npcId) > 34 || !hasLicence(Lic::Mining)) continue;
            myRequestType = Kind::OreBarRequest;
            // Gives 1 or 2 bars.
            desiredAmount = Random::range(1, 3);
            specificDesiredItem = RequestItemGenerator::request().getRandomOreBar();
            return;
        case 15:
            myRequestType = Kind::SellItemRequest;
            getRandomItemToSell();
            return;
        default:
            continue;
        }
    }
}

void NPCRequest::drawFoodRequest(int npcId) {
    // The kind is set before the early returns below, so each of them leaves a valid request for
    // anything edible, with the item still at -1.
    myRequestType = Kind::FoodRequest;
    const RequestItemGenerator& gen = RequestItemGenerator::request();
    if (npcId == cookNo) {
        specificDesiredItem = gen.getRandomCookedDish();
        return;
    }
    const NPCDetails* d = NPCDetails::get(npcId);
    if (!d) return;
    const Inventory* pockets = Inventory::instance();
    // Stays -1 when no hated food is named, and then no listed item with a real id is ruled out.
    const int hated = pockets && !d->hatedFood.empty() ? pockets->idOfKey(d->hatedFood) : -1;
    // True for 5 of the 11 values from 0 to 10.
    const auto chance = [] { return Random::range(0, 11) <= 4; };
    const std::vector<const InventoryItem*>* list = nullptr;
    // The groups are tried in order and each draws its own chance, so earlier ones are favoured.
    // For a resident who eats everything, with both licences held, meat comes up in about 45% of
    // cases, animal products in 25%, fruit in 14%, and the remaining 16% want any food.
    if (!d->hatesMeat && hasLicence(Lic::Hunting) && chance())
        list = &gen.allMeat;
    else if (!d->hatesAnimalProducts && hasLicence(Lic::AnimalHandling) && chance())
        list = &gen.animalProduct;
    else if (!d->hatesFruits && chance())
        list = &gen.allFruit;
    if (!list || list->empty()) return;
    // A list holding only the hated food would never end the redraw: it then wants anything to eat.
    if (std::all_of(list->begin(), list->end(), [&](const InventoryItem* i) { return idOf(i) == hated; })) return;
    // The test above proved that the list holds something other than the hated food, so this loop
    // can end.
    do specificDesiredItem = drawFrom(*list);
    while (specificDesiredItem == hated);
}

void NPCRequest::setRandomFishNoAndLocation() { drawCreature(*this, true); }
void NPCRequest::setRandomBugNoAndLocation() { drawCreature(*this, false); }

void NPCRequest::getRandomItemToSell() {
    // These defaults stand when there is no generator: the item stays -1 and the price comes out
    // as 0.
    int id = -1, amount = 1;
    if (RandomObjectGenerator::generate) RandomObjectGenerator::generate->getRandomItemForNPCToSell(id, amount);
    specificDesiredItem = id;
    desiredAmount = std::max(1, amount);
    const InventoryItem* item = itemOf(id);
    // Two to three and a half times the value for the whole lot, cut to a whole number once at the
    // end. A value of 100, a draw of 2.5 and an amount of 3 give 750.
    sellPrice = item ? static_cast<int>(Random::range(2.f, 3.5f) * static_cast<float>(item->value) *
                                        static_cast<float>(desiredAmount))
                     : 0;
}

bool NPCRequest::wantsCertainFishOrBug() const {
    return (myRequestType == Kind::BugRequest || myRequestType == Kind::FishRequest) && specificDesiredItem >= 0;
}

// Not a plain query: each call may change the item, amount and price, so the values read
// afterwards belong to the latest call. Callers should ask once and then use the stored fields.
bool NPCRequest::wantsAnItemInYourInv() {
    if (myRequestType != Kind::InventoryItemRequest) return false;
    Inventory* pockets = Inventory::instance();
    std::vector<const InventorySlot*> fitting;
    if (pockets)
        for (const InventorySlot& slot : pockets->invSlots) {
            const InventoryItem* item = slot.stack > 0 ? itemOf(slot.itemNo) : nullptr;
            // These exclusions come before the kind check, so a tool is passed over even if it
            // would also count as one of the kinds below.
            if (!item || item->isATool || item->hasFuel || item->hasColourVariation) continue;
            const bool kind = item->fish || item->bug || item->isFurniture || isClothing(*item) ||
                              (item->equipable && (item->equipable->wallpaper || item->equipable->flooring)) ||
                              isFood(*item) || item->itemChange;
            if (kind) fitting.push_back(&slot);
        }
    if (fitting.empty()) {
        // Nothing the resident would buy: the purchase ends and another kind of request is drawn.
        const int npc = myNPCId;
        completeRequest(npc);
        // GetNewRequest lowers the completed flags that completeRequest has just raised, so the
        // replacement starts as an open request. The loop repeats while the draw lands on a
        // purchase again, which the pockets could not serve.
        do GetNewRequest(npc, false);
        while (myRequestType == Kind::InventoryItemRequest);
        return false;
    }
    const InventorySlot& slot = *fitting[static_cast<std::size_t>(Random::range(0, static_cast<int>(fitting.size())))];
    specificDesiredItem = slot.itemNo;
    // At most 5 are bought from one slot: a stack of 12 gives 5, a stack of 3 gives 3.
    desiredAmount = std::clamp(slot.stack, 1, 5);
    const InventoryItem* item = itemOf(slot.itemNo);
    // The price of one piece is cut to a whole number before multiplying. A value of 15 and a draw
    // of 1.5 give 22 each, so 3 pieces pay 66, not 67.
    priceToPayFor = desiredAmount * static_cast<int>(Random::range(1.1f, 3.5f) * static_cast<float>(item->value));
    return true;
}

bool NPCRequest::checkIfItemMatchesRequest(int itemGivenId) const {
    // A named item must match exactly. The kind decides only when the item is open, and kinds
    // without a case below then match nothing.
    if (specificDesiredItem >= 0) return itemGivenId == specificDesiredItem;
    const InventoryItem* item = itemOf(itemGivenId);
    if (!item) return false;
    switch (myRequestType) {
    case Kind::BugRequest:
        return item->bug.has_value();
    case Kind::FishRequest:
        return item->fish.has_value();
    case Kind::FoodRequest:
        return isFood(*item);
    case Kind::CookingTableRequest:
        return isFood(*item) && item->craftable.has_value();
    case Kind::FurnitureRequest:
        return item->isFurniture;
    case Kind::ClothingRequest:
        return isClothing(*item);
    case Kind::Birthday:
        return giftable(*item);
    default:
        return false;
    }
}

// The order of the tests sets their rank: the requested item wins over every dislike, the hated
// food is refused next, and the favourite food is accepted even if it belongs to a group the
// resident dislikes. Things that are not food pass, as does an item that cannot be looked up.
bool NPCRequest::checkIfNPCAccepts(int itemId) const {
    if (itemId == specificDesiredItem) return true;
    const NPCDetails* d = NPCDetails::get(myNPCId);
    const InventoryItem* item = itemOf(itemId);
    const Inventory* pockets = Inventory::instance();
    if (!d || !item || !pockets) return true;
    if (!d->hatedFood.empty() && pockets->idOfKey(d->hatedFood) == itemId) return false;
    if ((!d->favouriteFood.empty() && pockets->idOfKey(d->favouriteFood) == itemId) || !isFood(*item)) return true;
    const Consumeable& food = *item->consumeable;
    if ((food.isMeat && d->hatesMeat) || (food.isAnimalProduct && d->hatesAnimalProducts) ||
        (food.isFruit && d->hatesFruits) || (food.isVegitable && d->hatesVegitables))
        return false;
    return true;
}

void NPCRequest::acceptRequest(int npcId) {
    acceptedToday = true;
    if (NotificationManager::manage) {
        ASound* sound = SoundManager::Instance ? SoundManager::Instance->sounds.taskAcceptedSound.get() : nullptr;
        NotificationManager::manage->makeTopNotification(
            TransLoaderHalper::ToTrans("Request added to Journal"),
            TransLoaderHalper::ToTrans("This request must be completed by the end of the day."), sound, 5);
    }
    if (NPCStatus* s = NPCManager::status(npcId)) s->acceptedRequest = true;
}

// The status flag is raised after the clearing because clearRequest lowers it. The kind and item
// are gone once this returns.
void NPCRequest::completeRequest(int npcId) {
    completedToday = true;
    clearRequest(npcId, false);
    if (NPCStatus* s = NPCManager::status(npcId)) s->completedRequest = true;
}

// The status is marked completed here too, so that flag means the request is closed, not that it
// succeeded. completedToday tells the two apart.
void NPCRequest::failRequest(int npcId) {
    completedToday = false;
    clearRequest(npcId, false);
    if (NPCStatus* s = NPCManager::status(npcId)) s->completedRequest = true;
}

void NPCRequest::CheckForOtherActionsOnComplete() {
    Inventory* pockets = Inventory::instance();
    GiftedItemWindow* window = GiftedItemWindow::gifted;
    if (!pockets) return;
    if (myRequestType == Kind::SellItemRequest) {
        acceptedToday = completedToday = true;
        // The wallet takes a signed change, so the price is negated for the player to pay it.
        pockets->changeWallet(-sellPrice, true);
        sellPrice = 0;
        if (window) window->addToListToBeGiven(specificDesiredItem, desiredAmount);
    } else if (myRequestType == Kind::InventoryItemRequest) {
        acceptedToday = completedToday = true;
        pockets->removeAmountOfItem(specificDesiredItem, desiredAmount);
        // The payment is handed over as an amount of the money item through the gift window, not
        // by changing the wallet here.
        if (window) window->addToListToBeGiven(pockets->moneyItem, priceToPayFor);
    } else {
        return;
    }
    if (window) window->openWindowAndGiveItems(0.5f, false);
}

// An amount of 1 uses the translated article pattern. Other amounts put the number before the
// unchanged name, so 3 gives "3 " and the name without a plural.
std::string NPCRequest::getDesiredItemNameByNumber(int invId, int amount) {
    const InventoryItem* item = itemOf(invId);
    const std::string name = item ? item->getInvItemName() : std::string();
    return amount == 1 ? TransLoaderHalper::ToTransFilled("a {0}", {name}) : std::to_string(amount) + " " + name;
}

std::string NPCRequest::getDesiredItemName() const {
    if (specificDesiredItem >= 0) return getDesiredItemNameByNumber(specificDesiredItem, desiredAmount);
    // The kind's words go into lines of every language, so they are read from the translation tables.
    const char* kind = nullptr;
    switch (myRequestType) {
    case Kind::BugRequest:
        kind = "any bug";
        break;
    case Kind::FishRequest:
        kind = "any fish";
        break;
    case Kind::FoodRequest:
        kind = "something to eat";
        break;
    case Kind::CookingTableRequest:
        kind = "something you've made me at a cooking table";
        break;
    case Kind::FurnitureRequest:
        kind = "furniture";
        break;
    case Kind::ClothingRequest:
        kind = "clothing";
        break;
    default:
        // Kinds with no wording of their own, such as a birthday, give an empty string.
        return {};
    }
    return TransLoaderHalper::ToTrans(kind);
}

int NPCRequest::checkAmountOfItemsInInv() const {
    const Inventory* pockets = Inventory::instance();
    return pockets && specificDesiredItem >= 0 ? pockets->getAmountOfItemInAllSlots(specificDesiredItem) : 0;
}

std::string NPCRequest::getMissionText(int npcId) const {
    const std::string name = NPCManager::residentName(npcId);
    // An open item cannot be counted, so the text has just the delivery line.
    if (specificDesiredItem < 0)
        return "<sprite=12> " + TransLoaderHalper::ToTransFilled("Bring {0} {1}", {name, getDesiredItemName()});
    const int held = checkAmountOfItemsInInv();
    const std::string wanted = getDesiredItemName();
    // The collecting line changes its sprite once enough is held. Holding 2 of 3 wanted shows
    // [2/3] with sprite 12, and the third piece switches it to sprite 13.
    return std::string(held >= desiredAmount ? "<sprite=13> " : "<sprite=12> ") +
           TransLoaderHalper::ToTransFilled("Collect {0}", {wanted}) + " [" + std::to_string(held) + "/" +
           std::to_string(desiredAmount) + "]\n<sprite=12> " +
           TransLoaderHalper::ToTransFilled("Bring {0} {1}", {name, wanted});
}

RequestItemGenerator& RequestItemGenerator::request() {
    static RequestItemGenerator generator;
    // The catalogue is read again for a new scene; the lists follow it.
    static const Inventory* filledFor = nullptr;
    // If the first call comes before there is a catalogue, the tables are filled empty. The
    // pointer differs once a catalogue appears, so the next call fills them properly.
    if (Inventory::instance() != filledFor) {
        filledFor = Inventory::instance();
        generator.filled_ = false;
    }
    if (!generator.filled_) generator.fillRandomTables();
    return generator;
}

void RequestItemGenerator::fillRandomTables() {
    // Emptying first keeps a refill from doubling the entries or keeping pointers into the
    // previous catalogue.
    allMeat.clear();
    animalProduct.clear();
    allFruit.clear();
    cookedRecipe.clear();
    filled_ = true;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (const InventoryItem& item : pockets->allItems) {
        // One-of-a-kind items are left out so that no draw from these lists asks for one. An item
        // may enter several lists, for example as meat and as a cooked dish.
        if (!item.consumeable || item.isOneOfKindUniqueItem) continue;
        // The lists keep pointers into the catalogue's own items, so they hold only while those
        // items stay in place.
        if (item.consumeable->isAnimalProduct) animalProduct.push_back(&item);
        if (item.consumeable->isMeat) allMeat.push_back(&item);
        if (item.consumeable->isFruit) allFruit.push_back(&item);
        if (item.craftable && item.craftable->workPlaceConditions == CraftingMenuType::CookingTable)
            cookedRecipe.push_back(&item);
    }
}

int RequestItemGenerator::getRandomMeatInt() const { return drawFrom(allMeat); }
int RequestItemGenerator::getRandomAnimalProduct() const { return drawFrom(animalProduct); }
int RequestItemGenerator::getRandomFruit() const { return drawFrom(allFruit); }
int RequestItemGenerator::getRandomCookedDish() const { return drawFrom(cookedRecipe); }
int RequestItemGenerator::getRandomWood() const { return drawKey(woodLogs); }
int RequestItemGenerator::getRandomPlank() const { return drawKey(woodPlanks); }
int RequestItemGenerator::getRandomOreBar() const { return drawKey(oreBars); }

} // namespace fm
