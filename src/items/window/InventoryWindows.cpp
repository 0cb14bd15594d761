// The pockets window's state: opening and closing, the master "is a menu open" test, and the
// hand's item going home when the windows close.
#include "engine/core/Fault.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/drops/PocketsDrops.h"
#include "multiplayer/chat/ChatBox.h"
#include "player/skills/CharLevelManager.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/photos/PhotoManager.h"
#include "residents/ConversationManager.h"
#include "town/TownManager.h"
#include "town/exterior/HouseEditor.h"
#include "town/signs/SignManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "trade/bank/BankMenu.h"
#include "trade/catalogue/CatalogueManager.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"
#include "ui/book/BookWindow.h"
#include "ui/fishing/BugAndFishCelebration.h"

namespace fm {

void Inventory::openAndCloseInv() {
    if (invSlots.empty()) {
        invOpen = false;
        return;
    }
    setSlotsUnlocked(true);
    walletSlot.changed.raise();
    // With the pockets open, the buff icons and food slots answer the pointer with what they do.
    if (StatusManager::manage) StatusManager::manage->BuffIconButtonsOn(invOpen);
    if (SoundManager::Instance) {
        if (invOpen)
            SoundManager::Instance->soundOnOpenWindow();
        else
            SoundManager::Instance->soundOnCloseWindow();
    }
    checkIfWindowIsNeeded();
    pocketsChanged.raise();
}

void Inventory::checkIfWindowIsNeeded() {
    if (!isMenuOpen()) putDownHandItem();
}

void Inventory::putDownHandItem() {
    handWaitsForHost_ = false;
    if (dragSlot.isEmpty()) return;
    returnItemInHand();
    if (dragSlot.isEmpty()) return;
    // Pockets too full to take it back: the item goes down in front of the player rather than ride
    // along unseen. While the host has still to answer a move in a storage window, it stays in the
    // hand, where a refused move can take it back, and goes down once the answer is in. Only when the
    // ground refuses it too does it stay for good.
    if (ChestWindow::chests && ChestWindow::chests->waitingForHost()) {
        handWaitsForHost_ = true;
        return;
    }
    if (pockets::dropSlotWhole(*this, dragSlot)) equipNewSelectedSlot();
}

bool Inventory::isMenuOpen() const {
    // A fainted player counts as busy in a menu: no walking, no tools, no windows of their own.
    const bool fainted = StatusManager::manage && StatusManager::manage->dead;
    return invOpen || menuOpen || fainted || (CraftingManager::manage && CraftingManager::manage->craftMenuOpen) ||
           ConversationManager::IsConversationActive() || (BookWindow::book && BookWindow::book->weatherForecastOpen) ||
           CharLevelManager::unlockWindowOpen() || GiveNPC::isOpen() || TownManager::isOpen() ||
           SignManager::isWritingWindowOpen() || BankMenu::isOpen() || CatalogueManager::isOpen() ||
           HairDresserMenu::isOpen() || BugAndFishCelebration::isOpen() || MailManager::isOpen() ||
           BulletinBoard::isOpen() || PhotoManager::photoTabOpen() || HouseEditor::isOpen();
}

bool Inventory::CanMoveCharacter() const {
    // Typing a chat line holds the player as any window does, so the keys write and do not walk.
    const bool chatting = ChatBox::chat && ChatBox::chat->chatOpen;
    // While the camera shows something off across the island the player waits where it stands.
    const bool watching = CameraController::control && CameraController::control->cameraShowingSomething;
    return !isMenuOpen() && !chatting && !watching;
}

int Inventory::draggedItemId() const { return dragSlot.itemNo; }

void Inventory::scanPocketsForCatalogueUpdate() {
    for (const InventorySlot& slot : invSlots)
        if (!slot.isEmpty()) CatalogueManager::pickUpItem(slot.itemNo);
}

} // namespace fm
