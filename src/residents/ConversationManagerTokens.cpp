// Live values in conversation lines: "<PlayerName>", "<getTime>", licence names, the speaker's
// emotion and the rest. Each token of the table is replaced wherever it stands, most in a colour of
// their kind, in the table's order; a token whose source is missing stays in the line.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "progression/licences/LicenceManager.h"
#include "progression/quests/QuestManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCRequest.h"
#include "residents/conversation/ConversationGenerator.h"
#include "residents/schedule/NPCSchedual.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/exterior/HouseEditor.h"
#include "town/market/MarketPlaceManager.h"
#include "town/moving/BuildingManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/wishes/WishManager.h"
#include "trade/craftsman/CraftsmanManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/StallTokens.h"
#include "ui/looks/UIAnimationManager.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <functional>
#include <optional>

namespace fm {

namespace {

// The kind of colour put round a value. None is for plain values and also for a row that colours
// its own text, as "<BulletinBoardReward>" does, because the colour there depends on what the
// reward is.
enum class Wrap { None, Name, Item, Money, Points };

// Without the UI manager the text goes back uncoloured, so a token is still replaced when there is
// nothing to colour it with. A kind that gets no case of its own in the switch would also fall
// through to the plain text.
std::string wrapped(Wrap wrap, const std::string& text) {
    const UIAnimationManager* looks = UIAnimationManager::manage;
    if (!looks) return text;
    switch (wrap) {
    case Wrap::Name:
        return looks->GetCharacterNameTag(text);
    case Wrap::Item:
        return looks->GetItemColorTag(text);
    case Wrap::Money:
        return looks->MoneyAmountColorTag(text);
    case Wrap::Points:
        return looks->PointsAmountColorTag(text);
    case Wrap::None:
        break;
    }
    return text;
}

// The search resumes after the inserted text, so a value that contains its own token is not
// expanded again and the loop ends. With an empty value it resumes at the same place: "<no>Hi<no>"
// becomes "Hi<no>", then the mark at 2 is found and "Hi" is left.
void replaceAll(std::string& line, std::string_view token, const std::string& with) {
    for (std::size_t at = line.find(token); at != std::string::npos; at = line.find(token, at + with.size()))
        line.replace(at, token.size(), with);
}

/// "12,345": whole numbers with group separators.
std::string groupedNumber(long long value) {
    // The sign is taken off first so that only digits are counted into groups, and it is put back
    // at the end: -1234 is grouped as "1,234" and returned as "-1,234".
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Separators go in from the right, so an insertion never shifts the places still to come. For
    // 1234567 they go in at 4 and then at 1, giving "1,234,567". The test at > 0 keeps a
    // three-digit number such as 999 from getting a comma in front.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

// Puts the sprite tag and the grouped number together without a space: 12345 gives
// "<sprite=11>12,345". The colour is not part of it and comes from the Wrap of the row.
std::string money(long long amount) { return "<sprite=11>" + groupedNumber(amount); }

// The licence lookup takes a plain number, so the enum value is cast here once for the rows that
// name a fixed licence.
std::string licenceName(InventoryItem::Licence licence) {
    return LicenceManager::getLicenceName(static_cast<int>(licence));
}

// Null when there is no inventory, besides whatever the lookup itself returns, so callers test the
// result before they read a name from it.
const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->item(id) : nullptr;
}

std::string islandName() {
    // The name held by the network sharer comes first, since that is the island being played on;
    // the name in the local inventory serves only when no sharer exists.
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance) return sharer->islandName.get();
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->islandName : std::string();
}

/// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(int n) {
    // The last two digits are tested before the last one, because 11, 12 and 13 take "th" in spite
    // of their final digit. So 111 has lastTwo 11 and gives "111th", while 122 has lastTwo 22 and
    // last 2 and gives "122nd".
    const int lastTwo = n % 100, last = n % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return std::to_string(n) + suffix;
}

/// The resident the local player is talking to; -1 for the sign character or nobody.
int targetResident() {
    // Read anew on each call, so the rows follow whoever is the conversation target at that
    // moment. Callers pass the -1 on to lookups by number and then test what comes back.
    const ConversationManager* runner = ConversationManager::manage;
    const NPCAI* target = runner ? runner->lastConversationTarget.get() : nullptr;
    return target && !target->isSign ? target->NPCNo : -1;
}

/// The name of a resident's food of that key, or nothing.
std::optional<std::string> foodName(const std::string& key) {
    // An empty key is turned away before the inventory is asked for an id. A missing inventory,
    // key or item all end in no value, which leaves the food token in the line.
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets && !key.empty() ? itemOf(pockets->idOfKey(key)) : nullptr;
    return item ? std::optional(item->getInvItemName()) : std::nullopt;
}

// The rows that name a resident share this lookup; a number without details gives no value rather
// than an empty name, so the token stays visible in the line.
std::optional<std::string> residentNameOf(int npcNo) {
    const NPCDetails* d = NPCDetails::get(npcNo);
    return d ? std::optional(d->NPCName) : std::nullopt;
}

/// The kind name of a creature by its number; none for a kind not on this island.
std::optional<std::string> animalKindName(int animalId) {
    // The name is read from the AnimalAI on the template of that kind, so no living animal of the
    // kind has to be near. Each step of the chain may be missing, and then there is no name.
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(animalId) : nullptr;
    const AnimalAI* ai = source ? source->get<AnimalAI>() : nullptr;
    return ai ? std::optional(ai->animalName) : std::nullopt;
}

/// Today's market visitor: the host chose it; every other peer reads it from the market's tile
/// (the visitor's number plus one). -1 for nobody.
int todaysMarketVisitor() {
    const MarketPlaceManager* market = MarketPlaceManager::manage;
    if (!market) return -1;
    // A game without a network takes the same path as the host, because both hold the chosen
    // number themselves.
    if (!Network::isActive() || Network::isHost()) return market->currentShopId;
    const WorldManager* world = WorldManager::instance();
    // Both coordinates must be there before they are read, and the position is checked against the
    // map before the tile is looked up.
    if (!world || market->marketPos.size() < 2) return -1;
    const int x = market->marketPos[0], y = market->marketPos[1];
    // The tile holds the number plus one so that zero can mean an empty market: a status of 4
    // gives visitor 3, and a status of 0 gives -1.
    return WorldManager::isPositionOnMap(x, y) ? world->onTileStatusMap(x, y) - 1 : -1;
}

/// The board request of the target resident that is ready to hand in, by its place on the board;
/// otherwise the request being handed in; -1 for none.
int readyBoardPost() {
    // Only looks: unlike readyBoardRequest it leaves postBeingHandedIn as it is. The reward and
    // hunt rows use the result as an index, so -1 has to be tested first.
    BulletinBoard* board = BulletinBoard::board;
    if (!board) return -1;
    if (const PostOnBoard* ready = board->checkMissionsCompletedForNPC(targetResident()))
        return ready->getPostIdOnBoard();
    // The stored number may point to no post, so it counts only while it lies inside the list.
    // With three posts 0 to 2 are accepted, and 3 or a negative number gives -1.
    const int handing = board->postBeingHandedIn;
    return handing >= 0 && handing < static_cast<int>(board->attachedPosts.size()) ? handing : -1;
}

/// The board request of the target resident that is ready to hand in, made the post being handed in;
/// none when there is no such request.
const PostOnBoard* readyBoardRequest() {
    BulletinBoard* board = BulletinBoard::board;
    const PostOnBoard* ready = board ? board->checkMissionsCompletedForNPC(targetResident()) : nullptr;
    // This write is a lasting effect of filling in a line: a row that calls this function also
    // chooses the post that is handed in later. With no ready request the earlier choice stays.
    if (ready) board->postBeingHandedIn = ready->getPostIdOnBoard();
    return ready;
}

/// The first pocket slot picked in the give window, or none.
const InventorySlot* firstSlotPickedToGive() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return nullptr;
    // The loop goes by reference because the address of the slot is returned; a copy would be gone
    // after the loop. The pointer leads into the inventory's own slots, so use it at once and do
    // not keep it. A slot that is marked but empty is passed over.
    for (const InventorySlot& slot : pockets->invSlots)
        if (slot.selectedForGive && !slot.isEmpty()) return &slot;
    return nullptr;
}

/// One row of the table: the token, its value (none leaves the token in place) and its colour.
struct TokenRow {
    // The closing bracket belongs to the token. It keeps "<Snag>" from matching inside "<Snags>",
    // so singular and plural rows can stand in either order.
    std::string_view token;
    // The argument is the sequence being read and may be null, so a function that needs it tests
    // it first. Functions that ignore it take their value from the managers or from the resident
    // being talked to.
    std::function<std::optional<std::string>(const ConversationSequence*)> value;
    Wrap wrap;
};

/// A fixed name in a line, in the player's language where the translation tables hold it.
std::optional<std::string> fixed(const char* text) { return TransLoaderHalper::ToTrans(text); }

// The order of rows matters, because later rows also search the text that earlier ones put in. A
// "<Licence>" inside the text of "<questRequiredItems>" is still replaced, since its row comes
// later, but a "<PlayerName>" there would stay, since that row has already run.
const std::vector<TokenRow>& tokenTable() {
    using S = const ConversationSequence*;
    // Built on the first call and kept. The functions capture nothing and look up their managers
    // each time they run, so the table itself never goes stale when a manager appears, goes away
    // or changes.
    static const std::vector<TokenRow> rows = {
        {"<PlayerName>",
         [](S) -> std::optional<std::string> {
             const Inventory* pockets = Inventory::instance();
             return pockets ? std::optional(pockets->playerName) : std::nullopt;
         },
         Wrap::Name},
        {"<getTime>",
         [](S) -> std::optional<std::string> {
             const RealWorldTimeLight* clock = RealWorldTimeLight::time;
             if (!clock) return std::nullopt;
             // Only the minutes are padded to two digits: hour 7 and minute 5 give "7:05".
             return fmt::format("{}:{:02}", clock->currentHour, clock->currentMinute);
         },
         Wrap::Name},
        {"<IslandName>", [](S) { return std::optional(islandName()); }, Wrap::Name},
        {"<NPCName>", [](S s) { return s ? residentNameOf(s->talkingAboutNPC) : std::nullopt; }, Wrap::Name},
        {"<getOpeningHours>",
         [](S s) -> std::optional<std::string> {
             // The schedule is asked only about a resident who has details; without a sequence or
             // such a resident the token stays.
             return s && NPCDetails::get(s->talkingAboutNPC)
                        ? std::optional(NPCSchedual::getOpeningHours(s->talkingAboutNPC))
                        : std::nullopt;
         },
         Wrap::None},
        {"<getClosedDays>",
         [](S s) -> std::optional<std::string> {
             return s && NPCDetails::get(s->talkingAboutNPC)
                        ? std::optional(NPCSchedual::getDaysClosed(s->talkingAboutNPC))
                        : std::nullopt;
         },
         Wrap::None},
        {"<nextDayOff>",
         [](S) -> std::optional<std::string> {
             const int n = targetResident();
             // With nobody to talk to the number is -1, so the details are looked up before the
             // schedule is asked for a day off.
             return NPCDetails::get(n) ? std::optional(NPCSchedual::getNextDayOffName(n)) : std::nullopt;
         },
         Wrap::None},
        {"<followedByName>",
         [](S) -> std::optional<std::string> {
             const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
             const CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
             // The resident who follows the local player, who need not be the one speaking.
             return local ? residentNameOf(local->followedBy) : std::nullopt;
         },
         Wrap::None},
        {"<favouriteFood>",
         [](S) -> std::optional<std::string> {
             const NPCDetails* d = NPCDetails::get(targetResident());
             return d ? foodName(d->favouriteFood) : std::nullopt;
         },
         Wrap::Item},
        {"<hatedFood>",
         [](S) -> std::optional<std::string> {
             const NPCDetails* d = NPCDetails::get(targetResident());
             return d ? foodName(d->hatedFood) : std::nullopt;
         },
         Wrap::Item},
        {"<myName>", [](S) { return residentNameOf(targetResident()); }, Wrap::Name},
        {"<SouthCity>", [](S) { return fixed("South City"); }, Wrap::Name},
        {"<FarmingLicence>", [](S) { return std::optional(licenceName(InventoryItem::Licence::Farming)); }, Wrap::Name},
        {"<MiningLicence>", [](S) { return std::optional(licenceName(InventoryItem::Licence::Mining)); }, Wrap::Name},
        {"<AnimalHandlingLicence>",
         [](S) { return std::optional(licenceName(InventoryItem::Licence::AnimalHandling)); }, Wrap::Name},
        {"<itemName>",
         [](S s) -> std::optional<std::string> {
             const InventoryItem* item = s ? itemOf(s->talkingAboutItem) : nullptr;
             return item ? std::optional(item->getInvItemName()) : std::nullopt;
         },
         Wrap::Item},
        {"<requestItem>",
         [](S) -> std::optional<std::string> {
             // A board request of this resident that is ready to hand in is the one talked about.
             if (const PostOnBoard* ready = readyBoardRequest()) {
                 const InventoryItem* wanted = itemOf(ready->requiredItem);
                 // The amount stands in front of the name, so a request for 3 reads as "3" and
                 // then the item's name. This path also marks the post as the one being handed in,
                 // through readyBoardRequest.
                 return fmt::format("{} {}", ready->requireItemAmount, wanted ? wanted->getInvItemName() : "");
             }
             const NPCRequest* r = NPCRequest::of(targetResident());
             return r ? std::optional(r->getDesiredItemName()) : std::nullopt;
         },
         Wrap::Item},
        {"<buyRequestAmount>",
         [](S) -> std::optional<std::string> {
             const NPCRequest* r = NPCRequest::of(targetResident());
             return r ? std::optional(money(r->priceToPayFor)) : std::nullopt;
         },
         Wrap::Money},
        {"<requestItemLocation>",
         [](S) -> std::optional<std::string> {
             // With a board request ready to hand in, that post is the one handed in, and the mark stays.
             if (readyBoardRequest()) return std::nullopt;
             const NPCRequest* r = NPCRequest::of(targetResident());
             return r ? std::optional(r->itemFoundInLocation) : std::nullopt;
         },
         Wrap::None},
        {"<currentItemInHand>",
         [](S) -> std::optional<std::string> {
             const Inventory* pockets = Inventory::instance();
             const EquipItemToChar* hands = pockets ? pockets->localChar.get() : nullptr;
             return hands && hands->itemCurrentlyHolding ? std::optional(hands->itemCurrentlyHolding->getInvItemName())
                                                         : std::nullopt;
         },
         Wrap::Item},
        {"<licenceType>", [](S) { return stalltokens::licenceType(); }, Wrap::None},
        {"<animalType>", [](S s) { return s ? animalKindName(s->talkingAboutAnimal) : std::nullopt; }, Wrap::Name},
        {"<animalName>", [](S s) { return s ? animalKindName(s->talkingAboutAnimal) : std::nullopt; }, Wrap::Name},
        {"<givenItem>",
         [](S) -> std::optional<std::string> {
             const InventorySlot* slot = firstSlotPickedToGive();
             if (!slot) return std::nullopt;
             // An amount chosen in the give window counts before the size of the stack: with 2
             // chosen from a stack of 10 the text is made for 2, and with nothing chosen it is
             // made for 10.
             return NPCRequest::getDesiredItemNameByNumber(slot->itemNo,
                                                           slot->giveAmount > 0 ? slot->giveAmount : slot->stack);
         },
         Wrap::Item},
        {"<marketPlaceNPCName>", [](S) { return residentNameOf(todaysMarketVisitor()); }, Wrap::Name},
        {"<buyItemName>", [](S) { return stalltokens::buyItemName(); }, Wrap::None},
        {"<buyItemPrice>", [](S) { return stalltokens::buyItemPrice(); }, Wrap::None},
        {"<farmAnimalType>", [](S) { return fixed("Animal Type"); }, Wrap::Item},
        {"<farmAnimalName>", [](S) { return fixed("Animal Name"); }, Wrap::Item},
        {"<randomClothing>", [](S) { return std::optional(ConversationGenerator::GetRandomClothingName()); },
         Wrap::Item},
        {"<DangerousWish>", [](S) { return fixed("Dangerous Wish"); }, Wrap::Item},
        {"<BountifulWish>", [](S) { return fixed("Bountiful Wish"); }, Wrap::Item},
        {"<PeacefulWish>", [](S) { return fixed("Peaceful Wish"); }, Wrap::Item},
        {"<RegretfulWish>", [](S) { return fixed("Regretful Wish"); }, Wrap::Item},
        {"<FortuitousWish>", [](S) { return fixed("Fortuitous Wish"); }, Wrap::Item},
        {"<SpotlessWish>", [](S) { return fixed("Spotless Wish"); }, Wrap::Item},
        {"<upgradeHouseCost>", [](S) { return std::optional(money(HouseEditor::GetCurrentGuestHouseUpdgradeCost())); },
         Wrap::Money},
        {"<ticketAmount>",
         [](S) -> std::optional<std::string> {
             const GiveNPC* give = GiveNPC::give;
             const Inventory* pockets = Inventory::instance();
             const InventoryItem* ticket = pockets ? itemOf(pockets->idOfKey("raffleTicket")) : nullptr;
             if (!give || !ticket) return std::nullopt;
             const int n = give->raffleTicketAmount;
             // The plural is made by adding "s" to the translated item name, and only above one: 1
             // ticket keeps the bare name and 3 tickets get the "s".
             return fmt::format("<sprite=31>{} {}{}", n, ticket->getInvItemName(), n > 1 ? "s" : "");
         },
         Wrap::Item},
        {"<Korvs>",
         [](S) -> std::optional<std::string> {
             const Inventory* pockets = Inventory::instance();
             const InventoryItem* coin = pockets ? itemOf(pockets->moneyItem) : nullptr;
             // The plural is the coin item's own name with an "s", so it follows that item and has
             // no entry of its own in the table of fixed names.
             return coin ? std::optional(coin->getInvItemName() + "s") : std::nullopt;
         },
         Wrap::Money},
        {"<Korv>",
         [](S) -> std::optional<std::string> {
             const Inventory* pockets = Inventory::instance();
             const InventoryItem* coin = pockets ? itemOf(pockets->moneyItem) : nullptr;
             return coin ? std::optional(coin->getInvItemName()) : std::nullopt;
         },
         Wrap::Money},
        {"<Journal>", [](S) { return fixed("Journal"); }, Wrap::Item},
        {"<deedName>",
         [](S) -> std::optional<std::string> {
             return DeedManager::manage ? std::optional(DeedManager::manage->getDeedName()) : std::nullopt;
         },
         Wrap::Item},
        {"<deedDebtAmount>",
         [](S) -> std::optional<std::string> {
             return DeedManager::manage ? std::optional(money(DeedManager::manage->getDeedCost())) : std::nullopt;
         },
         Wrap::Money},
        {"<questRequiredItems>", [](S) { return std::optional(QuestManager::requiredItemsText()); }, Wrap::Item},
        {"<townDebt>", [](S) { return std::optional(money(TownManager::townDebt())); }, Wrap::Money},
        {"<relocateBuildingName>",
         [](S) -> std::optional<std::string> {
             return BuildingManager::manage ? std::optional(BuildingManager::manage->getTalkingAboutBuildingName())
                                            : std::nullopt;
         },
         Wrap::Item},
        {"<moveCost>", [](S) { return std::optional(money(BuildingManager::kMoveCost)); }, Wrap::Money},
        {"<craftItemPrice>",
         [](S) -> std::optional<std::string> {
             return CraftsmanManager::manage ? std::optional(money(CraftsmanManager::manage->getCraftingPrice()))
                                             : std::nullopt;
         },
         Wrap::Money},
        {"<Shift>", [](S) { return fixed("Shift"); }, Wrap::Name},
        {"<Shifts>", [](S) { return fixed("Shifts"); }, Wrap::Name},
        {"<Licence>", [](S) { return fixed("Licence"); }, Wrap::Item},
        {"<Licences>", [](S) { return fixed("Licences"); }, Wrap::Item},
        {"<CommerceLicence>", [](S) { return std::optional(licenceName(InventoryItem::Licence::Commerce)); },
         Wrap::Item},
        {"<LoggingLicence>", [](S) { return std::optional(licenceName(InventoryItem::Licence::Logging)); }, Wrap::Item},
        {"<AirShip>", [](S) { return fixed("Airship"); }, Wrap::Name},
        {"<AirShips>", [](S) { return fixed("Airships"); }, Wrap::Name},
        {"<Nomad>", [](S) { return fixed("Nomad"); }, Wrap::Name},
        {"<birthday>", [](S) { return fixed("Birthday"); }, Wrap::Name},
        {"<Nomads>", [](S) { return fixed("Nomads"); }, Wrap::Name},
        {"<PermitPoints>", [](S) { return fixed("Permit Points"); }, Wrap::Points},
        {"<SnagSizzle>", [](S) { return fixed("Snag Sizzle"); }, Wrap::Item},
        {"<SnagSizzles>", [](S) { return fixed("Snag Sizzles"); }, Wrap::Item},
        {"<Snag>", [](S) { return fixed("Snag"); }, Wrap::Item},
        {"<Snags>", [](S) { return fixed("Snags"); }, Wrap::Item},
        {"<IslandDay>", [](S) { return std::optional(islandName() + " Day"); }, Wrap::Name},
        {"<SkyFest>", [](S) { return fixed("Sky Fest"); }, Wrap::Name},
        {"<Kite>", [](S) { return fixed("Kite"); }, Wrap::Item},
        {"<PaperLantern>", [](S) { return fixed("Flying Lantern"); }, Wrap::Name},
        {"<PaperLanterns>", [](S) { return fixed("Flying Lanterns"); }, Wrap::Name},
        {"<KiteMakingTable>", [](S) { return fixed("Kite Making Table"); }, Wrap::Item},
        {"<Aurora>", [](S) { return fixed("Aurora"); }, Wrap::Name},
        {"<timeSinceArriving>",
         [](S) -> std::optional<std::string> {
             const WorldManager* world = WorldManager::instance();
             // The year is used as it is stored, without an offset: year 2 gives "2nd Year".
             return world ? std::optional(ordinal(world->year) + " Year") : std::nullopt;
         },
         Wrap::Item},
        {"<itemLicence>",
         [](S s) -> std::optional<std::string> {
             const InventoryItem* item = s ? itemOf(s->talkingAboutItem) : nullptr;
             // Without an item the general word for a licence is used, so this token never stays
             // in the line.
             if (!item) return TransLoaderHalper::ToTrans("Licence");
             return LicenceManager::getLicenceName(static_cast<int>(item->requiredToBuy)) + item->getLicenceLevelText();
         },
         Wrap::Name},
        {"<requestSellPrice>",
         [](S) -> std::optional<std::string> {
             const NPCRequest* r = NPCRequest::of(targetResident());
             return r ? std::optional(money(r->sellPrice)) : std::nullopt;
         },
         Wrap::Money},
        {"<getHousePrice>",
         [](S) -> std::optional<std::string> {
             return TownManager::manage ? std::optional(money(TownManager::manage->getNextHouseCost())) : std::nullopt;
         },
         Wrap::Money},
        {"<BulletinBoardReward>",
         [](S) -> std::optional<std::string> {
             const BulletinBoard* board = BulletinBoard::board;
             const int at = readyBoardPost();
             // A request that cannot be found gives the general word, uncoloured. The test also
             // keeps -1 from being turned into an unsigned index on the next line.
             if (!board || at < 0) return TransLoaderHalper::ToTrans("reward");
             const PostOnBoard& post = board->attachedPosts[static_cast<std::size_t>(at)];
             const Inventory* pockets = Inventory::instance();
             // Money is told apart by its item id, because it needs the grouped amount and the
             // money colour instead of a count and a name.
             if (pockets && post.rewardId == pockets->moneyItem)
                 return wrapped(Wrap::Money, money(post.rewardAmount));
             const InventoryItem* reward = itemOf(post.rewardId);
             if (!reward) return TransLoaderHalper::ToTrans("reward");
             const std::string name = reward->getInvItemName();
             // The amount is shown only above one: 5 gives "5" and the name, 1 gives the name
             // alone. The colour is applied here, which is why the row itself has Wrap::None.
             return wrapped(Wrap::Item, post.rewardAmount > 1 ? fmt::format("{} {}", post.rewardAmount, name) : name);
         },
         Wrap::None},
        {"<requestedHuntTarget>",
         [](S) -> std::optional<std::string> {
             const BulletinBoard* board = BulletinBoard::board;
             const int at = readyBoardPost();
             // The animal is asked for by the place of the post on the board; without a post the
             // general word stands in, so the token is always replaced.
             return board && at >= 0 ? board->getBoardHuntRequestAnimal(at) : TransLoaderHalper::ToTrans("Animal");
         },
         Wrap::None},
        {"<animalJustBoughtName>",
         [](S) -> std::optional<std::string> {
             return FarmAnimalMenu::menu ? std::optional(FarmAnimalMenu::menu->getLastAnimalName()) : std::nullopt;
         },
         Wrap::Name},
        {"<buyItemDescription>", [](S) { return stalltokens::buyItemDescription(); }, Wrap::None},
        {"<getPhotoDetails>",
         [](S) {
             static const char* const praise[] = {"I just love the colours!", "I love this one.",
                                                  "The composition is wonderful", "It speaks to me, you know?",
                                                  "It makes me feel something..."};
             // The bounds must match the five phrases above, so change them together when a phrase
             // is added or taken away.
             return fixed(praise[Random::range(0, 5)]);
         },
         Wrap::None},
        {"<getWeatherPrediction>",
         [](S) -> std::optional<std::string> {
             const WeatherManager* weather = WeatherManager::Instance;
             return weather ? std::optional(weather->GetDescriptionOfTomorrowsWeatherPredictions()) : std::nullopt;
         },
         Wrap::None},
        {"<getCurrentWeather>",
         [](S) -> std::optional<std::string> {
             const WeatherManager* weather = WeatherManager::Instance;
             return weather ? std::optional(weather->GetCurrentWeatherDescription()) : std::nullopt;
         },
         Wrap::None},
        {"<TownDonateText>",
         [](S) -> std::optional<std::string> {
             const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
             return sharer ? std::optional(money(sharer->townDebt.get())) : std::nullopt;
         },
         Wrap::Money},
        {"<petName>",
         [](S) {
             // Only 0 and 1 have a word of their own; any other draw gives "possum", which
             // therefore comes up more often than either of the other two.
             const int draw = Random::range(0, 4);
             return fixed(draw == 0 ? "darl" : draw == 1 ? "love" : "possum");
         },
         Wrap::None},
        {"<bugComp>", [](S) { return fixed("Bug Catching Comp"); }, Wrap::Item},
        {"<FishingComp>", [](S) { return fixed("Fishing Comp"); }, Wrap::Item},
        {"<compBook>", [](S) { return fixed("Comp Log Book"); }, Wrap::Item},
        {"<bugCompStartTime>", [](S) { return std::optional(CatchingCompetitionManager::getStartTime()); }, Wrap::None},
        {"<bugCompEndTime>", [](S) { return std::optional(CatchingCompetitionManager::getEndTime()); }, Wrap::None},
        {"<getCompScoreboard>", [](S) { return std::optional(CatchingCompetitionManager::getHighestScores()); },
         Wrap::None},
        {"<compScore>", [](S) { return std::optional(CatchingCompetitionManager::localScoreText()); }, Wrap::Points},
        {"<WishingWellPrice>", [](S) { return std::optional(money(WishManager::GetWishCost())); }, Wrap::Money},
        {"<GetCurrentWish>",
         [](S) -> std::optional<std::string> {
             return WishManager::manage ? std::optional(WishManager::manage->GetCurrentWishName()) : std::nullopt;
         },
         Wrap::None},
    };
    return rows;
}

/// The emotion tokens in their order of handling: the last one found wins.
struct EmotionRow {
    std::string_view token;
    int emotion;
};
// Any of these marks also keeps a question mark from choosing the emotion, because that test runs
// only while the emotion is still 0. Two tokens may share a number, as "<shocked>" and "<shock>"
// do.
constexpr EmotionRow emotionsBeforeQuestion[] = {
    {"<haha>", 1},    {"<hoho>", 1},  {"<angry>", 2},  {"<boohoo>", 3}, {"<wave>", 4}, {"<thinking>", 5},
    {"<shocked>", 6}, {"<shock>", 6}, {"<pumped>", 7}, {"<glee>", 8},   {"<shy>", 13},
};
// These are handled after the question test and so replace its result: "<yes> Really?" is first
// set to 9 and ends as 10.
constexpr EmotionRow emotionsAfterQuestion[] = {
    {"<yes>", 10}, {"<no>", 11}, {"<proud>", 14}, {"<worried>", 15}, {"<scared>", 15}, {"<sigh>", 16}, {"<dance>", 17},
};

void handleEmotion(std::string& line, const EmotionRow& row, int& emotion) {
    // A missing mark leaves the emotion alone, so what an earlier row found survives until a later
    // row is found too.
    if (line.find(row.token) == std::string::npos) return;
    emotion = row.emotion;
    // Like every emotion mark, "<hoho>" leaves the words of the line alone and goes itself.
    replaceAll(line, row.token, "");
}

// Anything other than the first three words is answered with the western state, so callers must
// pass one of the four directions in lower case.
bool teleporterOn(std::string_view direction) {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return false;
    if (direction == "north") return sharer->northOn.get();
    if (direction == "east") return sharer->eastOn.get();
    if (direction == "south") return sharer->southOn.get();
    return sharer->westOn.get();
}

} // namespace

// Gathers the tokens of both emotion tables, so a mark added to either one appears here without
// another change. The views point at string literals and stay valid for the whole run.
const std::vector<std::string_view>& ConversationManager::moodMarks() {
    static const std::vector<std::string_view> marks = [] {
        std::vector<std::string_view> out;
        for (const EmotionRow& row : emotionsBeforeQuestion) out.push_back(row.token);
        for (const EmotionRow& row : emotionsAfterQuestion) out.push_back(row.token);
        return out;
    }();
    return marks;
}

std::string ConversationManager::CheckLineForReplacement(const std::string& line, const ConversationObject& convo,
                                                         int response) {
    // Reset before the early return, so that an emotion from the line before does not carry over
    // to a line without marks.
    wantsToShowEmotion = 0;
    if (line.find('<') == std::string::npos) return line;
    std::string out = line;
    // May be null for a response that has no sequence; the rows that depend on it then give no
    // value.
    const ConversationSequence* sequence = convo.sequenceAt(response);

    for (const TokenRow& row : tokenTable()) {
        // A value is worked out only when its token is in the line. This matters beyond speed,
        // since some rows draw a random number or change the post being handed in.
        if (out.find(row.token) == std::string::npos) continue;
        // The value is taken once for all places of the token, so a line with "<petName>" twice
        // uses the same word in both. An empty optional skips the replacement, while an empty
        // string would remove the token.
        if (auto value = row.value(sequence)) replaceAll(out, row.token, wrapped(row.wrap, *value));
    }

    // Runs on the text the table has already filled in and before the emotions are read, so what
    // it changes can still affect the question test below.
    GiveNPC::replaceTokens(out);

    int emotion = 0;
    // The order of the rows decides, not the place in the line: "<angry> ... <haha>" ends as 2,
    // because the row of "<angry>" comes later.
    for (const EmotionRow& row : emotionsBeforeQuestion) handleEmotion(out, row, emotion);
    // The test sees the filled-in text, so a question mark that came with a token's value counts
    // as well.
    if (emotion == 0 && out.find('?') != std::string::npos) emotion = 9;
    for (const EmotionRow& row : emotionsAfterQuestion) handleEmotion(out, row, emotion);
    // Stored only once both tables are done, so the member goes from 0 straight to the final
    // emotion.
    wantsToShowEmotion = emotion;

    // One search for the common beginning spares most lines from building and looking for the four
    // full tokens.
    if (out.find("<tele-") != std::string::npos) {
        for (std::string_view direction : {"north", "east", "south", "west"}) {
            const std::string token = fmt::format("<tele-{}>", direction);
            if (out.find(token) == std::string::npos) continue;
            if (teleporterOn(direction)) {
                // The direction is remembered only when that teleporter is on; otherwise teledir
                // keeps its earlier value and just the message changes. If a line names several
                // that are on, the last in the order of the loop stays.
                teledir = std::string(direction);
                replaceAll(out, token, TransLoaderHalper::ToTrans("Beginning..."));
            } else {
                replaceAll(out, token, TransLoaderHalper::ToTrans("...Nothing happened..."));
            }
        }
    }

    // Done last, so that carriage returns brought in by the values are removed along with those of
    // the line itself.
    std::erase(out, '\r');
    return out;
}

} // namespace fm
