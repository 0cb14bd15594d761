/*
 * Builds three id lists from the item catalogue, keeps a donated flag beside every entry, and
 * answers from them what the museum still wants. A donation starts in hostDonate, which only asks
 * for an announcement; addToMuseum then sets the flag and shows the notice. Flags also change in
 * bulk from a save record or from the host's copy, and each of these paths raises onExhibitUpdate
 * after the flags are written, so listeners read the new state. Lists and flags are static and
 * tied together by index, so they have to be resized together.
 */
#include "townlife/museum/MuseumManager.h"

#include "engine/core/Fault.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/conversation/ConversationAssets.h"
#include "save/SaveRecordRegistry.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>

namespace fm {

MuseumManager* MuseumManager::manage = nullptr;

namespace {

/// The position of an item in one of the lists, or -1.
int indexIn(const std::vector<int>& list, int itemId) {
    const auto at = std::find(list.begin(), list.end(), itemId);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// An item outside the list is not needed. With list {12, 40, 77} and flags {true, false, true}, 40
// gives true, while 12 and 99 both give false.
bool neededIn(const std::vector<int>& list, const std::vector<bool>& flags, int itemId) {
    const int at = indexIn(list, itemId);
    return at >= 0 && static_cast<std::size_t>(at) < flags.size() && !flags[static_cast<std::size_t>(at)];
}

// `found` is only ever raised, never cleared, so one variable can be carried through several
// lists. An item already flagged counts as found too.
void flagIn(const std::vector<int>& list, std::vector<bool>& flags, int itemId, bool& found) {
    const int at = indexIn(list, itemId);
    if (at < 0) return;
    found = true;
    if (static_cast<std::size_t>(at) < flags.size()) flags[static_cast<std::size_t>(at)] = true;
}

/// Copies the entries of `from` that fit over `to`; live flags past the end of `from` keep their
/// value. A record from a larger catalogue brings only the positions both know.
void copyOver(std::vector<bool>& to, const std::vector<bool>& from) {
    // This overwrites rather than merges: a false in `from` clears a flag that was set.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) to[i] = from[i];
}

// buildLists also wipes the donated flags, so it runs only while all three lists are empty. If the
// catalogue was not there the first time, the next call tries again.
void ensureLists() {
    if (MuseumManager::allFish.empty() && MuseumManager::allBugs.empty() &&
        MuseumManager::allUnderWaterCreatures.empty())
        MuseumManager::buildLists();
}

} // namespace

void MuseumManager::onCreate() {
    manage = this;
    buildLists();
    needsToRequest_ = false;
    resetPaintings();
    // The callbacks capture nothing and look up `manage` when they run, so the registration does
    // not hold on to this object. With no manager present, the record is left as it was handed in.
    SaveRecordRegistry::add<MuseumSave>(
        "museumSave", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
        [](MuseumSave& record) {
            if (manage) manage->fillSave(record);
        },
        [](const MuseumSave& record) { applySave(record); });
}

void MuseumManager::onDestroy() {
    // Another manager may have published itself before this one goes; its pointer must stay.
    if (manage == this) manage = nullptr;
}

void MuseumManager::buildLists() {
    allFish.clear();
    allBugs.clear();
    allUnderWaterCreatures.clear();
    if (const Inventory* catalogue = Inventory::instance()) {
        // Ids are walked upwards, which fixes each item's position and so the meaning of each
        // saved or sent flag. Empty ids are skipped, and an item marked as two kinds enters both
        // lists.
        for (int id = 0; id < static_cast<int>(catalogue->allItems.size()); ++id) {
            const InventoryItem* item = catalogue->item(id);
            if (!item) continue;
            if (item->fish) allFish.push_back(id);
            if (item->bug) allBugs.push_back(id);
            if (item->underwaterCreature) allUnderWaterCreatures.push_back(id);
        }
    }
    // Every flag starts again at false, so calling this in the middle of a game loses the
    // donations until they are loaded or received again.
    fishDonated.assign(allFish.size(), false);
    bugsDonated.assign(allBugs.size(), false);
    underWaterCreaturesDonated.assign(allUnderWaterCreatures.size(), false);
}

void MuseumManager::fillSave(MuseumSave& record) const {
    record.fishDonated = fishDonated;
    record.bugDonated = bugsDonated;
    record.underWaterCreatures = underWaterCreaturesDonated;
}

void MuseumManager::applySave(const MuseumSave& record) {
    // copyOver never grows its target, so the flags must have their full size first or the
    // record's entries would be dropped.
    ensureLists();
    copyOver(fishDonated, record.fishDonated);
    copyOver(bugsDonated, record.bugDonated);
    if (record.underWaterCreatures) copyOver(underWaterCreaturesDonated, *record.underWaterCreatures);
    onExhibitUpdate.raise();
}

bool MuseumManager::clientNeedsToRequest() { return needsToRequest_ && !Network::isHost(); }

void MuseumManager::resetClientTables() {
    ensureLists();
    fishDonated.assign(allFish.size(), false);
    bugsDonated.assign(allBugs.size(), false);
    underWaterCreaturesDonated.assign(allUnderWaterCreatures.size(), false);
    // Stays set until receiveDonated brings the host's collection.
    needsToRequest_ = true;
    onExhibitUpdate.raise();
}

bool MuseumManager::checkIfItemCanBeDonated(int itemId) {
    ensureLists();
    return indexIn(allFish, itemId) >= 0 || indexIn(allBugs, itemId) >= 0 ||
           indexIn(allUnderWaterCreatures, itemId) >= 0;
}

bool MuseumManager::checkIfDonationNeeded(int itemId) {
    ensureLists();
    return neededIn(allFish, fishDonated, itemId) || neededIn(allBugs, bugsDonated, itemId) ||
           neededIn(allUnderWaterCreatures, underWaterCreaturesDonated, itemId);
}

// The first test is needed because checkIfDonationNeeded is also false for an item the museum does
// not collect.
bool MuseumManager::isDonated(int itemId) { return checkIfItemCanBeDonated(itemId) && !checkIfDonationNeeded(itemId); }

bool MuseumManager::donateItem(int itemId) {
    ensureLists();
    bool found = false;
    flagIn(allFish, fishDonated, itemId, found);
    flagIn(allBugs, bugsDonated, itemId, found);
    flagIn(allUnderWaterCreatures, underWaterCreaturesDonated, itemId, found);
    if (found) onExhibitUpdate.raise();
    return found;
}

// No flag is set here; that happens in addToMuseum. Without a sharer the donation goes nowhere.
void MuseumManager::hostDonate(int itemId, const std::string& playerName) {
    // Every peer indexes its catalogue with what the host announces: only an item the museum collects
    // is passed on.
    if (!checkIfItemCanBeDonated(itemId)) return;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcAddToMuseum(itemId, playerName);
}

void MuseumManager::addToMuseum(int newItem, const std::string& donatedBy) {
    if (!donateItem(newItem)) return;
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(newItem) : nullptr;
    // The flag is already set by now, so a missing item or notification manager costs only the
    // notice.
    if (item && NotificationManager::manage)
        NotificationManager::manage->makeTopNotification(
            item->getInvItemName(), TransLoaderHalper::ToTrans("Donated by") + " " + donatedBy, nullptr, 5);
}

void MuseumManager::receiveDonated(const std::vector<bool>& fish, const std::vector<bool>& bugs,
                                   const std::vector<bool>& underWater) {
    ensureLists();
    copyOver(fishDonated, fish);
    copyOver(bugsDonated, bugs);
    copyOver(underWaterCreaturesDonated, underWater);
    needsToRequest_ = false;
    onExhibitUpdate.raise();
}

int MuseumManager::donatedCount(const std::vector<bool>& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

const ConversationObject* MuseumManager::askIfHasAnotherDonation() {
    return manage ? ConversationAssets::get(manage->anotherDonationConvo) : nullptr;
}

const ConversationObject* MuseumManager::keeperConversation() {
    return manage ? ConversationAssets::get(manage->keeperDonationConvo) : nullptr;
}

REGISTER_BEHAVIOUR(MuseumManager)

} // namespace fm
