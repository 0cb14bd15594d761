// The chest window's pond mode. A pond shows no grid: its five fish are seen swimming in the pond
// itself. The window holds the food place (slot 22), which takes a sea creature that the fish eat
// overnight, and the nursery (slot 23), from which the roe the fish lay is taken; a note says how the
// fish are doing. While the window is open only what belongs in a pond can be picked up.
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"

namespace fm {
namespace {
constexpr int kFood = FishPondManager::kFoodSlot, kNursery = FishPondManager::kRoeSlot;

void show(const Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

int roeId() {
    const ContainerManager* containers = ContainerManager::manage;
    const Inventory* inventory = Inventory::instance();
    return containers && inventory ? inventory->idOfKey(containers->fishPondManager.fishRoe) : -1;
}

bool isSeaCreature(int id) {
    const Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) && inventory->item(id)->underwaterCreature;
}
} // namespace

void ChestWindow::OpenFishPond() {
    pondMode = true;
    show(pondScreen, true);
    if (slotViews_[kFood] && fishRequestArea) slotViews_[kFood]->setParent(fishRequestArea.get(), false);
    if (slotViews_[kNursery] && fishNurseryArea) slotViews_[kNursery]->setParent(fishNurseryArea.get(), false);
    for (int slot : {kFood, kNursery})
        if (slotViews_[static_cast<std::size_t>(slot)])
            slotViews_[static_cast<std::size_t>(slot)]->setLocalPosition(vec3(0));
    show(slotWindow, false);
    if (quickStackButton) show(Ref<Object>(&quickStackButton->object()), false);
}

void ChestWindow::CloseFishPond() {
    pondMode = false;
    show(pondScreen, false);
    for (int slot : {kFood, kNursery}) {
        const Ref<Object>& view = slotViews_[static_cast<std::size_t>(slot)];
        if (!view || !slotWindow || view->parent() == slotWindow.get()) continue;
        view->setParent(slotWindow.get(), false);
        view->setSiblingIndex(slot);
        chestSlots[static_cast<std::size_t>(slot)].clearDisable();
    }
    show(slotWindow, true);
    if (quickStackButton) show(Ref<Object>(&quickStackButton->object()), true);
}

void ChestWindow::ShowAppropriateFishPondInfo() {
    LockSlotsForFishPondContainer();
    const InventorySlot& food = chestSlots[kFood];
    const InventorySlot& nursery = chestSlots[kNursery];
    bool anyFish = false;
    for (int slot = 0; slot < FishPondManager::kFishSlots; ++slot)
        anyFish = anyFish || !chestSlots[static_cast<std::size_t>(slot)].isEmpty();
    if (!anyFish) {
        show(fishRequestArea, !food.isEmpty());
        show(fishNurseryArea, !nursery.isEmpty());
        show(fishHappyMessage, false);
        show(fishHungryMessage, false);
        show(noEggsMessage, false);
        show(pondEmptyMessage, food.isEmpty() && nursery.isEmpty());
        return;
    }
    show(pondEmptyMessage, false);
    if (!food.isEmpty()) {
        // The first sight of the food put in: a splash as the fish rise to it. Only the host's own
        // window can send it to everyone.
        if (!fedNote_) {
            fedNote_ = true;
            const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
            if (Network::isHost() && sharer && sharer->localChar)
                NetworkMapSharer::Instance->RpcFeedFishSound(sharer->localChar->object().position());
        }
        show(fishHappyMessage, true);
        show(fishHungryMessage, false);
        show(fishRequestArea, false);
    } else {
        show(fishHappyMessage, false);
        show(fishHungryMessage, true);
        show(fishRequestArea, true);
    }
    show(fishNurseryArea, !nursery.isEmpty());
    show(noEggsMessage, nursery.isEmpty());
}

// What the hand holds decides where it may go: roe only back into the nursery or into the pockets'
// roe, a sea creature into the food place; the pockets give up only what a pond takes.
void ChestWindow::LockSlotsForFishPondContainer() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    const int roe = roeId();
    const int held = pockets->dragSlot.itemNo;
    InventorySlot& food = chestSlots[kFood];
    InventorySlot& nursery = chestSlots[kNursery];
    const bool waiting = waitingForHost();
    if (held >= 0 && held == roe) {
        food.disabledForGive = true;
        nursery.disabledForGive = waiting;
        for (InventorySlot& slot : pockets->invSlots)
            if (!slot.isEmpty()) slot.disabledForGive = slot.itemNo != roe;
    } else if (held >= 0 && !isSeaCreature(held)) {
        food.disabledForGive = waiting;
        nursery.disabledForGive = true;
    } else {
        food.disabledForGive = waiting;
        nursery.disabledForGive = waiting;
        for (InventorySlot& slot : pockets->invSlots)
            if (!slot.isEmpty()) slot.disabledForGive = !isSeaCreature(slot.itemNo);
    }
}

} // namespace fm
