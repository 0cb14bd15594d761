#include "items/catalogue/Inventory.h"
#include "trade/catalogue/CatalogueManager.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/CatalogueLoading.h"
#include "items/catalogue/CropPricing.h"
#include "items/containers/ChestWindow.h"
#include "items/drops/PocketsDrops.h"
#include "items/loot/LootTables.h"
#include "world/changers/ItemChangeRules.h"

namespace fm {
namespace {
Inventory* published = nullptr;

// The few items other systems reach by role; each must exist, or the data is refused.
struct Special {
    const char* key;
    int Inventory::*field;
};
constexpr Special specials[] = {
    {"coins", &Inventory::moneyItem}, {"minePass", &Inventory::minePass}, {"boardingPass", &Inventory::boardingPass}};
} // namespace

REGISTER_BEHAVIOUR(Inventory)

Inventory* Inventory::instance() { return published; }

void Inventory::onCreate() {
    published = this;
    loadCatalogue();
    LootTables::load(*this);
    createSlots();
    // A new player has collected nothing yet; a loaded record fills the flags in.
    CatalogueManager::reset();
    // A new player starts with the starting money in the wallet slot; a loaded record replaces it.
    changeWalletToLoad(wallet);
}

void Inventory::onFrame() {
    quickSwitch();
    windowButtons();
    pockets::dropEachFrame(*this);
    if (handWaitsForHost_ && !isMenuOpen() && !(ChestWindow::chests && ChestWindow::chests->waitingForHost()))
        putDownHandItem();
    // Money dragged into or out of the wallet slot by hand changes the wallet.
    if (invOpen && !walletSlot.isEmpty() && walletSlot.stack != wallet) changeWallet(0, false);
    dealWithWallet(Time::delta());
}

// Rows name tile objects, whose tables load while the scene is created in no set order: those
// references are checked once every manager exists.
void Inventory::onStart() {
    CatalogueLoading::checkObjects(allItems);
    LootTables::checkObjects();
    setUpItemOnStart();
    setSlotsUnlocked(true);
    equipNewSelectedSlot();
}

void Inventory::onDestroy() {
    if (published == this) published = nullptr;
}

void Inventory::loadCatalogue() {
    CatalogueLoading::load("items", catalogueRows, allItems);
    changers::mergeRecipes(allItems);
    for (const auto& special : specials) {
        this->*special.field = idOfKey(special.key);
        if (this->*special.field < 0)
            throw DataError("items", 0, special.key, "the catalogue needs this item, other systems reach it by role");
    }
}

void Inventory::setUpItemOnStart() {
    int furniture = 0, clothing = 0;
    for (std::size_t i = 0; i < allItems.size(); ++i) {
        InventoryItem& item = allItems[i];
        item.setItemId(static_cast<int>(i));
        if (item.isFurniture) item.setFurnitureSprite(furniture++);
        // The count moves on for every garment, also those that keep their own icon.
        if (item.equipable && item.equipable->cloths) item.setClothingSprite(clothing++);
        if (item.consumeable)
            for (const auto& buff : item.consumeable->myBuffs) {
                if (buff.myType == Consumeable::healthRegen) log::info("{} has health regen buff", item.itemName);
                if (buff.myType == Consumeable::staminaRegen) log::info("{} has stamina regen buff", item.itemName);
            }
    }
    priceCrops();
}

// In catalogue order, so of several seeds sharing a crop the last one sets its price.
void Inventory::priceCrops() {
    for (const auto& seed : allItems) {
        if (seed.inert) continue;
        const auto crop = CropPricing::factsOf(seed);
        if (!crop) continue;
        const int harvest = crop->spreads ? crop->spreadHarvestItem : crop->harvestItem;
        if (!isRealItem(harvest)) continue;
        if (const auto value = CropPricing::harvestValue(*crop, seed.value))
            allItems[static_cast<std::size_t>(harvest)].value = *value;
    }
}

int Inventory::getInvItemId(const InventoryItem* item) const { return item ? item->getItemId() : -1; }

int Inventory::itemIdBackUp(const InventoryItem* item) const {
    for (std::size_t i = 0; i < allItems.size(); ++i)
        if (&allItems[i] == item) return static_cast<int>(i);
    return -1;
}

int Inventory::idOfKey(std::string_view key) const {
    for (const auto& row : allItems)
        if (!row.inert && row.key == key) return row.id;
    return -1;
}

const InventoryItem* Inventory::item(int id) const {
    if (id < 0 || id >= static_cast<int>(allItems.size())) return nullptr;
    return &allItems[static_cast<std::size_t>(id)];
}

bool Inventory::isRealItem(int id) const {
    const InventoryItem* row = item(id);
    return row && !row->inert;
}

std::string Inventory::getExtraDetails(int itemId) const {
    const InventoryItem* seed = item(itemId);
    if (!seed) return {};
    const auto crop = CropPricing::factsOf(*seed);
    if (!crop) return {};
    const int harvest = crop->harvestSpots > 0 ? crop->harvestItem : crop->spreadHarvestItem;
    const InventoryItem* crops = item(harvest);
    return CropPricing::describe(*crop, crops ? crops->getInvItemName() : "", seed->consumeable.has_value());
}

} // namespace fm
