// A quest's own tests and texts: whether it is done, what the journal and the pin line say is left,
// and the search of the changed map for the buildings it asks for.
#include "progression/quests/Quest.h"

#include "items/catalogue/Inventory.h"
#include "items/pockets/InventorySlot.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/quests/QuestText.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "town/deeds/DeedManager.h"
#include "town/moving/BuildingManager.h"
#include "world/changers/ItemChangeRules.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

namespace fm {

namespace {

// Decides whether a quest is done and writes the lines that tell the player what is left. resolve
// has to run first, because the other methods work on the ids it fills in, not on the authored
// keys. checkIfComplete and getMissionObjText each go through the kinds of quest in a fixed order
// and let the first match decide, sharing the same small tests. Progress is not stored on the
// quest: pockets, map, deeds and residents are read again on every call.
constexpr const char* todo = "<sprite=12>";
constexpr const char* done = "<sprite=13>";

// Also -1 when there is no inventory yet, so resolving too early leaves every item id unusable.
int itemId(const std::string& key) {
    const Inventory* pockets = Inventory::instance();
    return key.empty() || !pockets ? -1 : pockets->idOfKey(key);
}

int objectId(const std::string& key) { return key.empty() ? -1 : ObjectTables::objectId(key); }

// An unresolved id counts as none held, so callers may pass -1.
int held(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets && id >= 0 ? pockets->getAmountOfItemInAllSlots(id) : 0;
}

const char* mark(bool isDone) { return isDone ? done : todo; }

} // namespace

// Each id list keeps the length and order of its key list, with an unknown key left in place as
// -1. That keeps entry n in step with its amount in requiredStacks. Calling it again replaces the
// old ids.
void Quest::resolve() {
    const auto ids = [](const std::vector<std::string>& keys, auto lookup) {
        std::vector<int> out;
        out.reserve(keys.size());
        for (const std::string& key : keys) out.push_back(lookup(key));
        return out;
    };
    giveIds = ids(giveItemsOnAccept, itemId);
    rewardIds = ids(rewardOnComplete, itemId);
    recipeIds = ids(unlockRecipeOnComplete, itemId);
    requiredIds = ids(requiredItems, itemId);
    buildingIds = ids(requiredBuilding, objectId);
    deedId = itemId(deedUnlockedOnAccept);
    placeableId = itemId(placeableToPlace);
    changerId = objectId(changerItem);
    deedToApplyForId = itemId(deedToApplyFor);
}

// With amounts {5} and two items, the first needs 5 and the second 1.
int Quest::amountAt(const std::vector<int>& amounts, std::size_t n) { return n < amounts.size() ? amounts[n] : 1; }

// Compares the day with the first number of dateCompleted: with 2 there, day 1 gives false and day
// 2 gives true. No world or an empty list gives false.
bool Quest::isPastDate() const {
    const WorldManager* world = WorldManager::instance();
    return world && !dateCompleted.empty() && world->day >= dateCompleted[0];
}

// True for an empty list, so callers where that matters test requiredIds first. An unresolved item
// fails the whole check. Entries are tested separately against the full amount held, so the same
// item listed twice is not added up.
bool Quest::checkIfHasAllRequiredItems() const {
    for (std::size_t i = 0; i < requiredIds.size(); ++i)
        if (requiredIds[i] < 0 || held(requiredIds[i]) < amountAt(requiredStacks, i)) return false;
    return true;
}

bool Quest::checkIfHasBeenPlaced() const { return quests::findOnChangedChunks(buildingIds).has_value(); }

bool Quest::checkIfHasInInvOrHasBeenPlaced() const {
    // Both halves need their emptiness test: without this one, a quest that lists just a building
    // would count as done at once.
    if (!requiredIds.empty() && checkIfHasAllRequiredItems()) return true;
    return !buildingIds.empty() && checkIfHasBeenPlaced();
}

bool Quest::checkIfFoodInInv() const {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return false;
    for (const InventorySlot& slot : pockets->invSlots) {
        const InventoryItem* item = slot.isEmpty() ? nullptr : pockets->item(slot.itemNo);
        if (!item) continue;
        if (item->consumeable) return true;
        // An item also counts if the quest's machine would turn it into something edible. With no
        // machine resolved, just food that can be eaten as it is counts.
        if (changerId >= 0 && item->itemChange) {
            const InventoryItem* result = pockets->item(changers::getChangerResultId(*item->itemChange, changerId));
            if (result && result->consumeable) return true;
        }
    }
    return false;
}

// The order settles quests that fit several kinds: one that names a resident and also required
// items is decided by the resident moving in alone. A quest that matches no kind is never complete
// here.
bool Quest::checkIfComplete() const {
    if (autoCompletesOnDate) return isPastDate();
    if (placeOrHaveItem) return checkIfHasInInvOrHasBeenPlaced();
    if (npcToConvinceToMoveAIn >= 0) {
        const NPCStatus* status = NPCManager::status(npcToConvinceToMoveAIn);
        return status && status->hasMovedIn;
    }
    if (!requiredIds.empty()) return checkIfHasAllRequiredItems();
    if (!buildingIds.empty()) return checkIfHasBeenPlaced();
    if (questForFood) return checkIfFoodInInv();
    return false;
}

// False means no such building was found on the changed chunks and nothing was sent, so the caller
// can try again later.
bool Quest::upgradeBaseTent() const {
    const std::optional<std::array<int, 2>> tile = quests::findOnChangedChunks(buildingIds);
    if (!tile) return false;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcGiveOnTileStatus(1, (*tile)[0], (*tile)[1]);
    return true;
}

// The first kind that matches writes the whole text, and the order differs from checkIfComplete,
// so a new kind has to be placed with care in both. A quest that fits none gives an empty text.
std::string Quest::getMissionObjText() const {
    const std::string giver = NPCManager::residentName(offeredByNpc);
    const Inventory* pockets = Inventory::instance();
    const auto nameOf = [&](int id) {
        const InventoryItem* item = pockets && id >= 0 ? pockets->item(id) : nullptr;
        return item ? item->getInvItemName() : std::string();
    };
    // Each step is one translated line with its names filled in afterwards, so a language can put
    // the names where its grammar wants them.
    const auto step = [&](bool isDone, const char* english, const std::string& thing = {}) {
        std::string line = quests::translate(english);
        quests::fill(line, "<N>", giver);
        quests::fill(line, "<T>", thing);
        return std::string(mark(isDone)) + " " + line;
    };
    const int movingNow = BuildingManager::manage ? BuildingManager::manage->currentlyMoving : -1;
    // The test for movingNow >= 0 is needed because -1 means both nothing moving and an unresolved
    // building; without it the two would match.
    const bool movingFirstBuilding = !buildingIds.empty() && movingNow >= 0 && movingNow == buildingIds[0];
    const std::string talk = step(false, "Talk to <N>");

    if (attractResidentsQuest) {
        const int movedIn = NPCManager::movedInCount();
        // With 3 residents moved in the line ends in " [ 3/5]"; from 5 on, the count gives way to
        // the talk step.
        if (movedIn > 4)
            return step(false, movingFirstBuilding ? "Talk to <N> once the Base Tent has been moved" : "Talk to <N>");
        std::string line = step(false, "Attract a total of 5 permanent residents to move to <T>", quests::islandName());
        return line + fmt::format(" [ {}/5]", movedIn);
    }
    if (questToUseChanger) {
        const std::string p = nameOf(placeableId);
        const std::string i = nameOf(requiredIds.empty() ? -1 : requiredIds[0]);
        // Each later stage implies the earlier ones. Once the machine stands outside it is no
        // longer in the pockets, so held gives 0, yet the crafting step stays ticked because
        // placed is true.
        const bool haveResult = checkIfHasAllRequiredItems();
        const bool placed = haveResult || checkIfHasBeenPlaced();
        const bool crafted = placed || held(placeableId) >= 1;
        std::string wait = step(haveResult, "Place Tin Ore into <T>", p);
        // Translated and filled apart from the line before it, since <T> means the machine there
        // and the result here; a single fill would put one name in both.
        std::string become = quests::translate("and wait for it to become <T>.");
        quests::fill(become, "<T>", i);
        return step(crafted, "Craft a <T> at the crafting table in the Base Tent.", p) + "\n" +
               step(placed, "Place the  <T> down outside.", p) + "\n" + wait + " " + become + "\n" +
               step(false, "Take the <T> to <N>", i);
    }
    if (placeOrHaveItem)
        return step(checkIfHasInInvOrHasBeenPlaced(), "Buy the <T>",
                    nameOf(requiredIds.empty() ? -1 : requiredIds[0])) +
               "\n" + talk;
    if (autoCompletesOnDate)
        return isPastDate() ? talk
                            : quests::translate("[Optional] Complete Daily tasks") + "\n" +
                                  step(false, "Place sleeping bag and get some rest.");
    if (questForFood) return step(checkIfFoodInInv(), "Find something to eat.") + "\n" + talk;
    if (!requiredIds.empty()) {
        // Once everything is held the list is dropped. Until then each item has its own line, such
        // as "[2/5] name". The held amount is not capped, so "[7/5]" can appear while another item
        // is still short.
        if (checkIfHasAllRequiredItems())
            return step(true, "Collect the requested items.") + "\n" + step(false, "Bring items to <N>");
        std::string list = "\t";
        for (std::size_t n = 0; n < requiredIds.size(); ++n)
            list +=
                fmt::format("\n[{}/{}] {}", held(requiredIds[n]), amountAt(requiredStacks, n), nameOf(requiredIds[n]));
        return step(false, "Collect the requested items.") + list + "\n" + step(false, "Bring items to <N>");
    }
    if (deedToApplyForId >= 0) {
        const NPCStatus* convince = npcToConvinceToMoveAIn >= 0 ? NPCManager::status(npcToConvinceToMoveAIn) : nullptr;
        // These steps show until the resident has asked to move in; after that, or with no
        // resident or status to read, the deed steps below apply. Without the resident's
        // definition both conditions stay unticked.
        if (convince && !convince->hasAskedToMoveIn) {
            const NPCDetails* details = NPCDetails::get(npcToConvinceToMoveAIn);
            const bool favours = details && convince->relationshipLevel >= details->relationshipBeforeMove;
            const bool spent = details && convince->moneySpentAtStore >= details->spendBeforeMoveIn;
            return step(favours, "Do some favours for John") + "\n" +
                   step(spent, "Spend money or sell items in John's store") + "\n" +
                   step(false, "Convince John to move in.");
        }
        const std::string deed = nameOf(deedToApplyForId);
        // A bought deed has four states. Placed with materials complete waits for construction,
        // placed alone asks for the materials, complete alone sends the player to talk, and
        // neither asks for the deed to be placed.
        if (DeedManager::checkIfDeedHasBeenBought(deedToApplyForId)) {
            const bool placed = checkIfHasBeenPlaced();
            const bool complete = DeedManager::checkIfDeedMaterialsCompleteForDeed(deedToApplyForId);
            if (placed && complete) return step(false, "Wait for construction of the  <T> to be completed", deed);
            if (placed) return step(false, "Place the required items into the construction box at the deed site");
            if (complete) return step(false, "Speak to Zazavu");
            return step(false, "Place the <T>", deed);
        }
        return step(false, "Ask <N> about the town to apply for the <T>", deed);
    }
    if (!buildingIds.empty() && placeableId >= 0)
        return step(checkIfHasBeenPlaced(), "Place <T>", nameOf(placeableId)) + "\n" + talk;
    return {};
}

} // namespace fm
