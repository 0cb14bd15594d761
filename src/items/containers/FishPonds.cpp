// Fish ponds on the host: fish going in and out, and the night, when the ponds the night's pass met
// breed and lay roe. Every slot change is announced like any container's, and every change to the fish
// rebuilds the pond's sign text, from which every peer's pond display shows the fish swimming in it.
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "town/signs/SignManager.h"

#include <algorithm>
#include <string>

namespace fm {
namespace {

const InventoryItem* catalogueItem(int id) {
    const Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}

bool isFishItem(int id) {
    const InventoryItem* item = catalogueItem(id);
    return item && item->fish;
}

/// Draws on a fish species are bounded by its rarity: 0 Common .. 4 SuperRare.
int rarityOf(int fishId) {
    const InventoryItem* item = catalogueItem(fishId);
    return item && item->fish ? static_cast<int>(item->fish->mySeason.myRarity) : 0;
}

} // namespace

void FishPondManager::AddToPondToEndOfDayList(int xPos, int yPos) {
    if (Network::isHost()) fishPondPositions.push_back({xPos, yPos});
}

void FishPondManager::DoFishPondNextDay() {
    if (!Network::isHost()) return;
    ContainerManager* containers = ContainerManager::manage;
    const Inventory* inventory = Inventory::instance();
    const int roeId = inventory ? inventory->idOfKey(fishRoe) : -1;
    if (containers && roeId >= 0)
        for (const ivec2 pond : fishPondPositions) {
            containers->DoFishBreeding(roeId, pond.x, pond.y);
            containers->DoFishPondRoe(roeId, pond.x, pond.y);
        }
    fishPondPositions.clear();
}

std::string ContainerManager::pondSignText(const Chest& pond) {
    std::string text;
    for (int slot = 0; slot < FishPondManager::kFishSlots; ++slot) text += "<" + std::to_string(pond.idAt(slot)) + "> ";
    return text;
}

void ContainerManager::sendPondSign(const Chest& pond) {
    RpcUpdateSignDetails(pond.xPos, pond.yPos, pondSignText(pond));
}

void ContainerManager::onUpdateSignDetails(int x, int y, std::string message) {
    SignManager::changeSignDetails(x, y, message);
}

bool ContainerManager::pondSlotTakes(int slot, int id) const {
    if (id == -1) return slot == FishPondManager::kFoodSlot || slot == FishPondManager::kRoeSlot;
    const InventoryItem* item = catalogueItem(id);
    if (slot == FishPondManager::kFoodSlot) return item && item->underwaterCreature;
    const Inventory* inventory = Inventory::instance();
    return slot == FishPondManager::kRoeSlot && inventory && id == inventory->idOfKey(fishPondManager.fishRoe);
}

bool ContainerManager::AddFishToPond(int fishId, int x, int y) {
    Chest* pond = getChestForWindow(x, y, -1, -1);
    if (!pond) {
        activeChests.push_back(getChestSaveOrCreateNewOne(x, y, -1, -1));
        pond = &activeChests.back();
    }
    // Only the five fish places take a fish: a pond that is full refuses it, so nothing ever sits in
    // a slot that no one can see or empty.
    bool placed = false;
    for (int slot = 0; slot < FishPondManager::kFishSlots && !placed; ++slot)
        if (pond->slotEmpty(slot)) placed = changeSlotInChest(x, y, slot, fishId, 1, -1, -1);
    sendPondSign(*pond);
    return placed;
}

int ContainerManager::GetFirstFishFromPond(int x, int y) {
    Chest* pond = getChestForWindow(x, y, -1, -1);
    if (!pond) return -1;
    int taken = -1;
    for (int slot = FishPondManager::kFishSlots - 1; slot >= 0 && taken == -1; --slot)
        if (!pond->slotEmpty(slot)) {
            taken = pond->idAt(slot);
            changeSlotInChest(x, y, slot, -1, 0, -1, -1);
        }
    sendPondSign(*pond);
    return taken;
}

int ContainerManager::GetAmountOfFishInPond(int x, int y) {
    const Chest* pond = getChestForWindow(x, y, -1, -1);
    if (!pond) return 0;
    int fish = 0;
    for (int slot = 0; slot < FishPondManager::kFishSlots; ++slot) fish += pond->slotEmpty(slot) ? 0 : 1;
    return fish;
}

void ContainerManager::DoFishBreeding(int roeId, int x, int y) {
    const int fish = GetAmountOfFishInPond(x, y);
    if (fish == 0 || fish >= FishPondManager::kFishSlots) return;
    Chest* pond = getChestForWindow(x, y, -1, -1);
    constexpr int nursery = FishPondManager::kRoeSlot;
    if (!pond || pond->idAt(nursery) != roeId || pond->stackAt(nursery) < FishPondManager::kRoePerFish) return;
    const int left = pond->stackAt(nursery) - FishPondManager::kRoePerFish;
    changeSlotInChest(x, y, nursery, left == 0 ? -1 : roeId, left, -1, -1);
    // A pond's fish slots may hold gaps and even things that are not fish: the parent is drawn among
    // the five slots until one holds a fish. The roe stays spent if every draw misses.
    for (int draw = 0; draw < 2001; ++draw) {
        const int parent = pond->idAt(Random::range(0, FishPondManager::kFishSlots));
        if (isFishItem(parent)) {
            AddFishToPond(parent, x, y);
            return;
        }
    }
}

void ContainerManager::DoFishPondRoe(int roeId, int x, int y) {
    Chest* pond = getChestForWindow(x, y, -1, -1);
    constexpr int food = FishPondManager::kFoodSlot, nursery = FishPondManager::kRoeSlot;
    if (!pond || pond->slotEmpty(food)) return;
    changeSlotInChest(x, y, food, -1, 0, -1, -1);
    int roe = 0;
    for (int slot = 0; slot < FishPondManager::kFishSlots; ++slot) {
        const int id = pond->idAt(slot);
        if (!isFishItem(id)) continue;
        const int rarity = rarityOf(id);
        int laid = Random::range(0, 6 - rarity);
        // A common fish lays at least one egg half the time.
        if (laid == 0 && rarity == 0 && Random::range(0, 2) == 1) laid = 1;
        roe += laid;
    }
    if (!pond->slotEmpty(nursery) && pond->idAt(nursery) != roeId) return;
    const int held = pond->slotEmpty(nursery) ? 0 : pond->stackAt(nursery);
    const int nowHeld = std::clamp(held + roe, 0, FishPondManager::kRoePerFish);
    // A night without roe leaves an empty nursery empty, rather than a stack of none.
    if (nowHeld > 0) changeSlotInChest(x, y, nursery, roeId, nowHeld, -1, -1);
}

} // namespace fm
