/*
 * Runs the celebration of one catch from the camera's zoom to the handing over of the item.
 * openWindow sets the state and starts whileOpen, which shows the card, starts the caption and
 * watches for a dismissal. The flag celebrationWindowOpen ties the routines together: closeWindow
 * clears it, which ends the caption and lets whileOpen go on to handOver, so the catch is given
 * only after the card has closed. A sparkling reward must be set before openWindow, which gives it
 * out, and points must be shown after it, because it hides them.
 */
#include "ui/fishing/BugAndFishCelebration.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/display/ItemIcons.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/windows/WindowAnimator.h"

#include <fmt/format.h>

namespace fm {

REGISTER_BEHAVIOUR(BugAndFishCelebration)

BugAndFishCelebration* BugAndFishCelebration::bugAndFishCel = nullptr;

namespace {
void play2D(std::string_view name) {
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* s = sounds->find(name)) sounds->play2DSound(s);
}

// Null without pockets or a local character, so callers test the result.
CharMovement* localBody() {
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->localChar ? pockets->localChar->get<CharMovement>() : nullptr;
}
} // namespace

void BugAndFishCelebration::onCreate() {
    bugAndFishCel = this;
    if (celebrationWindow) {
        if (!myAnim) myAnim = celebrationWindow->get<WindowAnimator>();
        celebrationWindow->setActive(false);
    }
    if (compPointsShown) compPointsShown->setActive(false);
    if (sparklingRewardWindow) sparklingRewardWindow->setActive(false);
}

void BugAndFishCelebration::onDestroy() {
    // Clears the pointer only if it still names this object, so a later instance stays published.
    if (bugAndFishCel == this) bugAndFishCel = nullptr;
}

std::string BugAndFishCelebration::captionFor(const std::string& itemName) {
    // The pattern is known only after translation, so fmt reads it at run time; a translation has
    // to keep valid {0} syntax.
    return fmt::format(fmt::runtime(TransLoaderHalper::ToTrans("I caught a {0}!")), itemName);
}

std::string BugAndFishCelebration::pointsText(float points) { return fmt::format("+{}pts", points); }

void BugAndFishCelebration::giveSparklingReward() {
    if (currentSparklingReward == -1) {
        if (sparklingRewardWindow) sparklingRewardWindow->setActive(false);
        return;
    }
    Inventory* pockets = Inventory::instance();
    const int reward = currentSparklingReward;
    if (sparklingRewardWindow) sparklingRewardWindow->setActive(true);
    if (sparklingRewardIcon) ItemIcons::show(*sparklingRewardIcon, reward);
    if (pockets && !pockets->addItemToInventory(reward, 1, true))
        if (CharMovement* body = localBody()) {
            // No room: it lands at the player's feet, toward the tile being looked at.
            const vec3 at = body->object().position();
            body->CmdDropItem(reward, 1, at, at + body->object().forward() * 2.0f);
        }
    // Reset so that the next catch does not give the same reward again; -1 then makes that call
    // hide the reward window.
    currentSparklingReward = -1;
}

void BugAndFishCelebration::openWindow(int invItem) {
    Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(invItem) : nullptr;
    // An unknown item or absent pockets leave before anything changes, so a waiting reward stays
    // for the next call.
    if (!item) return;
    giveSparklingReward();
    // Set before whileOpen starts, since its loop and the caption run only while this holds.
    celebrationWindowOpen = true;
    showingItem = invItem;
    closing_ = false;
    if (pockets) pockets->checkIfWindowIsNeeded();
    if (celebrationText) {
        celebrationText->setText(captionFor(item->getInvItemName()));
        celebrationText->maxVisible = 0;
    }
    play2D(celebrationSound);
    if (MenuButtonsTop* top = MenuButtonsTop::menu) top->closed = false;
    stopRoutines("open");
    startRoutine(whileOpen(invItem), "open");
    if (compPointsShown) compPointsShown->setActive(false);
}

void BugAndFishCelebration::openCompPoints(float showPoints) {
    if (compPointText) compPointText->setText(pointsText(showPoints));
    if (compPointsShown) compPointsShown->setActive(true);
}

void BugAndFishCelebration::closeWindow() {
    if (MenuButtonsTop* top = MenuButtonsTop::menu) top->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    if (celebrationWindow) celebrationWindow->setActive(false);
    celebrationWindowOpen = false;
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
}

Routine BugAndFishCelebration::whileOpen(int itemId) {
    if (CameraController* camera = CameraController::control) camera->zoomInFishOrBug();
    co_await seconds(zoomWait);
    if (celebrationWindow) celebrationWindow->setActive(true);
    co_await seconds(cardWait);
    startRoutine(lettersAppear(), "letters");
    // Goes on during the closing animation and ends when closeWindow clears the flag; closing_
    // keeps a second press from starting another animation.
    while (celebrationWindowOpen) {
        const InputMaster* in = InputMaster::input;
        if (!closing_ && in && (in->Interact() || in->Use() || in->UICancel())) {
            closing_ = true;
            if (ConversationManager* talk = ConversationManager::manage) play2D(talk->nextTextSoundName);
            startRoutine(closeWithMask(), "closing");
        }
        co_await nextFrame();
    }
    co_await handOver(itemId);
}

Routine BugAndFishCelebration::closeWithMask() {
    // Without an animator the window closes at once.
    if (myAnim) co_await myAnim->closeWithMask(2);
    closeWindow();
}

Routine BugAndFishCelebration::lettersAppear() {
    if (!celebrationText) co_return;
    celebrationText->maxVisible = 0;
    co_await seconds(captionWait);
    const int length = celebrationText->parsedLength();
    // One letter a frame, counting from 0: a caption of 16 characters takes 17 frames and ticks at
    // 0, 3, 6, 9, 12 and 15. Closing the window ends it early.
    for (int shown = 0; celebrationWindowOpen && shown <= length; ++shown) {
        celebrationText->maxVisible = shown;
        if (shown % lettersPerTick == 0) play2D("signTalk");
        co_await nextFrame();
    }
    celebrationText->maxVisible = -1;
}

Routine BugAndFishCelebration::handOver(int itemId) {
    Inventory* pockets = Inventory::instance();
    showingItem = -1;
    for (;;) {
        // Each pass tries the pockets first, so option 0 of the talk leads to another attempt, and
        // pockets that are still full ask again.
        if (!pockets || pockets->addItemToInventory(itemId, 1, false)) break;
        // The pockets are full: the sign asks whether to make room and try again, or to let it go.
        ConversationManager* talk = ConversationManager::manage;
        ConversationObject* convo = ConversationAssets::get(inventoryFullConvo);
        if (!talk || !convo || !NPCManager::sign) break;
        convo->targetOpenings.talkingAboutItem = itemId;
        talk->TalkToNPC(NPCManager::sign.get(), convo, false, true);
        // Gives the talk one frame to become active; otherwise the wait below could end at once
        // and an option be read before the player has answered.
        co_await nextFrame();
        while (ConversationManager::IsConversationActive()) co_await nextFrame();
        // Letting it go drops it on the ground: the answer's own action does that.
        if (talk->selectedOption != 0) break;
    }
    if (pockets) pockets->checkIfWindowIsNeeded();
}

} // namespace fm
