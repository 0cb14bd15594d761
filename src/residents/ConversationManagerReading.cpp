// Reading one whole conversation: the opening, the choice, the response, the special actions at their
// points, and the ending that releases the resident and either continues or closes the window.
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationGenerator.h"
#include "trade/give/GiveNPC.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

namespace {

using Action = CONVERSATION_SPECIAL_ACTION;

/// Actions that open a window which releases the resident itself when it closes.
constexpr Action windowActions[] = {
    Action::OpenGiveMenu,      Action::OpenGiveMenuToSell,       Action::OpenGiveMenuMuseum,
    Action::OpenHaircutMenu,   Action::OpenHairCutColorMenu,     Action::OpenCraftsManMenu,
    Action::OpenNickCraftMenu, Action::OpenTrapperCraftMenu,     Action::OpenDeedMenu,
    Action::OpenAnimalMenu,    Action::OpenGiveForBulletinBoard, Action::GivePhotoNpc,
    Action::GivePhotoMuseum,   Action::OpenTechDonateWindow,     Action::OpenLicenceWindow,
    Action::OpenTownManager,   Action::OpenConstructionBox,
};

constexpr float standardPause = 0.15f;
constexpr float defaultStartDelay = 0.3f;
constexpr float settleAfterShowing = 0.25f;
/// The animal keeper's offer of a pup, which first checks the licence and the shop for a waiting box.
constexpr const char* kPupOffer = "HerderPupOffer";

} // namespace

void ConversationManager::SetNewConversation() {
    if (customConversation) {
        conversationToReadThrough = customConversation;
        customConversation = nullptr;
        return;
    }
    if (isSignTarget()) {
        conversationToReadThrough = named(signMissingTextName);
        return;
    }
    conversationToReadThrough = ConversationGenerator::GetRandomGreeting(lastConversationTarget->NPCNo);
}

bool ConversationManager::GetWillExitConversationAfterThisSegment() const {
    const ConversationObject* convo = conversationToReadThrough;
    if (!convo) return true;
    if (convo->IsConversationGoingToBranchOut(selectedOption)) return false;
    for (Action action : windowActions)
        if (convo->HasSpecialActionAddedToAnyPointOfConversation(action, selectedOption)) return false;
    return true;
}

Routine ConversationManager::ReadThroughConversationContent() {
    SetConversationActive(true);
    hideQuickBarAndPhoneControls();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (optionsWindow) optionsWindow->setActive(false);
    if (conversationText) conversationText->setText({});
    showNextArrow(false);

    if (addDefaultStartConversationDelay) {
        addDefaultStartConversationDelay = false;
        co_await seconds(defaultStartDelay);
    }
    if (customStartConversationDelay != 0) {
        const float delay = customStartConversationDelay;
        customStartConversationDelay = 0;
        co_await seconds(delay);
    }
    showWindow(true);
    while (nameBox && !nameBox->object().activeInHierarchy()) co_await nextFrame();
    co_await seconds(settleAfterShowing);

    SetNewConversation();
    const ConversationObject* convo = conversationToReadThrough;
    if (!convo) {
        // Nothing to say: end as any conversation ends, so that the window closes and the resident
        // is free for the next player instead of staying marked as talking for ever.
        CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
        endReading();
        closeWindowWhenIdle();
        co_return;
    }

    co_await ReadConversationSegment(-1);
    ExecuteSpecialActionWithoutDelay(-1);
    co_await seconds(standardPause);

    const bool hasOptions = convo->HasOptionsSequence();
    if (!hasOptions) {
        if (GetWillExitConversationAfterThisSegment())
            CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
        ExecuteSpecialFunctionWithDelay(-1);
    } else {
        ExecuteSpecialFunctionWithDelay(-1);
        showNextArrow(false);
        openOrCloseAmountWindow();
        CreatePlayerOptions();
        co_await nextFrame();
        co_await WaitForPlayerToSelectOption();
        co_await seconds(standardPause);
        inOptionScreen = false;
        co_await ReadConversationSegment(selectedOption);
        ExecuteSpecialActionWithoutDelay(selectedOption);
        showNextArrow(false);
        if (GetWillExitConversationAfterThisSegment())
            CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
        ExecuteSpecialFunctionWithDelay(selectedOption);
    }

    endReading();
    const ConversationSequence* chosen = hasOptions ? convo->sequenceAt(selectedOption) : nullptr;
    if (chosen && chosen->branchToConversation && lastConversationTarget) {
        // The keeper offers pups only to a player who may buy one now.
        GiveNPC* give = GiveNPC::give;
        if (chosen->branchToConversation->name == kPupOffer && give && give->refusePupOffer(*lastConversationTarget))
            co_return;
        TalkToNPC(lastConversationTarget.get(), chosen->branchToConversation, false, true);
        co_return;
    }
    ExecuteSpecialActionAfterConversationEnded(selectedOption);
    closeWindowWhenIdle();
}

void ConversationManager::openOrCloseAmountWindow() {
    // The amount pop-up joins the options when a line asked for it; the request is consumed either
    // way so that it never leaks into a later choice.
    if (GiveNPC* give = GiveNPC::give) {
        if (showOptionAmountWindow)
            give->openOptionAmountWindow();
        else
            give->closeOptionAmountWindow();
    }
    showOptionAmountWindow = false;
}

void ConversationManager::endReading() {
    if (lastConversationTarget && !lastConversationTarget->isSign && lastConversationTarget->faceAnim)
        lastConversationTarget->faceAnim->stopEmotions();
    if (Inventory* pockets = Inventory::instance()) pockets->equipNewSelectedSlot();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    SetConversationActive(false);
}

void ConversationManager::closeWindowWhenIdle() {
    if (IsConversationActive()) return;
    showWindow(false);
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
}

} // namespace fm
