// What an offer in the give window is worth, and the sale once the buyer's conversation has it
// accepted: the selected slots are emptied, the wallet paid and the sale tasks counted. Also the talk
// about a thing on the weighing scale, whose price comes from its weight.
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/ui/Format.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/skills/CharLevelManager.h"
#include "progression/licences/LicenceManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "townlife/events/TownEventManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/received/GiftedItemWindow.h"
#include "trade/weight/SellByWeight.h"
#include "ui/looks/UIAnimationManager.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

namespace fm {

namespace {

using Mode = GiveNPC::GiveMenuType;

// The player's commerce licence level, one of the inputs to the price in
// getDollarValueOfGiveSlots.
int commerceLevel() { return LicenceManager::currentLevel(static_cast<int>(InventoryItem::Licence::Commerce)); }

// The buyer's number, or -1 for a sign or for nobody. The sale uses it to find whose takings go
// up.
int partner() {
    const ConversationManager* runner = ConversationManager::manage;
    const NPCAI* target = runner ? runner->lastConversationTarget.get() : nullptr;
    return target && !target->isSign ? target->NPCNo : -1;
}

CharMovement* localChar() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

// The search goes on after the inserted text, not inside it, so a replacement that contains the
// token itself can't loop forever.
void replaceAll(std::string& line, std::string_view token, const std::string& with) {
    for (std::size_t at = line.find(token); at != std::string::npos; at = line.find(token, at + with.size()))
        line.replace(at, token.size(), with);
}

/// The slot keeps what was not chosen of it; a whole stack leaves.
void takeChosen(InventorySlot& slot) {
    // A giveAmount of 0 means all of it. With 10 in the slot and 4 chosen, 6 stay; with 0 the slot
    // is emptied.
    if (slot.giveAmount > 0)
        slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack - slot.giveAmount);
    else
        slot.empty();
}

} // namespace

// Tells the price calculation who is buying. Modes without an entry count as the shopkeeper,
// including museum, swapping and building, which showOfferButton also values although it does not
// show the result.
SaleValue::Buyer GiveNPC::buyerOf(Mode mode) {
    switch (mode) {
    case Mode::SellToTrapper:
        return SaleValue::Buyer::Trapper;
    case Mode::Tech:
        return SaleValue::Buyer::Tech;
    case Mode::SellToJimmy:
        return SaleValue::Buyer::Boat;
    case Mode::SellToTuckshop:
        return SaleValue::Buyer::FoodShop;
    case Mode::SellToBugComp:
        return SaleValue::Buyer::BugComp;
    case Mode::SellToFishingComp:
        return SaleValue::Buyer::FishingComp;
    default:
        return SaleValue::Buyer::Keeper;
    }
}

// Works out moneyOffer and raffleTicketAmount afresh from the selected slots and returns whether
// the buyer found anything to buy. That is separate from the price: goods can be found and still
// be worth 0. Slots with unknown items are left out.
bool GiveNPC::getDollarValueOfGiveSlots() {
    moneyOffer = 0;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return false;
    std::vector<SaleValue::Line> lines;
    for (const InventorySlot& slot : pockets->invSlots)
        if (const InventoryItem* item = slot.selectedForGive ? pockets->item(slot.itemNo) : nullptr)
            lines.push_back({item, slot.amountForGive()});
    const WorldManager* world = WorldManager::instance();
    // Turns week and day into one running day number: day 3 of week 2 is 3 + 7 * 1 = 10.
    const bool anniversary = world && TownEventManager::IsJohnsAnniversary(world->day + 7 * (world->week - 1));
    const SaleValue::Offer offer = SaleValue::offerFor(lines, buyerOf(giveMenuTypeOpen), commerceLevel(), anniversary);
    moneyOffer = offer.money;
    // Tickets belong to plain sales only. Setting 0 in the other modes also wipes a number left
    // from an earlier offer.
    raffleTicketAmount = giveMenuTypeOpen == Mode::Sell ? offer.raffleTickets : 0;
    return offer.found;
}

// Only opens the conversation; nothing is sold yet. The selection and moneyOffer are kept for
// whichever method ends the deal: sellItemsAndEmptyGiveSlots, donateTechItems or
// returnItemsAndEmptyGiveSlots.
void GiveNPC::makeSaleOffer() {
    const bool found = getDollarValueOfGiveSlots();
    const Mode mode = giveMenuTypeOpen;
    if (mode == Mode::Tech) {
        talk(moneyOffer == 0 ? noTechToGiveConversation : donateTechItemsConversation);
        return;
    }
    struct Buyer {
        Mode mode;
        const std::string *nothing, *something;
    };
    // The special buyers, each with a line for an empty offer and one for a good offer. Plain
    // selling is not listed and keeps the defaults, where tickets on offer change the good line. A
    // buyer missing from this table would speak the shopkeeper's lines.
    const Buyer buyers[] = {
        {Mode::SellToTrapper, &nothingToGiveTrapperConversation, &somethingToGiveTrapperConversation},
        {Mode::SellToJimmy, &nothingToGiveJimmyConversation, &somethingToGiveJimmyConversation},
        {Mode::SellToTuckshop, &nothingToGiveTuckshopConversation, &somethingToGiveTuckshopConversation},
        {Mode::SellToBugComp, &nothingToGiveToBugCompConversation, &somethingToGiveToBugCompConversation},
        {Mode::SellToFishingComp, &nothingToGiveToFishingCompConversation, &somethingToGiveToFishingCompConversation},
    };
    const std::string* nothing = &nothingToGiveConversation;
    const std::string* something =
        raffleTicketAmount > 0 ? &somethingToGiveWithRaffleConversation : &somethingToGiveConversation;
    for (const Buyer& b : buyers)
        if (b.mode == mode) {
            nothing = b.nothing;
            something = b.something;
        }
    // Three outcomes: nothing the buyer takes, goods worth nothing, or a real offer.
    if (!found)
        talk(*nothing);
    else if (moneyOffer <= 0)
        talk(totalEqualsZeroConversation);
    else
        talk(*something);
}

// Completes the sale at the price last stored in moneyOffer. The price is not worked out again
// here, since by the time it is paid the slots have been emptied.
void GiveNPC::sellItemsAndEmptyGiveSlots() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (InventorySlot& slot : pockets->invSlots) {
        const InventoryItem* item = slot.selectedForGive ? pockets->item(slot.itemNo) : nullptr;
        if (!item) continue;
        // An unstackable item counts as one, whatever number its stack holds.
        const int counted = item->checkIfStackable() ? slot.amountForGive() : 1;
        // The tally and the task check read the slot's item, so both must come before takeChosen,
        // which may empty it.
        CharLevelManager::addToDayTally(slot.itemNo, counted, 0);
        checkSellSlotForTask(slot, counted);
        takeChosen(slot);
    }
    clearAllSelectedSlots();
    pockets->equipNewSelectedSlot();
    // The buyer's takings are kept by the host, or locally when no network is running; a client
    // leaves them alone.
    if (Network::isHost() || !Network::isActive())
        if (NPCStatus* status = NPCManager::status(partner())) status->moneySpentAtStore += moneyOffer;
    // The tickets the keeper's offer promised come with the money, through the received-items window.
    if (GiftedItemWindow* gifts = GiftedItemWindow::gifted;
        gifts && raffleTicketAmount > 0 && giveMenuTypeOpen == Mode::Sell && pockets->idOfKey(raffleTicketItem) >= 0) {
        gifts->addToListToBeGiven(pockets->idOfKey(raffleTicketItem), raffleTicketAmount);
        gifts->openWindowAndGiveItems(0.5f, false);
    }
    pockets->changeWallet(moneyOffer, true);
    CharLevelManager::todaysMoneyTotal += moneyOffer;
    DailyTaskGenerator::doATask(DailyTaskGenerator::SellItems, moneyOffer);
    // Cleared last, because the takings, the wallet, the day's total and the task above all read
    // it.
    moneyOffer = 0;
}

// The refusal path: the goods never left their slots, so deselecting them is all it takes to give
// them back.
void GiveNPC::returnItemsAndEmptyGiveSlots() {
    clearAllSelectedSlots();
    moneyOffer = 0;
}

// Completes a tech donation with the amount makeSaleOffer left in moneyOffer, then takes the
// chosen discs. As in a sale, the tally is made before takeChosen changes the slot.
void GiveNPC::donateTechItems() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    pockets->changeWallet(moneyOffer, false);
    CharLevelManager::todaysMoneyTotal += moneyOffer;
    DailyTaskGenerator::doATask(DailyTaskGenerator::SellItems, moneyOffer);
    for (InventorySlot& slot : pockets->invSlots) {
        if (!slot.selectedForGive || slot.isEmpty()) continue;
        CharLevelManager::addToDayTally(slot.itemNo, slot.amountForGive(), 0);
        takeChosen(slot);
    }
    clearAllSelectedSlots();
    pockets->equipNewSelectedSlot();
}

// An item with a task of its own counts for that task and nothing else. Otherwise fruit is tested
// before vegetables and only one of the two can count, while fish and bug are tested separately
// and can count on top.
void GiveNPC::checkSellSlotForTask(const InventorySlot& slot, int amount) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(slot.itemNo) : nullptr;
    if (!item) return;
    if (item->taskWhenSold != 0) {
        DailyTaskGenerator::doATask(item->taskWhenSold, amount);
        return;
    }
    if (item->consumeable && item->consumeable->isFruit)
        DailyTaskGenerator::doATask(DailyTaskGenerator::SellFruit, amount);
    else if (item->consumeable && item->consumeable->isVegitable)
        DailyTaskGenerator::doATask(DailyTaskGenerator::SellCrops, amount);
    if (item->fish) DailyTaskGenerator::doATask(DailyTaskGenerator::SellFish, amount);
    if (item->bug) DailyTaskGenerator::doATask(DailyTaskGenerator::SellBugs, amount);
}

// --- Selling by weight

void GiveNPC::setSellingByWeight(SellByWeight* selling) { sellingByWeight = selling; }

// With nothing on the scale a plain word stands in, so a conversation line never has a gap.
std::string GiveNPC::getSellByWeightName() const {
    return sellingByWeight ? sellingByWeight->itemName : std::string("Thing");
}

// Two decimals with the unit, so 3.456 reads 3.46Kg. With nothing on the scale it is a bare 1.
std::string GiveNPC::getItemWeight() const {
    return sellingByWeight ? fmt::format("{:.2f}Kg", sellingByWeight->getMyWeight()) : std::string("1");
}

int GiveNPC::getSellByWeightMoneyValue() const { return sellingByWeight ? sellingByWeight->getPrice() : 0; }

// Pays for the thing on the scale, counts the tasks and reports the sale over the network by its
// net id. Without pockets or a thing to sell it does nothing.
void GiveNPC::sellSellingByWeight() {
    Inventory* pockets = Inventory::instance();
    SellByWeight* selling = sellingByWeight.get();
    if (!pockets || !selling) return;
    // Read once and kept, so the day's total, the wallet and the task all get the same amount.
    const int price = selling->getPrice();
    CharLevelManager::todaysMoneyTotal += price;
    pockets->changeWallet(price, true);
    DailyTaskGenerator::doATask(DailyTaskGenerator::SellItems, price);
    if (selling->taskWhenSold != 0) DailyTaskGenerator::doATask(selling->taskWhenSold, 1);
    if (CharMovement* local = localChar()) local->CmdSellByWeight(selling->netId());
    // Letting go of the thing at the end means that a second call finds nothing and can't pay
    // twice.
    sellingByWeight = Ref<SellByWeight>();
}

// --- Words in conversation lines

void GiveNPC::replaceTokens(std::string& line) {
    // Fills in the tokens of a conversation line in place. A line without an angle bracket can't
    // hold a token and is left at once. The values come from the current offer, so the line must
    // be filled in before the selection or moneyOffer is cleared.
    if (!give || line.find('<') == std::string::npos) return;
    const UIAnimationManager* looks = UIAnimationManager::manage;
    // The three helpers colour a text by its kind, and return it plain when there is no
    // UIAnimationManager.
    const auto item = [&](const std::string& t) { return looks ? looks->GetItemColorTag(t) : t; };
    const auto money = [&](long long amount) {
        const std::string t = "<sprite=11>" + format::grouped(amount);
        return looks ? looks->MoneyAmountColorTag(t) : t;
    };
    const auto points = [&](const std::string& t) { return looks ? looks->PointsAmountColorTag(t) : t; };
    // Each token is looked for first, so its value is worked out only for lines that use it.
    if (line.find("<sellByWeightName>") != std::string::npos)
        replaceAll(line, "<sellByWeightName>", item(give->getSellByWeightName()));
    if (line.find("<getItemWeight>") != std::string::npos) replaceAll(line, "<getItemWeight>", give->getItemWeight());
    if (line.find("<getItemByWeightPrice>") != std::string::npos)
        replaceAll(line, "<getItemByWeightPrice>", money(give->getSellByWeightMoneyValue()));
    if (line.find("<donationName>") != std::string::npos)
        replaceAll(line, "<donationName>", item(give->getDonationName()));
    if (line.find("<$>") != std::string::npos) replaceAll(line, "<$>", money(give->moneyOffer));
    // One point for every full 250 of the offer and never less than one: 100 gives 1, 999 gives 3
    // and 1000 gives 4.
    if (line.find("<pointsAmount>") != std::string::npos)
        replaceAll(line, "<pointsAmount>",
                   points("<sprite=15>" + format::grouped(give->moneyOffer < 250 ? 1 : give->moneyOffer / 250)));
    if (line.find("<donationReward>") != std::string::npos)
        replaceAll(line, "<donationReward>", points("<sprite=15>" + std::to_string(give->getMuseumRewardOffer())));
}

} // namespace fm
