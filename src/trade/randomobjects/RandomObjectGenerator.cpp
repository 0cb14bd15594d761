/*
 * Turns draws from the shared random sequence into an item, an item id or a gift. The stall and
 * gift pickers go through pick, which can reseed, lists the matches with candidates and takes one
 * with drawOne; the clothing picker draws a kind first and then calls one of those. Nothing found
 * comes back as null, or as -1 where an id is returned. A blueprint's recipe goes on to
 * GiftedItemWindow, while a catch bonus stays in currentSparklingReward.
 */
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "engine/core/Time.h"
#include "trade/crafting/Recipe.h"

#include "engine/math/Random.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/loot/LootTables.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "player/skills/CharLevelManager.h"
#include "time/RealWorldTimeLight.h"
#include "trade/received/GiftedItemWindow.h"

#include <algorithm>

namespace fm {

RandomObjectGenerator* RandomObjectGenerator::generate = nullptr;

namespace {

// The null test comes first, so the filters built on this one can read the flags of equipable
// after it.
bool cloth(const InventoryItem& i) { return i.equipable && i.equipable->cloths; }
bool giftable(const InventoryItem& i) { return !i.isUniqueItem && !i.isOneOfKindUniqueItem; }
bool shirtOrDress(const InventoryItem& i) { return cloth(i) && (i.equipable->shirt || i.equipable->dress); }
bool hat(const InventoryItem& i) { return cloth(i) && i.equipable->hat; }
bool pants(const InventoryItem& i) { return cloth(i) && i.equipable->pants && !i.equipable->dress; }
bool shoes(const InventoryItem& i) { return cloth(i) && i.equipable->shoes; }
bool faceItem(const InventoryItem& i) { return cloth(i) && i.equipable->face; }
bool furniture(const InventoryItem& i) { return i.isFurniture; }
/// Furniture set on top of other furniture (a lamp on a table); the stall sells the rest.
bool onTopFurniture(const InventoryItem& i) { return i.isFurniture && !i.canBePlacedOnToTileObject.empty(); }
// Splits furniture in two together with onTopFurniture: an item passes one or the other, by
// whether canBePlacedOnToTileObject is empty.
bool shopFurniture(const InventoryItem& i) { return i.isFurniture && i.canBePlacedOnToTileObject.empty(); }

/// A recipe a blueprint may teach: not cooked, not the craftsman's, not blocked, not a deed, and not
/// taught by a quest, a skill level or a licence.
bool blueprintRecipe(const InventoryItem& i) {
    if (!i.craftable || i.isDeed || i.craftable->isDeed || i.craftable->unlockedThroughOtherWay()) return false;
    const CraftingMenuType place = i.craftable->workPlaceConditions;
    return place != CraftingMenuType::CookingTable && place != CraftingMenuType::CraftingShop &&
           place != CraftingMenuType::Blocked;
}

// Walks the ids upwards, so a given draw lands on the same item as long as the catalogue is the
// same. The entries are pointers to what the inventory holds, not copies. With no inventory the
// list is empty.
std::vector<const InventoryItem*> candidates(bool (*filter)(const InventoryItem&), bool giftOnly) {
    std::vector<const InventoryItem*> out;
    const Inventory* inventory = Inventory::instance();
    if (!inventory) return out;
    for (int id = 0; id < static_cast<int>(inventory->allItems.size()); ++id)
        if (inventory->isRealItem(id)) {
            const InventoryItem& item = *inventory->item(id);
            if (filter(item) && (!giftOnly || giftable(item))) out.push_back(&item);
        }
    return out;
}

/// One draw over a list; an empty list still takes its draw, so the sequence stays the same for all.
template <class T> const T* drawOne(const std::vector<const T*>& list) {
    const int at = Random::range(0, static_cast<int>(list.size()));
    return at >= 0 && at < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(at)] : nullptr;
}

int idOf(const InventoryItem* item) { return item ? item->id : -1; }

} // namespace

void RandomObjectGenerator::onCreate() { generate = this; }

void RandomObjectGenerator::onDestroy() {
    // A newer instance may already have taken the pointer, and destroying an older one must not
    // clear it.
    if (generate == this) generate = nullptr;
}

void RandomObjectGenerator::resetTheRandomSeed(bool reset) {
    if (!reset) return;
    // The device's local time in ticks of 100 ns since the year 1, its low 32 bits.
    constexpr std::int64_t secondsFromYearOneTo1970 = 62135596800;
    const DeviceTime local = Platform::localTime();
    const std::int64_t utc = Platform::utcSeconds();
    const std::int64_t dayStart = utc - utc % 86400;
    const std::int64_t localSeconds = dayStart + local.hour * 3600 + local.minute * 60 + local.second;
    const auto sub = Time::clockNanoseconds() % 1'000'000'000;
    const std::uint64_t ticks = static_cast<std::uint64_t>(localSeconds + secondsFromYearOneTo1970) * 10'000'000ull +
                                static_cast<std::uint64_t>(sub / 100);
    // The low 32 bits wrap after 2^32 ticks, about 429 seconds; resets one second apart differ by
    // 10,000,000. The casts keep the bit pattern, so a seed can be negative.
    Random::seed(static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks & 0xffffffffull)));
}

// The reseed has to come before the draw to affect it. The list is asked for with giftOnly set, so
// unique items never come out of the pickers built on this.
const InventoryItem* RandomObjectGenerator::pick(bool resetSeed, Filter filter) {
    resetTheRandomSeed(resetSeed);
    return drawOne(candidates(filter, true));
}

const InventoryItem* RandomObjectGenerator::getRandomShirtOrDressForShop(bool r) { return pick(r, shirtOrDress); }
const InventoryItem* RandomObjectGenerator::getRandomHat(bool r) { return pick(r, hat); }
const InventoryItem* RandomObjectGenerator::getRandomPants(bool r) { return pick(r, pants); }
const InventoryItem* RandomObjectGenerator::getRandomShoes(bool r) { return pick(r, shoes); }
const InventoryItem* RandomObjectGenerator::getRandomFaceItem(bool r) { return pick(r, faceItem); }
const InventoryItem* RandomObjectGenerator::getRandomFurniture(bool r) { return pick(r, furniture); }
const InventoryItem* RandomObjectGenerator::getRandomFurnitureForShop(bool r) { return pick(r, shopFurniture); }
const InventoryItem* RandomObjectGenerator::getRandomOnTopFurniture(bool r) { return pick(r, onTopFurniture); }

// Takes two draws, one for the kind and one for the item. The pickers are called with false so
// that the second draw continues the sequence instead of reseeding it. A kind without candidates
// gives -1, not another kind.
int RandomObjectGenerator::getRandomClothing(bool resetSeed) {
    resetTheRandomSeed(resetSeed);
    switch (Random::range(0, 5)) {
    case 0:
        return idOf(getRandomFaceItem(false));
    case 1:
        return idOf(getRandomHat(false));
    case 2:
        return idOf(getRandomShirtOrDressForShop(false));
    case 3:
        return idOf(getRandomPants(false));
    default:
        return idOf(getRandomShoes(false));
    }
}

// Lists anything with the shirt flag, unique items included; the filter also ensures that
// equipable is set for the dress tests below. A feminine request keeps its first draw, while the
// other redraws dresses, so the number of draws taken varies.
const InventoryItem* RandomObjectGenerator::getRandomShirtForGender(bool feminine) {
    const auto list = candidates([](const InventoryItem& i) { return i.equipable && i.equipable->shirt; }, false);
    const InventoryItem* drawn = drawOne(list);
    for (int tries = 0; !feminine && drawn && drawn->equipable->dress && tries < maxRedraws; ++tries)
        drawn = drawOne(list);
    if (!feminine && drawn && drawn->equipable->dress) {
        // Every try was a dress: the first shirt that is not, or none.
        auto plain =
            std::find_if(list.begin(), list.end(), [](const InventoryItem* i) { return !i->equipable->dress; });
        drawn = plain == list.end() ? nullptr : *plain;
    }
    return drawn;
}

// A style fits when its presence in mascHairStyles equals !feminine. Style 5 is not listed, so it
// is kept for a feminine resident and redrawn for another; for style 4 it is the reverse.
int RandomObjectGenerator::getRandomHair(bool feminine) {
    const CharacterCreatorScript* creator = CharacterCreatorScript::create;
    const int styles = creator ? static_cast<int>(creator->allHairStyles.size()) : 0;
    auto inList = [](int style) {
        return std::find(std::begin(mascHairStyles), std::end(mascHairStyles), style) != std::end(mascHairStyles);
    };
    int style = Random::range(0, styles);
    for (int tries = 0; inList(style) != !feminine && tries < maxRedraws; ++tries) style = Random::range(0, styles);
    if (inList(style) == !feminine) return style;
    // After the last try the lowest fitting style is taken without a draw. With five styles, 0 to
    // 4 are all listed, so a feminine request ends with -1.
    for (int s = 0; s < styles; ++s)
        if (inList(s) == !feminine) return s;
    return -1;
}

int RandomObjectGenerator::getRandomCookedDish() {
    const std::vector<int> starting = CharLevelManager::recipesUnlockedFromBegining();
    const Inventory* inventory = Inventory::instance();
    if (starting.empty() || !inventory) return -1;
    for (int tries = 0; tries < maxRedraws; ++tries) {
        // The index is used unchecked: the early return has ruled out an empty list, and
        // Random::range has to leave its upper bound out.
        const int id = starting[static_cast<std::size_t>(Random::range(0, static_cast<int>(starting.size())))];
        if (inventory->isRealItem(id) && inventory->item(id)->consumeable) return id;
    }
    return -1;
}

bool RandomObjectGenerator::giveRandomRecipeFromBluePrint() {
    const std::vector<int> starting = CharLevelManager::recipesUnlockedFromBegining();
    std::vector<const InventoryItem*> open;
    for (const InventoryItem* item : candidates(blueprintRecipe, false))
        if (std::find(starting.begin(), starting.end(), item->id) == starting.end() &&
            !CharLevelManager::isRecipeUnlocked(item->id))
            open.push_back(item);
    if (open.empty()) return false;
    const InventoryItem* chosen = drawOne(open);
    GiftedItemWindow* window = GiftedItemWindow::gifted;
    if (!chosen || !window) return false;
    // The recipe is only queued here and the window unlocks it during its run. If a run is already
    // going, the open call does nothing and the entry stays queued.
    window->addRecipeToUnlock(chosen->id);
    window->openWindowAndGiveItems(0.5f, false);
    return true;
}

int RandomObjectGenerator::drawFromKeys(const std::vector<std::string>& keys) const {
    // The draw comes before the checks, so an empty list or a missing inventory still uses up one
    // draw.
    const int at = Random::range(0, static_cast<int>(keys.size()));
    const Inventory* inventory = Inventory::instance();
    if (!inventory || at < 0 || at >= static_cast<int>(keys.size())) return -1;
    return inventory->idOfKey(keys[static_cast<std::size_t>(at)]);
}

// Each case sets both outputs, but id can be -1 while amount is positive, so id is the one to
// test. Where both are drawn, id comes first; swapping them would change what a seed yields.
void RandomObjectGenerator::getRandomItemForNPCToSell(int& id, int& amount) {
    switch (Random::range(0, 6)) {
    case 0:
        id = getRandomClothing(false), amount = 1;
        return;
    case 1:
        id = idOf(getRandomFurniture(false)), amount = 1;
        return;
    case 2:
        id = drawFromKeys(randomFoodToSell), amount = Random::range(1, 5);
        return;
    case 3:
        id = drawFromKeys(randomOresToSell), amount = Random::range(1, 6);
        return;
    case 4:
        id = drawFromKeys(randomBarToSell), amount = Random::range(2, 4);
        return;
    default:
        id = drawFromKeys(randomRelicToSell), amount = Random::range(3, 10);
        return;
    }
}

// Below ground the first table is still drawn from, and the second draw then replaces its result.
// If the underground table is missing, the first result stands.
void RandomObjectGenerator::GiveRandomFishingReward() {
    InventoryItemLootTable* table = LootTables::table(sparklingFishRewards);
    currentSparklingReward = table ? table->getRandomDropFromTable() : -1;
    if (RealWorldTimeLight::time && RealWorldTimeLight::time->underGround)
        if (InventoryItemLootTable* below = LootTables::table(sparklingUndergroundFishRewards))
            currentSparklingReward = below->getRandomDropFromTable();
}

void RandomObjectGenerator::GiveRandomBugReward() {
    InventoryItemLootTable* table = LootTables::table(sparklingBugRewards);
    currentSparklingReward = table ? table->getRandomDropFromTable() : -1;
}

REGISTER_BEHAVIOUR(RandomObjectGenerator)

} // namespace fm
