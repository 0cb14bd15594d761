/*
 * Moves the player's state and the calendar between the live managers and the plain records that a
 * save stores. SaveInv and fromWorld gather the values, LoadInv and apply put them back. In
 * between, check reads a record without changing it or the game and throws a DataError at the
 * first bad field, so it belongs before LoadInv or apply, which trust the values they are given.
 * The inventory and the equip window must exist for the player's record; the other managers are
 * skipped when absent.
 */
#include "save/SaveRecords.h"

#include "engine/assets/Json.h"
#include "engine/platform/Platform.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/status/StatusManager.h"
#include "presentation/drone/Drone.h"
#include "time/RealWorldTimeLight.h"
#include "trade/bank/BankMenu.h"
#include "trade/catalogue/CatalogueManager.h"
#include "world/grid/WorldManager.h"

#include <cstdlib>

namespace fm {
namespace {
/// A saved hair style below 0 is an old way of writing style |h + 1|.
int hairStyleOf(int saved) { return saved < 0 ? std::abs(saved + 1) : saved; }

// The first look number that is too high. An empty table still counts as 1, so look 0 always
// passes the upper bound; without a creator 64 stands in, which lets 0 to 63 through.
int lookLimit(CharacterCreatorScript::Look look) {
    const CharacterCreatorScript* creator = CharacterCreatorScript::create;
    return creator ? std::max(1, creator->lookCount(look)) : 64;
}

[[noreturn]] void damaged(const std::string& source, const char* field, const std::string& why) {
    throw DataError(source, 0, std::string("playerInfo.") + field, why);
}
} // namespace

// Overwrites this record in place. Where the status manager or the bank menu is absent, the fields
// it would fill keep what the record held before.
void PlayerInv::SaveInv() {
    const Inventory& inv = *Inventory::instance();
    money = inv.wallet;
    playerName = inv.playerName;
    islandName = inv.islandName;
    eyeStyle = inv.playerEyes;
    eyeColour = inv.playerEyeColor;
    skinTone = inv.skinTone;
    nose = inv.nose;
    mouth = inv.mouth;
    hair = inv.playerHair;
    hairColour = inv.playerHairColour;
    const EquipWindow& worn = EquipWindow::equip();
    face = worn.faceSlot.itemNo;
    head = worn.hatSlot.itemNo;
    body = worn.shirtSlot.itemNo;
    pants = worn.pantsSlot.itemNo;
    shoes = worn.shoeSlot.itemNo;
    idol = worn.idolSlot.itemNo;
    savedTime = Platform::utcSeconds();
    // Both lists are emptied and refilled in step, so entry i of each describes pocket slot i.
    // Without the clearing, a reused record would grow by a full set of slots at every call.
    itemsInInvSlots.clear();
    stacksInSlots.clear();
    for (const InventorySlot& slot : inv.invSlots) {
        itemsInInvSlots.push_back(slot.itemNo);
        stacksInSlots.push_back(slot.stack);
    }
    // A drone in the air is still the player's: it goes into the record as if it had landed.
    Drone::countFlyingDroneIn(itemsInInvSlots, stacksInSlots);
    if (const StatusManager* status = StatusManager::manage) {
        stamina = status->stamina;
        staminaMax = status->staminaMax;
        health = status->health();
        healthMax = status->maxHealth();
        snagsEaten = status->snagsEaten;
    }
    catalogue = CatalogueManager::collectedItem;
    if (const BankMenu* bank = BankMenu::menu) {
        bankBalance = bank->accountBalance;
        accountOverflow = bank->accountOverflow;
    }
}

// The list lengths are compared first because the loop below, and LoadInv later, use an index into
// the items to read the amounts.
void PlayerInv::check(const std::string& source) const {
    const Inventory& inv = *Inventory::instance();
    if (itemsInInvSlots.size() != stacksInSlots.size())
        damaged(source, "stacksInSlots",
                fmt::format("{} items but {} amounts", itemsInInvSlots.size(), stacksInSlots.size()));
    for (std::size_t i = 0; i < itemsInInvSlots.size(); ++i) {
        const int id = itemsInInvSlots[i];
        // -1 is an empty slot; any other id must be in the catalogue.
        if (id != -1 && !inv.item(id))
            damaged(source, "itemsInInvSlots", fmt::format("slot {} holds unknown item {}", i, id));
        // Only a filled slot's amount matters: LoadInv gives an empty slot 0 whatever the record
        // says. An amount of 0 on a real item passes.
        if (id >= 0 && stacksInSlots[i] < 0)
            damaged(source, "stacksInSlots", fmt::format("slot {} holds {}", i, stacksInSlots[i]));
    }
    const struct {
        const char* field;
        int id;
    } worn[] = {{"face", face}, {"head", head}, {"body", body}, {"pants", pants}, {"shoes", shoes}, {"idol", idol}};
    for (const auto& w : worn)
        if (w.id != -1 && !inv.item(w.id)) damaged(source, w.field, fmt::format("unknown item {}", w.id));
    using L = CharacterCreatorScript;
    // Hair is tested in its converted form, the one LoadInv will apply: a saved -3 becomes |-3 +
    // 1| = 2 and is held against the table as 2. The other looks have no such older form, so a
    // negative number there is damage.
    const struct {
        const char* field;
        int value;
        L::Look look;
    } looks[] = {{"hair", hairStyleOf(hair), L::HairStyle},
                 {"hairColour", hairColour, L::HairColour},
                 {"eyeStyle", eyeStyle, L::EyeStyle},
                 {"eyeColour", eyeColour, L::EyeColour},
                 {"skinTone", skinTone, L::SkinTone},
                 {"nose", nose, L::Nose},
                 {"mouth", mouth, L::Mouth}};
    for (const auto& l : looks)
        if (l.value < 0 || l.value >= lookLimit(l.look))
            damaged(source, l.field, fmt::format("look {} is not in the creator's table", l.value));
    if (money < 0) damaged(source, "money", fmt::format("{} is below nothing", money));
}

// Needs a record that has passed check. It also changes the record itself, whose hair is left in
// the converted form; converting that again changes nothing, as it is never negative.
void PlayerInv::LoadInv() {
    Inventory& inv = *Inventory::instance();
    inv.changeWalletToLoad(money);
    hair = hairStyleOf(hair);
    inv.playerHair = hair;
    inv.playerHairColour = hairColour;
    inv.playerEyes = eyeStyle;
    inv.nose = nose;
    inv.mouth = mouth;
    inv.playerEyeColor = eyeColour;
    inv.skinTone = skinTone;
    inv.playerName = playerName;
    inv.islandName = islandName;
    EquipWindow& worn = EquipWindow::equip();
    // A worn slot holds one of its item, or nothing.
    auto wear = [](InventorySlot& slot, std::int32_t id) { slot.updateSlotContentsAndRefresh(id, id < 0 ? 0 : 1); };
    wear(worn.hatSlot, head);
    wear(worn.faceSlot, face);
    wear(worn.shirtSlot, body);
    wear(worn.pantsSlot, pants);
    wear(worn.shoeSlot, shoes);
    wear(worn.idolSlot, idol);
    worn.refreshSlots();
    // A record from a game with more pocket slots keeps the slots both have.
    const std::size_t shared = std::min(itemsInInvSlots.size(), inv.invSlots.size());
    // Pocket slots past the record's end are not touched: with 20 saved items and 24 slots, slots
    // 20 to 23 keep what they held.
    for (std::size_t i = 0; i < shared; ++i) {
        const int id = itemsInInvSlots[i];
        inv.invSlots[i].updateSlotContentsAndRefresh(id, id >= 0 ? stacksInSlots[i] : 0);
    }
    // A record that carries no catalogue leaves the collected entries as they are.
    if (catalogue) CatalogueManager::loadCollected(*catalogue);
    if (BankMenu* bank = BankMenu::menu) {
        // A balance past the cap (a hand-edited file) goes to the overflow like any other excess.
        bank->accountBalance = std::max(bankBalance, 0);
        // Must be set before the cap is applied: assigned afterwards, it would wipe out the excess
        // just moved into the overflow.
        bank->accountOverflow = accountOverflow;
        bank->capAccountBalanceAndMoveToOverflow();
    }
    // Raised after the wallet, worn items, pockets and bank are in place, so that a listener
    // reading them sees the loaded values.
    inv.pocketsChanged.raise();
    if (StatusManager* status = StatusManager::manage) {
        // Only the widened stomach is kept; a loaded game starts rested, whatever the record says.
        status->snagsEaten = std::clamp(snagsEaten, 0, 2);
        status->loadStatus(health, healthMax, stamina, staminaMax);
    }
}

// Fields whose manager is absent keep the defaults of a fresh DateSave.
DateSave DateSave::fromWorld() {
    DateSave d;
    if (const WorldManager* world = WorldManager::instance()) {
        d.day = world->day;
        d.week = world->week;
        d.month = world->month;
        d.year = world->year;
    }
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        d.todaysMineSeed = sharer->mineSeed.get();
        d.tomorrowsMineSeed = sharer->tomorrowsMineSeed;
    }
    if (const RealWorldTimeLight* clock = RealWorldTimeLight::time) {
        d.hour = clock->currentHour;
        d.minute = clock->currentMinute;
    }
    return d;
}

// Both ends of a range are allowed: hour 23 passes and 24 throws. Days, weeks and months together
// give 7 x 4 x 4 = 112 dates in a year. The mine seeds are not tested, so any value of them is
// accepted.
void DateSave::check(const std::string& source) const {
    const struct {
        const char* field;
        int value, low, high;
    } ranges[] = {{"day", day, 1, 7},         {"week", week, 1, 4},  {"month", month, 1, 4},
                  {"year", year, 1, 1 << 30}, {"hour", hour, 0, 23}, {"minute", minute, 0, 59}};
    for (const auto& r : ranges)
        if (r.value < r.low || r.value > r.high)
            throw DataError(source, 0, std::string("date.") + r.field,
                            fmt::format("{} is outside {}..{}", r.value, r.low, r.high));
}

// Without withMinute the clock goes back to the start of the saved hour: 14:35 resumes at 14:00.
void DateSave::apply(bool withMinute) const {
    if (WorldManager* world = WorldManager::instance()) {
        world->day = day;
        world->week = week;
        world->month = month;
        world->year = year;
    }
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        sharer->mineSeed = todaysMineSeed;
        sharer->tomorrowsMineSeed = tomorrowsMineSeed;
    }
    if (RealWorldTimeLight* clock = RealWorldTimeLight::time) {
        clock->currentHour = hour;
        clock->currentMinute = withMinute ? minute : 0;
        clock->hourRestored = true;
    }
    // Comes last, once the date and hour are restored, and runs even when there is no clock
    // object.
    RealWorldTimeLight::setUpDayAndDate();
}

} // namespace fm
