// A construction site's materials: what its deed asks for, what has been given, and donations. A
// site is found by its tile (the tile object there is the site) or by that tile object's id.
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {

namespace {

const InventoryItem* itemOf(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->item(id) : nullptr;
}

/// The tile object id a deed's item places.
int siteOf(int deedItemId) {
    const InventoryItem* deed = itemOf(deedItemId);
    return deed && !deed->placeable.empty() ? ObjectTables::objectId(deed->placeable) : -1;
}

// Gives -1 for no world, a tile off the map or an empty tile map. The checks come before the
// lookup, so the grid is never indexed out of range.
int buildingAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y) || world->onTileMap.empty()) return -1;
    return world->onTileMap(x, y);
}

// The counts must match exactly, so a slot filled past its need would also read as unfinished; the
// donation code caps each slot for that reason. With 10 and 5 required and only {10} recorded, the
// second slot is missing and the answer is false. A deed that requires nothing is complete.
bool complete(const DeedStatus& s) {
    for (std::size_t i = 0; i < s.requiredAmount.size(); ++i)
        if (i >= s.givenAmounts.size() || s.givenAmounts[i] != s.requiredAmount[i]) return false;
    return true;
}

/// The broken towers a repair deed stands for, north, east, south and west.
constexpr int kFirstBrokenTower = 288;
constexpr const char* kTowerDirections[] = {"north", "east", "south", "west"};

/// A tower whose repair is complete asks the host to mend it; asking twice does no harm.
void fixTeleportIfTower(int buildingId) {
    // The id's offset picks the direction: 290 gives index 2, "south". Ids outside 288 to 291 are
    // left alone.
    const int index = buildingId - kFirstBrokenTower;
    if (index < 0 || index >= 4) return;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (CharMovement* local = sharer ? sharer->localChar.get() : nullptr)
        local->CmdFixTeleport(kTowerDirections[index]);
}

} // namespace

bool DeedManager::isTeleporterSite(int tileObjectId) {
    return tileObjectId >= kFirstBrokenTower && tileObjectId < kFirstBrokenTower + 4;
}

// Walks allDeeds and reads deedDetails at the same index, so the two lists must stay in step. The
// first craftable deed that places this object wins, and the pointer leads into the manager's own
// record, not to a copy.
DeedStatus* DeedManager::statusForBuilding(int buildingId) {
    // A deed that places nothing has site -1, and so has a tile off the map. Without the negative
    // check the two would match each other.
    if (!manage || buildingId < 0) return nullptr;
    for (std::size_t i = 0; i < manage->allDeeds.size(); ++i) {
        const InventoryItem* deed = itemOf(manage->allDeeds[i]);
        if (deed && deed->craftable && siteOf(manage->allDeeds[i]) == buildingId) return &manage->deedDetails[i];
    }
    return nullptr;
}

DeedStatus* DeedManager::statusAt(int x, int y) { return statusForBuilding(buildingAt(x, y)); }

bool DeedManager::hasAllMaterials(int x, int y) {
    const DeedStatus* s = statusAt(x, y);
    return s && complete(*s);
}

// Unlike hasAllMaterials, this also acts: a finished tower sends its repair request from here.
bool DeedManager::checkIfDeedMaterialsComplete(int x, int y) {
    if (!hasAllMaterials(x, y)) return false;
    fixTeleportIfTower(buildingAt(x, y));
    return true;
}

bool DeedManager::checkIfDeedMaterialsCompleteForDeed(int deedItemId) {
    if (!manage) return false;
    const int site = siteOf(deedItemId);
    const DeedStatus* s = statusForBuilding(site);
    if (!s || !complete(*s)) return false;
    fixTeleportIfTower(site);
    return true;
}

std::vector<std::int32_t> DeedManager::getRequiredItemsForDeed(int x, int y) {
    const DeedStatus* s = statusAt(x, y);
    return s ? s->requiredItems : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> DeedManager::getRequiredAmountForDeed(int x, int y) {
    const DeedStatus* s = statusAt(x, y);
    return s ? s->requiredAmount : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> DeedManager::getItemsAlreadyGivenForDeed(int x, int y) {
    const DeedStatus* s = statusAt(x, y);
    return s ? s->givenAmounts : std::vector<std::int32_t>{};
}

std::vector<std::int32_t> DeedManager::getItemsAlreadyGivenForDeedById(int buildingId) {
    const DeedStatus* s = statusForBuilding(buildingId);
    return s ? s->givenAmounts : std::vector<std::int32_t>{};
}

// Returns what is left of the stack. If a slot needs 10 and holds 7, a stack of 5 puts in 3 and 2
// come back. An item the site does not want comes back whole.
int DeedManager::returnStackAndDonateItemToDeed(int itemId, int amount, int xPos, int yPos) {
    if (!manage || amount <= 0) return std::max(0, amount);
    const int site = buildingAt(xPos, yPos);
    if (site < 0) return amount;
    for (std::size_t d = 0; d < manage->allDeeds.size() && amount > 0; ++d) {
        const InventoryItem* deed = itemOf(manage->allDeeds[d]);
        if (!deed || !deed->craftable || siteOf(manage->allDeeds[d]) != site) continue;
        DeedStatus& s = manage->deedDetails[d];
        // Gives each required item a slot, new ones at zero, so the indexing below stays inside
        // the list.
        s.givenAmounts.resize(s.requiredItems.size(), 0);
        // An item wanted in two places fills the first before the second.
        for (std::size_t i = 0; i < s.requiredItems.size() && amount > 0; ++i) {
            if (s.requiredItems[i] != itemId || s.givenAmounts[i] >= s.requiredAmount[i]) continue;
            const int taken = std::min(amount, s.requiredAmount[i] - s.givenAmounts[i]);
            s.givenAmounts[i] += taken;
            amount -= taken;
        }
    }
    return amount;
}

// The numbers sent are totals for each slot, not additions. With 10 required and 4 given, sending
// 7 yields 7, sending 2 yields 4 and sending 25 yields 10. The result is only returned; the deed's
// record is not changed here.
std::vector<std::int32_t> DeedManager::checkedDonation(int buildingId, const std::vector<std::int32_t>& sent) {
    const DeedStatus* s = statusForBuilding(buildingId);
    if (!s) return {};
    // Only the deed's own materials count, each within what it needs, and a donation never takes back
    // what the site has already been given.
    std::vector<std::int32_t> kept = s->givenAmounts;
    kept.resize(s->requiredAmount.size(), 0);
    for (std::size_t i = 0; i < kept.size() && i < sent.size(); ++i)
        kept[i] = std::max(kept[i], std::clamp(sent[i], 0, s->requiredAmount[i]));
    return kept;
}

// Rebuilds the requirements from the deed's recipe, then overwrites the given amounts. Unlike
// checkedDonation, it can lower a count.
void DeedManager::fillItemsAlreadyGivenForClient(int buildingId, const std::vector<std::int32_t>& alreadyGiven) {
    if (!manage) return;
    for (std::size_t d = 0; d < manage->allDeeds.size(); ++d) {
        if (siteOf(manage->allDeeds[d]) != buildingId) continue;
        const InventoryItem* deed = itemOf(manage->allDeeds[d]);
        DeedStatus& s = manage->deedDetails[d];
        if (deed && deed->craftable) {
            // Cleared first, or each further call would append the recipe again.
            s.requiredItems.clear();
            s.requiredAmount.clear();
            for (const RecipeIngredient& part : deed->craftable->itemsInRecipe) {
                const Inventory* pockets = Inventory::instance();
                s.requiredItems.push_back(pockets ? pockets->idOfKey(part.item) : -1);
                // A negative amount becomes zero, since std::clamp below needs an upper bound no
                // lower than its lower one.
                s.requiredAmount.push_back(std::max(0, part.amount));
            }
        }
        // Slots beyond the end of alreadyGiven keep the amount they had, or zero if they are new.
        s.givenAmounts.resize(s.requiredItems.size(), 0);
        for (std::size_t i = 0; i < s.requiredItems.size() && i < alreadyGiven.size(); ++i)
            s.givenAmounts[i] = std::clamp(alreadyGiven[i], 0, s.requiredAmount[i]);
        GiveNPC::updateDeedGive(buildingId);
        return;
    }
}

void DeedManager::openBuildWindowForClient(int buildingId, const std::vector<std::int32_t>& alreadyGiven) {
    // Filled before the window is opened, so the deed's record is already up to date by then.
    fillItemsAlreadyGivenForClient(buildingId, alreadyGiven);
    GiveNPC::openForHostAnswer(buildingId);
}

// The same update as for the build window, but without asking for it to open.
void DeedManager::refreshDeedIngredients(int buildingId, const std::vector<std::int32_t>& alreadyGiven) {
    fillItemsAlreadyGivenForClient(buildingId, alreadyGiven);
}

} // namespace fm
