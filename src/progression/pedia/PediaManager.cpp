// The encyclopaedia's lists, its counting and its saved record.
#include "progression/pedia/PediaManager.h"

#include "animals/AnimalManager.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <initializer_list>

namespace fm {

// Keeps the catch log in one flat list that follows the item ids of the catalogue. The list is
// built with zero counts, saved counts are laid over it by position, and each further catch raises
// a count in place. The order of these steps matters: the list must exist before a record is
// applied, and building it again drops the counts. The static lookups go through the published
// manager and give an empty answer while there is none.
PediaManager* PediaManager::manage = nullptr;

REGISTER_BEHAVIOUR(PediaManager)

namespace {

/// The catch list's type of an item: fish before bug before relic before critter; none for others.
bool catchType(const InventoryItem& item, PediaEntry::Type& type) {
    if (item.fish)
        type = PediaEntry::Type::Fish;
    else if (item.bug)
        type = PediaEntry::Type::Bug;
    else if (item.relic)
        type = PediaEntry::Type::Relic;
    else if (item.underwaterCreature)
        type = PediaEntry::Type::Critter;
    else
        return false;
    return true;
}

PediaEntry entryOf(int itemId, PediaEntry::Type type) {
    PediaEntry entry;
    entry.itemId = itemId;
    entry.entryType = static_cast<int>(type);
    return entry;
}

} // namespace

void PediaManager::onCreate() {
    manage = this;
    PediaSave::registerRecord();
    buildLists();
}

void PediaManager::onStart() {
    // Without a catalogue at onCreate, buildLists leaves both lists empty, and this is the second
    // try. Lists that are already filled are kept, since they may hold loaded counts.
    if (allEntries.empty()) buildLists();
    buildPage();
}

void PediaManager::onDestroy() {
    // Another manager may have published itself since, and its pointer must not be cleared.
    if (manage == this) manage = nullptr;
}

void PediaManager::buildLists() {
    allEntries.clear();
    recipeEntries.clear();
    const Inventory* inventory = Inventory::instance();
    if (!inventory) return;
    for (int id = 0; id < static_cast<int>(inventory->allItems.size()); ++id) {
        const InventoryItem& item = inventory->allItems[static_cast<std::size_t>(id)];
        PediaEntry::Type type{};
        // The two tests are independent: an item that can be both caught and crafted gets an entry
        // in each list.
        if (catchType(item, type)) allEntries.push_back(entryOf(id, type));
        if (item.craftable) recipeEntries.push_back(entryOf(id, PediaEntry::Type::Recipe));
    }
}

bool PediaManager::isInPedia(int itemId) {
    if (!manage) return false;
    for (const PediaEntry& entry : manage->allEntries)
        if (entry.itemId == itemId && entry.amountCaught >= 1) return true;
    return false;
}

std::string PediaManager::bookTagText(int itemId) {
    const Inventory* inventory = Inventory::instance();
    const InventoryItem* item = inventory && inventory->isRealItem(itemId) ? inventory->item(itemId) : nullptr;
    if (!item || !isInPedia(itemId)) return "<sprite=11>????\n?????";
    // The item's name is already in the player's language.
    return "<sprite=11>" + std::to_string(item->value) + "\n" + item->getInvItemName();
}

void PediaManager::addCaughtToList(int itemId) {
    if (!manage) return;
    const Inventory* inventory = Inventory::instance();
    const InventoryItem* item = inventory && inventory->isRealItem(itemId) ? inventory->item(itemId) : nullptr;
    for (PediaEntry& entry : manage->allEntries) {
        if (entry.itemId != itemId) continue;
        // Only a first bug or fish is a task; relics and critters report nothing.
        if (entry.amountCaught == 0 && item) {
            if (item->bug)
                DailyTaskGenerator::doATask(DailyTaskGenerator::AddNewBugToPedia, 1);
            else if (item->fish)
                DailyTaskGenerator::doATask(DailyTaskGenerator::AddNewFishToPedia, 1);
        }
        // Raised after the test above, so only the step from 0 to 1 can report a task; a second
        // catch finds 1 and just counts.
        ++entry.amountCaught;
    }
    if (manage->pediaOpen) {
        manage->countPediaEntries();
        manage->showEntryType(manage->showingType);
    }
}

namespace {
int firstUndiscovered(std::initializer_list<const LootTimeWeatherMaster*> tables) {
    const WorldManager* world = WorldManager::instance();
    if (!world) return -1;
    // Tables are tried in the order given and the first hit ends the search, so a river fish is
    // named only when both ocean tables have nothing undiscovered for this month.
    for (const LootTimeWeatherMaster* table : tables)
        if (const int id = table->getSomethingUndiscovered(world->month); id != -1) return id;
    return -1;
}
} // namespace

int PediaManager::getUndiscoveredFish() {
    const AnimalManager* a = AnimalManager::manage;
    return a ? firstUndiscovered(
                   {&a->northernOceanFish, &a->southernOceanFish, &a->riverFish, &a->billabongFish, &a->mangroveFish})
             : -1;
}

int PediaManager::getUndiscoveredBug() {
    const AnimalManager* a = AnimalManager::manage;
    return a ? firstUndiscovered({&a->bushlandBugs, &a->desertBugs, &a->pineLandBugs, &a->plainsBugs, &a->topicalBugs})
             : -1;
}

// allEntries holds fish, bugs, relics and critters, so asking for Recipe or Villager gives 0. With
// three bugs listed and one caught, the result is 3, or 1 when countingUnlocked is true.
int PediaManager::getPediaEntryAmount(PediaEntry::Type typeToCount, bool countingUnlocked) const {
    int count = 0;
    for (const PediaEntry& entry : allEntries)
        if (entry.type() == typeToCount && (!countingUnlocked || entry.amountCaught >= 1)) ++count;
    return count;
}

void PediaSave::loadEntries() const {
    PediaManager* pedia = PediaManager::manage;
    if (!pedia || entries.empty()) return;
    if (pedia->allEntries.empty()) pedia->buildLists();
    // A record from a catalogue with more or fewer creatures is applied over the common positions,
    // and only where it names the same item: a count never lands on another creature, and a count
    // read below zero is none.
    for (std::size_t i = 0; i < entries.size() && i < pedia->allEntries.size(); ++i) {
        PediaEntry& entry = pedia->allEntries[i];
        if (entries[i].itemId != entry.itemId) continue;
        entry.amountCaught = std::max(entries[i].amountCaught, 0);
    }
    if (pedia->pediaOpen) pedia->countPediaEntries();
}

void PediaSave::registerRecord() {
    // The callbacks look the manager up when they run instead of capturing it, so they never hold
    // a pointer to a destroyed one. Saving without a manager leaves the record untouched, and
    // loadEntries ignores a record with no entries.
    SaveRecordRegistry::add<PediaSave>(
        "pedia", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](PediaSave& record) {
            if (PediaManager::manage) record.saveEntries(PediaManager::manage->allEntries);
        },
        [](const PediaSave& record) { record.loadEntries(); });
}

} // namespace fm
