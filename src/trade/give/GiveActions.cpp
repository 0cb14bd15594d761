// The conversation actions that belong to the give window, the weighing scale and the salon: opening
// the window in a mode, and what a buyer's follow-up conversation does with the offer.
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/conversation/ConversationObject.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/salon/HairDresserMenu.h"

namespace fm {

namespace {

using Action = CONVERSATION_SPECIAL_ACTION;
using Mode = GiveNPC::GiveMenuType;

int partner() {
    const ConversationManager* runner = ConversationManager::manage;
    const NPCAI* target = runner ? runner->lastConversationTarget.get() : nullptr;
    return target && !target->isSign ? target->NPCNo : -1;
}

} // namespace

bool GiveNPC::runConversationAction(CONVERSATION_SPECIAL_ACTION action, bool delayed) {
    GiveNPC* window = give;
    HairDresserMenu* salon = HairDresserMenu::menu;
    if (delayed) {
        // The windows open once the lines have gone.
        switch (action) {
        case Action::OpenGiveMenu:
            if (window) window->OpenGiveWindow(Mode::Give);
            return true;
        case Action::OpenGiveMenuToSell:
            if (window) window->OpenGiveWindow(sellModeFor(partner()));
            return true;
        case Action::OpenGiveMenuMuseum:
            if (window) window->OpenGiveWindow(Mode::Museum);
            return true;
        case Action::OpenTechDonateWindow:
            if (window) window->OpenGiveWindow(Mode::Tech);
            return true;
        case Action::OpenGiveForSwap:
            if (window) window->OpenGiveWindow(Mode::Swapping);
            return true;
        case Action::OpenGiveForBulletinBoard:
            if (window) window->OpenGiveWindow(Mode::BulletinBoard);
            return true;
        case Action::OpenHaircutMenu:
            if (salon) salon->openHairCutMenu(false);
            return true;
        case Action::OpenHairCutColorMenu:
            if (salon) salon->openHairCutMenu(true);
            return true;
        case Action::OpenMirror:
            if (salon) salon->openMirror();
            return true;
        // The buyer's answer settles the offer: it pays and keeps the items, or hands them back.
        case Action::SellGivenItems:
            if (window) window->sellItemsAndEmptyGiveSlots();
            return true;
        case Action::ReturnItemsInGiveMenu:
            if (window) window->returnItemsAndEmptyGiveSlots();
            return true;
        case Action::DonateTechItems:
            // The craftsman learns from the donation before the window pays for it.
            if (window && CraftsmanManager::manage) CraftsmanManager::manage->giveCraftsmanXp(window->moneyOffer);
            if (window) window->donateTechItems();
            return true;
        default:
            return false;
        }
    }
    if (!window) return false;
    switch (action) {
    case Action::DonateToMuseum:
        window->donateItemToMuseum();
        return true;
    case Action::SellItemByWeight:
        window->sellSellingByWeight();
        return true;
    default:
        return false;
    }
}

} // namespace fm
