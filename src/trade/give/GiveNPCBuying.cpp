// The give window's buying side: a purchase at a shop stall. Asking at a stall starts the keeper's
// conversation about the item; when the player agrees, the conversation's purchase action checks the
// licence, the price and the room in the pockets, takes the money or permit points, hands the goods
// over and tells the stall it has sold. Every refusal plays its conversation and moves nothing.
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/PocketsDrops.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "trade/give/GiveNPC.h"
#include "trade/received/GiftedItemWindow.h"
#include "trade/shop/OptionAmount.h"
#include "trade/shop/ShopBuyDrop.h"

namespace fm {

namespace {

/// The keepers' buying conversations (data/conversations/buying.json).
namespace talk {
constexpr const char* wantToBuySomething = "BuyWantToBuy";
// Also the answer at a permit point stall when the points do not reach.
constexpr const char* notEnoughMoney = "BuyNotEnoughMoney";
constexpr const char* hasEnoughMoney = "BuyHasEnoughMoney";
constexpr const char* notEnoughSpace = "BuyNoRoomInPockets";
constexpr const char* dontHaveLicence = "BuyNeedsLicence";
constexpr const char* wantToBuyRecipe = "BuyWantRecipe";
constexpr const char* alreadyHaveRecipe = "BuyAlreadyKnowRecipe";
// The lines from here on serve the animal stall, and two of them the pup offer as well.
constexpr const char* wantToBuyAnimal = "HerderWantToBuyAnimal";
constexpr const char* animalNotEnoughMoney = "HerderAnimalNotEnoughMoney";
constexpr const char* animalAlreadyInShop = "HerderAnimalAlreadyInShop";
constexpr const char* buyAnimalNotLocal = "HerderBuyAnimalNotLocal";
constexpr const char* animalNeedsLicence = "HerderAnimalNeedsLicence";
} // namespace talk

// Does nothing without a conversation manager or a partner, so callers need not test for either.
// It returns nothing, which lets a refusal be written as a single return statement.
void say(NPCAI* partner, const char* name) {
    ConversationManager* runner = ConversationManager::manage;
    if (runner && partner) runner->TalkToNPC(partner, ConversationAssets::get(name), false, true);
}

NPCAI* lastPartner() {
    const ConversationManager* runner = ConversationManager::manage;
    return runner ? runner->lastConversationTarget.get() : nullptr;
}

/// On the host, what was paid counts toward the keeper's wish to move in.
void creditKeeper(int paid) {
    const NPCAI* partner = lastPartner();
    // Clients skip this, as do signs, a missing partner and amounts of zero or less.
    if (!Network::isHost() || !partner || partner->isSign || paid <= 0) return;
    if (NPCStatus* status = NPCManager::status(partner->NPCNo)) status->moneySpentAtStore += paid;
}

void playTill() {
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* till = sounds->find("shop_till")) sounds->play2DSound(till);
}

} // namespace

OptionAmount* GiveNPC::optionAmountWindow() { return OptionAmount::amount; }

// Remembers the stall whatever the answer is, because tryToBuy later works from dropToBuy. The
// licence is tested there again, so this reply only picks the conversation.
void GiveNPC::askAboutBuyingSomething(ShopBuyDrop& myDrop, NPCAI& npcTalkTo) {
    dropToBuy = &myDrop;
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(myDrop.myItemId) : nullptr;
    say(&npcTalkTo, item && item->checkIfCanBuy() ? talk::wantToBuySomething : talk::dontHaveLicence);
}

// The first check that fails picks the reply: licence, then a waiting box, then money, then
// whether this peer hosts. Nothing is paid or handed over here.
void GiveNPC::askAboutBuyingAnimal(ShopBuyDrop& myDrop, NPCAI& npcTalkTo) {
    dropToBuy = &myDrop;
    const Object* source = Scene::current().findTemplate(myDrop.stall.sellsAnimal);
    const FarmAnimal* kind = source ? source->get<FarmAnimal>() : nullptr;
    // A stall whose animal template cannot be found gets the same reply as a missing licence.
    if (!kind || !kind->checkIfCanBuy()) return say(&npcTalkTo, talk::animalNeedsLicence);
    FarmAnimalMenu* menu = FarmAnimalMenu::menu;
    if (menu && menu->checkIfAnimalBoxIsInShop()) return say(&npcTalkTo, talk::animalAlreadyInShop);
    const Inventory* pockets = Inventory::instance();
    // A wallet exactly equal to the base value is enough.
    if (!pockets || pockets->wallet < kind->baseValue) return say(&npcTalkTo, talk::animalNotEnoughMoney);
    say(&npcTalkTo, Network::isHost() ? talk::wantToBuyAnimal : talk::buyAnimalNotLocal);
}

// A true result means the keeper has already spoken, so the caller should start no further talk.
// Money is not checked here, and an unknown kind is refused like one without a licence.
bool GiveNPC::refusePupOffer(NPCAI& npcTalkTo) {
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(pupKind) : nullptr;
    const FarmAnimal* kind = source ? source->get<FarmAnimal>() : nullptr;
    if (!kind || !kind->checkIfCanBuy()) {
        say(&npcTalkTo, talk::animalNeedsLicence);
        return true;
    }
    if (FarmAnimalMenu* menu = FarmAnimalMenu::menu; menu && menu->checkIfAnimalBoxIsInShop()) {
        say(&npcTalkTo, talk::animalAlreadyInShop);
        return true;
    }
    return false;
}

// Only asks whether the recipe is already known; the licence and the price wait for tryToBuy.
void GiveNPC::askAboutBuyingRecipe(ShopBuyDrop& myDrop, NPCAI& npcTalkTo) {
    dropToBuy = &myDrop;
    say(&npcTalkTo,
        CharLevelManager::checkIfUnlocked(myDrop.myItemId) ? talk::alreadyHaveRecipe : talk::wantToBuyRecipe);
}

void GiveNPC::openOptionAmountWindow() {
    OptionAmount* amount = optionAmountWindow();
    optionWindowOpen = true;
    if (!amount) return;
    // A picker that is filling a tile object keeps its own details. Otherwise it takes the stall's
    // item and price multiplier before it is shown.
    if (!amount->IsFillingTileObject() && dropToBuy)
        amount->fillItemDetails(dropToBuy->myItemId, dropToBuy->stall.priceMultiplier);
    amount->show(true);
}

void GiveNPC::closeOptionAmountWindow() {
    optionWindowOpen = false;
    if (OptionAmount* amount = optionAmountWindow()) amount->show(false);
}

// Checks come first, then goods, then payment, so a refusal leaves wallet and points untouched.
// dropToBuy is cleared only on success, so after a refusal the same stall can be tried again.
void GiveNPC::tryToBuy() {
    ShopBuyDrop* drop = dropToBuy.get();
    Inventory* pockets = Inventory::instance();
    const InventoryItem* item = drop && pockets ? pockets->item(drop->myItemId) : nullptr;
    NPCAI* partner = lastPartner();
    if (!drop || !item) return;
    const OptionAmount* amount = optionAmountWindow();
    // At least 1, even without a picker. The number affects the price and the pieces only at a
    // gives10 stall.
    const int s = amount ? std::max(1, amount->getSelectedAmount()) : 1;
    const StallRules& stall = drop->stall;
    const int price = drop->getSellPrice();

    if (!item->checkIfCanBuy()) return say(partner, talk::dontHaveLicence);

    // Permit point stalls finish inside this block and take no money from the wallet.
    if (stall.usesPermitPoints) {
        const int points = drop->getPermitPrice();
        if (PermitPointsManager::getCurrentPoints() < points) return say(partner, talk::notEnoughMoney);
        // The piece goes into the pockets before the points are spent, so full pockets cost
        // nothing.
        if (!pockets->addItemToInventory(item->getItemId(), 1, true)) return say(partner, talk::notEnoughSpace);
        say(partner, talk::hasEnoughMoney);
        PermitPointsManager::spendPoints(points);
        // One piece was bought, whatever number the amount window last showed.
        creditKeeper(price);
        playTill();
        drop->buyTheItem();
        dropToBuy = {};
        return;
    }

    // Widened before multiplying, so a large order cannot overflow an int: 3,000,000 * 999 is
    // 2,997,000,000, above the limit of 2,147,483,647. A recipe costs the common recipe price,
    // whatever the stall's own price is.
    const long long need = stall.recipesOnly ? ShopBuyDrop::getRecipePrice()
                           : stall.gives10   ? static_cast<long long>(price) * s
                                             : price;
    if (pockets->wallet < need) return say(partner, talk::notEnoughMoney);

    // A recipe needs no room in the pockets: it goes to the gift window to be unlocked.
    if (stall.recipesOnly) {
        say(partner, talk::hasEnoughMoney);
        pockets->changeWallet(-ShopBuyDrop::getRecipePrice(), true);
        DailyTaskGenerator::doATask(DailyTaskGenerator::BuyItems, ShopBuyDrop::getRecipePrice());
        if (GiftedItemWindow* window = GiftedItemWindow::gifted) {
            window->addRecipeToUnlock(item->getItemId());
            window->openWindowAndGiveItems(0.5f, false);
        }
        playTill();
        drop->checkIfTaskCompelted(1);
        drop->buyTheItem();
        dropToBuy = {};
        return;
    }

    // At a price of 120 with 5 chosen, 600 is charged when the pieces go in. When the add fails,
    // control falls through to the single piece below, which charges 120.
    if (stall.gives10 && pockets->addItemToInventory(item->getItemId(), s, true)) {
        const int total = price * s;
        say(partner, talk::hasEnoughMoney);
        pockets->changeWallet(-total, true);
        DailyTaskGenerator::doATask(DailyTaskGenerator::BuyItems, total);
        creditKeeper(total);
        playTill();
        drop->checkIfTaskCompelted(s);
        drop->buyTheItem();
        dropToBuy = {};
        return;
    }

    // A single piece (also what is left of a by-the-piece purchase that did not fit).
    const int first = item->hasFuel ? std::max(1, item->fuelMax) : 1;
    // An item with fuel passes its full fuel in place of a piece count: a fuelMax of 200 gives
    // 200, and a fuelMax of 0 is raised to 1. This is the last point at which the purchase can be
    // refused.
    if (!pockets->addItemToInventory(item->getItemId(), first, true)) return say(partner, talk::notEnoughSpace);
    // Five pieces for one price: the first is already in the pockets and four follow. At a price
    // of 100 the player pays 100, not 500.
    if (stall.gives5)
        for (int extra = 0; extra < 4; ++extra)
            // Pieces that no longer fit drop at the player's feet rather than vanish.
            if (!pockets->addItemToInventory(item->getItemId(), 1, true))
                fm::pockets::dropInFrontOfLocalPlayer(item->getItemId(), 1);
    say(partner, talk::hasEnoughMoney);
    pockets->changeWallet(-price, true);
    DailyTaskGenerator::doATask(DailyTaskGenerator::BuyItems, price);
    creditKeeper(price);
    playTill();
    // Counts as one purchase, even when five pieces were handed over.
    drop->checkIfTaskCompelted(1);
    drop->buyTheItem();
    // With the stall forgotten, a repeated purchase action stops at the null test near the top and
    // charges nothing more.
    dropToBuy = {};
}

} // namespace fm
