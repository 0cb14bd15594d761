// Commissions and the craftsman's level: his answer to a chosen item, the agreement that sends the
// item for tomorrow, the disc donations that teach him recipes, and his opening line at work.
#include "trade/craftsman/CraftsmanManager.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "progression/licences/LicenceManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/schedule/Locations.h"
#include "townlife/mail/MailManager.h"
#include "trade/crafting/CraftingManager.h"

namespace fm {

CraftsmanManager* CraftsmanManager::manage = nullptr;

namespace {

const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets && pockets->isRealItem(id) ? pockets->item(id) : nullptr;
}

NetworkMapSharer* sharer() { return NetworkMapSharer::Instance; }

// Without a sharer he counts as not working.
bool craftsmanWorkingNow() { return sharer() && sharer()->craftsmanWorking.get(); }

} // namespace

void CraftsmanManager::onCreate() { manage = this; }

void CraftsmanManager::onStart() { switchCrafterConvo(); }

void CraftsmanManager::onDestroy() {
    // Cleared only if it still points here, so a newer manager that has already published itself
    // stays reachable.
    if (manage == this) manage = nullptr;
}

// --- Talking

void CraftsmanManager::say(const std::string& conversation, int aboutItem) {
    if (conversation.empty()) return;
    startRoutine(sayAfterTalk(conversation, aboutItem));
}

// The key is taken by value because the coroutine outlives the call that started it; a reference
// could dangle while it waits.
Routine CraftsmanManager::sayAfterTalk(std::string conversation, int aboutItem) {
    // A line chosen inside a talk is said once that talk has closed.
    while (ConversationManager::IsConversationActive()) co_await nextFrame();
    ConversationManager* runner = ConversationManager::manage;
    ConversationObject* convo = ConversationAssets::get(conversation);
    if (!runner || !convo) co_return;
    // The item is written into the opening and the responses before the talk starts. With -1 they
    // keep whatever item they had.
    if (aboutItem >= 0) {
        convo->targetOpenings.talkingAboutItem = aboutItem;
        for (auto& response : convo->targetResponses) response.talkingAboutItem = aboutItem;
    }
    // Whoever was spoken to last says the line; the workshop's keeper steps in when there is no
    // such character.
    NPCAI* target = runner->lastConversationTarget.get();
    if (!target && NPCManager::manage) target = NPCManager::manage->getVendorNPC(Locations::Craft_Workshop);
    if (target) runner->TalkToNPC(target, convo, false, true);
}

void CraftsmanManager::switchCrafterConvo() {
    NPCDetails* craftsman = NPCDetails::get(craftsmanNo);
    if (!craftsman) return;
    // The busy flag wins over a waiting item, and a waiting item changes his opening on the host
    // only. Nothing here watches those states, so code that changes either one has to call this
    // again.
    if (craftsmanWorkingNow())
        craftsman->keeperConvos = currentlyCraftingConvo;
    else if (Network::isHost() && itemCurrentlyCrafting != -1) {
        craftsman->keeperConvos = itemIsCompletedConvo;
        if (ConversationObject* ready = ConversationAssets::find(itemIsCompletedConvo))
            ready->targetOpenings.talkingAboutItem = itemCurrentlyCrafting;
    } else
        craftsman->keeperConvos = normalWorkConvo;
}

void CraftsmanManager::craftsmanWorkingChanged(bool) {
    if (manage) manage->switchCrafterConvo();
}

// --- A commission

int CraftsmanManager::getCraftingPrice() const {
    const InventoryItem* item = itemOf(itemAskingAbout);
    return item ? 2 * item->value : 0;
}

void CraftsmanManager::askAboutCraftingItem(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return;
    // Stored before the checks because getCraftingPrice reads it, and kept afterwards because
    // agreeToCrafting works from it. The licence is tested before the wallet, so a player short of
    // both hears about the licence.
    itemAskingAbout = itemId;
    const Inventory* pockets = Inventory::instance();
    if (item->requiredToBuy != InventoryItem::Licence::None &&
        LicenceManager::currentLevel(static_cast<int>(item->requiredToBuy)) < item->requiredLicenceLevel)
        return say(doesNotHaveLicenceConvos, itemId);
    if (!pockets || pockets->wallet < getCraftingPrice()) return say(canCraftItemNoMoneyConvos, itemId);
    say(canCraftItemConvos, itemId);
}

void CraftsmanManager::agreeToCrafting() {
    const InventoryItem* item = itemOf(itemAskingAbout);
    Inventory* pockets = Inventory::instance();
    if (!item || !pockets) return;
    // Worked out once, so the wallet check, the payment and the keeper's takings use the same
    // figure.
    const int price = getCraftingPrice();
    // The offer was made a moment ago; a wallet emptied since cannot pay and nothing is taken.
    if (pockets->wallet < price) return say(canCraftItemNoMoneyConvos, itemAskingAbout);
    // Ingredients go only after the wallet check has passed, so a refusal costs the player
    // nothing.
    if (CraftingManager::manage) CraftingManager::manage->takeItemsForRecipe(itemAskingAbout);
    pockets->changeWallet(-price, true);
    if (NPCManager::manage)
        if (const NPCAI* keeper = NPCManager::manage->getVendorNPC(Locations::Craft_Workshop))
            if (NPCStatus* status = NPCManager::status(keeper->NPCNo)) status->moneySpentAtStore += price;
    say(agreeToCraftingConvo, itemAskingAbout);
    if (NetworkMapSharer* s = sharer(); s && s->localChar) s->localChar->CmdAgreeToCraftsmanCrafting();
    // Set just long enough for getAmountOnCraft to read it while the letter is built. It is back
    // at -1 before the opening is chosen, so this commission arrives by letter and is not also
    // offered in person.
    itemCurrentlyCrafting = itemAskingAbout;
    MailManager::sendTomorrow(
        Letter(craftsmanNo, Letter::CraftsmanClosedLetter, itemCurrentlyCrafting, getAmountOnCraft()));
    itemCurrentlyCrafting = -1;
    switchCrafterConvo();
}

int CraftsmanManager::amountOnCraft(int itemId) {
    const InventoryItem* item = itemOf(itemId);
    if (!item) return 1;
    // Fuel comes before yield: an item with a fuelMax of 100 gives 100 even if its recipe makes 2.
    // An unknown item, or one without a recipe, gives 1.
    if (item->hasFuel) return item->fuelMax;
    return item->craftable ? item->craftable->recipeGiveThisAmount : 1;
}

int CraftsmanManager::getAmountOnCraft() const { return amountOnCraft(itemCurrentlyCrafting); }

int CraftsmanManager::checkedWaitingItem(int savedId) { return itemOf(savedId) ? savedId : -1; }

void CraftsmanManager::tryAndGiveCompletedItem() {
    const int waiting = checkedWaitingItem(itemCurrentlyCrafting);
    Inventory* pockets = Inventory::instance();
    // An id the catalogue does not know is dropped here, so his opening does not go on promising
    // an item that cannot be given.
    if (waiting < 0 || !pockets) {
        itemCurrentlyCrafting = -1;
        switchCrafterConvo();
        return;
    }
    // The waiting item is cleared only once the pockets have accepted it. When they are full it
    // stays, and the player can come back for it.
    if (pockets->addItemToInventory(waiting, amountOnCraft(waiting), true)) {
        say(giveItemOnCompleteConvo, waiting);
        itemCurrentlyCrafting = -1;
        switchCrafterConvo();
    } else {
        say(itemCompletedNoSpaceConvo, waiting);
    }
}

void CraftsmanManager::trapperCraftingCompleted() { say(trapperCraftingCompletedConvo); }

// --- Level

int CraftsmanManager::getPointsForNextLevel(int levelToCheck) {
    // The argument is the level being reached, not the one held. Level 1 costs 1 point, levels 2
    // to 4 cost 2 each, 5 to 7 cost 3 each, and from 8 on each costs 4.
    if (levelToCheck == 1) return 1;
    if (levelToCheck >= 8) return 4;
    if (levelToCheck >= 5) return 3;
    return 2;
}

int CraftsmanManager::addPoints(int points) {
    currentPoints += std::max(points, 0);
    int gained = 0;
    // Points left over carry on to the next level. From level 0 with no points, adding 4 pays 1
    // for level 1 and 2 for level 2, leaving 1 point and returning 2. The loop ends because no
    // level costs less than 1.
    while (currentPoints >= getPointsForNextLevel(currentLevel + 1)) {
        currentPoints -= getPointsForNextLevel(currentLevel + 1);
        ++currentLevel;
        ++gained;
    }
    return gained;
}

void CraftsmanManager::giveCraftsmanXp(int moneyOffer) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* disc = pockets ? itemOf(pockets->idOfKey(shinyDiscItem)) : nullptr;
    const int discValue = disc ? disc->value : 0;
    // Both divisions drop their remainder. With a disc worth 100, an offer of 1800 gives 300 and
    // then 3 points, while 1150 gives 191 and then 1. A missing or worthless disc gives none,
    // which also avoids dividing by zero.
    const int points = discValue > 0 ? moneyOffer / 6 / discValue : 0;
    if (Network::isHost())
        if (NPCStatus* status = NPCManager::status(craftsmanNo)) status->moneySpentAtStore += moneyOffer;
    addPoints(points);
    // The points must be added first, since the recipe check goes by the level they have just
    // raised.
    if (learnRecipes()) say(hasLearnedANewRecipeIconConvos);
}

bool CraftsmanManager::learnRecipes() const {
    return CharLevelManager::isCraftsmanRecipeUnlockedThisLevel(currentLevel);
}

void CraftsmanManager::craftsmanNowHasBerkonium() {
    craftsmanHasBerkonium = true;
    // On the host this reaches every peer; a client's copy changes only here.
    if (NetworkMapSharer* s = sharer()) s->craftsmanHasBerkonium = true;
    // Runs after the flag is set, and its result is dropped, so he says nothing about new recipes
    // here.
    learnRecipes();
}

REGISTER_BEHAVIOUR(CraftsmanManager)

} // namespace fm
