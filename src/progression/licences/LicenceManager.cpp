/*
 * Holds the local player's licences and the rules that tie them together. Starting up fills one
 * slot per kind, lays a fixed table of limits, prices and skill gates over them, and builds the
 * window from the result. After a purchase the rules look at the levels now held, offer licence
 * recipes and make further licences available. A load runs the same rules over the restored
 * levels, but without the notices. The static readers answer with a default when there is no
 * manager or no matching row.
 */
#include "progression/licences/LicenceManager.h"

#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressData.h"
#include "progression/licences/LicenceAndPermitPointSave.h"
#include "progression/licences/LicenceInfo.h"
#include "town/deeds/DeedManager.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/notifications/NotificationManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

LicenceManager* LicenceManager::manage = nullptr;

REGISTER_BEHAVIOUR(LicenceManager)
REGISTER_BEHAVIOUR(LicenceButton)

namespace {
using L = LicenceTypes;

int level(const LicenceManager& m, L kind) { return m.allLicences[static_cast<int>(kind)].currentLevel; }

/// One row of the licence table: what is written over a licence every time the table is applied.
/// -1 keeps the licence's own value (a fresh one, or a saved one).
struct TableRow {
    L kind;
    int maxLevel, levelCost, multiplier;
    int skill, skillStep; // skill -1: not gated
    int sorting;
};
// In the skill column the same value means that the kind has no gating skill.
constexpr int keep = -1;
// A row can fix some values and leave others: Mining keeps its own levels and price but is gated
// by skill 2 in steps of 10. A multiplier of 0 still gives a price, as the factor is at least 1:
// AgriculturalVehicle costs 2000, 4000, then 6000. Sorting numbers may repeat; the lists settle
// ties by kind.
constexpr TableRow kTable[] = {
    {L::Mining, keep, keep, keep, 2, 10, 1},
    {L::Logging, keep, keep, keep, 1, 10, 2},
    {L::Fishing, keep, keep, keep, 3, 5, 3},
    {L::Hunting, keep, keep, keep, 5, 5, 6},
    {L::LandScaping, 2, 250, 1, keep, 0, 10},
    {L::MetalDetecting, 2, 500, 2, keep, 0, 5},
    {L::Vehicle, keep, 1200, 1, keep, 0, 11},
    {L::Commerce, keep, 750, 2, keep, 0, 12},
    {L::AnimalHandling, keep, keep, keep, keep, 0, 8},
    {L::Bridge, keep, keep, keep, keep, 0, 10},
    {L::Farming, keep, keep, keep, 0, 10, 7},
    {L::Cargo, keep, 500, 2, keep, 0, 9},
    {L::DeepMining, 1, 3500, 2, keep, 0, 1},
    {L::ToolBelt, keep, keep, keep, keep, 0, 9},
    {L::AnimalTrapping, 2, 500, 1, keep, 0, 6},
    {L::Excavation, 1, 500, 2, keep, 0, 4},
    {L::Irrigation, 2, 1000, 2, keep, 0, 7},
    {L::AgriculturalVehicle, 3, 2000, 0, keep, 0, 11},
    {L::SignWriting, 2, 500, 1, keep, 0, 10},
    {L::WaterBed, 1, 1000, 2, keep, 0, 10},
    {L::Brewing, 2, 500, 2, keep, 0, 12},
    {L::AnimalProccessing, 2, 500, 1, keep, 0, 8},
    {L::FishFarming, 1, 2500, 1, keep, 0, 3},
};

} // namespace

const std::vector<LicenceInfo>& LicenceInfo::all() {
    // The rows are read on first use and kept for the rest of the run, so the pointers that `of`
    // returns stay valid.
    static const std::vector<LicenceInfo> rows = readProgressRows<LicenceInfo>(LicenceInfo::file);
    return rows;
}

const LicenceInfo* LicenceInfo::of(int type) {
    // The first row of a kind wins if the data lists it twice.
    for (const auto& row : all())
        if (row.type == type) return &row;
    return nullptr;
}

void LicenceManager::onCreate() {
    manage = this;
    // The array is sized here, before anything indexes it by kind; slot 0 stands for no licence.
    allLicences.assign(licenceTypeCount, Licence());
    LicenceAndPermitPointSave::registerRecord();
}

void LicenceManager::onDestroy() {
    // If another instance has published itself since, its pointer is left alone.
    if (manage == this) manage = nullptr;
}

void LicenceManager::onStart() {
    // The order matters: rows show prices and levels from the licences, and buildRows needs the
    // list object that buildWindow makes.
    resetLicences();
    // A new game prices crafted items from their recipes just as a loaded one does.
    deriveCraftedValues();
    buildWindow();
    buildRows();
}

void LicenceManager::resetLicences() {
    for (int kind = 1; kind < licenceTypeCount; ++kind) allLicences[kind] = Licence(static_cast<LicenceTypes>(kind));
    allLicences[0] = Licence();
    setLicenceLevelsAndPrice();
}

// Can be applied again at will, since it writes fixed values and leaves currentLevel alone. It
// runs for fresh licences and again after a load, so table values replace the saved ones.
void LicenceManager::setLicenceLevelsAndPrice() {
    for (const TableRow& row : kTable) {
        Licence& l = allLicences[static_cast<int>(row.kind)];
        // Connecting a skill also marks the licence available, so the five gated kinds are on
        // offer from the start.
        if (row.skill != keep) l.connectToSkillLevel(row.skill, row.skillStep);
        if (row.maxLevel != keep) l.maxLevel = row.maxLevel;
        // The multiplier is written only together with a cost; in a row that keeps its cost it is
        // ignored.
        if (row.levelCost != keep) l.setLevelCost(row.levelCost, row.multiplier);
        l.sortingNumber = row.sorting;
    }
    allLicences[static_cast<int>(L::Excavation)].isUnlocked = true;
    allLicences[static_cast<int>(L::Vehicle)].isUnlocked = true;
    // FishFarming is cleared at each application and has to be earned through the rule on Fishing
    // and WaterBed, which a load runs afterwards.
    allLicences[static_cast<int>(L::FishFarming)].isUnlocked = false;
}

int LicenceManager::currentLevel(int licenceType) {
    const Licence* l = licence(licenceType);
    return l ? l->currentLevel : 0;
}

Licence* LicenceManager::licence(int licenceType) {
    // Kind 0 and numbers outside the array give null, and so does a call before the manager
    // exists. The pointer leads into allLicences, so changes made through it are changes to the
    // player's licence.
    if (!manage || licenceType <= 0 || licenceType >= static_cast<int>(manage->allLicences.size())) return nullptr;
    return &manage->allLicences[licenceType];
}

std::string LicenceManager::getLicenceName(int licenceType) {
    const LicenceInfo* info = LicenceInfo::of(licenceType);
    return info ? TransLoaderHalper::ToTrans(info->name) : std::string();
}

std::string LicenceManager::getLicenceLevelDescription(int licenceType, int level) {
    const LicenceInfo* info = LicenceInfo::of(licenceType);
    if (!info || info->levels.empty() || licenceType <= 0) return {};
    // Kinds with one text say the same of every level.
    const std::size_t index = info->levels.size() == 1 ? 0 : static_cast<std::size_t>(std::max(level, 1) - 1);
    if (index >= info->levels.size()) return {};
    return TransLoaderHalper::ToTrans(info->levels[index]);
}

std::string LicenceManager::licenceIconOf(int licenceType) {
    const LicenceInfo* info = LicenceInfo::of(licenceType);
    return info ? info->picture : std::string();
}

glm::vec4 LicenceManager::licenceColourOf(int licenceType) {
    const LicenceInfo* info = LicenceInfo::of(licenceType);
    return glm::vec4(hexColour(info ? info->colour : "2f8f9d"), 1);
}

void LicenceManager::makeAvailable(LicenceTypes target, bool notify) {
    Licence& l = allLicences[static_cast<int>(target)];
    // Rules fire again on later purchases and on loads; leaving here keeps a licence from being
    // announced twice.
    if (l.isUnlocked) return;
    l.isUnlocked = true;
    if (notify && NotificationManager::manage)
        NotificationManager::manage->makeTopNotification("A new Licence is available!",
                                                         getLicenceName(static_cast<int>(target)), nullptr, 5);
}

void LicenceManager::showDeedNotice() {
    if (!NotificationManager::manage) return;
    ASound* sound = SoundManager::Instance ? SoundManager::Instance->sounds.notificationSound.get() : nullptr;
    NotificationManager::manage->makeTopNotification("A new deed is available!", "Talk to Zazavu to apply for deeds.",
                                                     sound, 5);
}

// Expects currentLevel to be raised already. The rules may repeat without harm because
// makeAvailable ignores a licence that is already on offer. Most are tied to the kind just bought;
// those that combine several licences read the others' levels from the array.
void LicenceManager::checkForUnlocksOnLevelUp(Licence* check, bool loadCheck) {
    if (!check) return;
    giveRecipeOnLicenceLevelUp(*check);
    // On a load the rules only restore what the levels imply; no notice is shown for them.
    const bool notify = !loadCheck;
    const auto at = [&](L kind) { return level(*this, kind); };
    const L kind = check->type;
    const int lvl = check->currentLevel;
    if (kind == L::Logging && lvl >= 1) makeAvailable(L::LandScaping, notify);
    if (kind == L::Logging && lvl >= 2) makeAvailable(L::Brewing, notify);
    if (kind == L::LandScaping && lvl >= 2) {
        makeAvailable(L::SignWriting, notify);
        makeAvailable(L::WaterBed, notify);
    }
    if (kind == L::Hunting && lvl == 1) makeAvailable(L::AnimalTrapping, notify);
    if (kind == L::Mining && lvl >= 2) makeAvailable(L::DeepMining, notify);
    if (kind == L::Excavation && lvl >= 1) makeAvailable(L::MetalDetecting, notify);
    if (kind == L::DeepMining && lvl >= 1) {
        // The test must come before the unlock, because it asks about the state the unlock
        // changes. On a load the deed is unlocked without a notice.
        if (!loadCheck && !DeedManager::isMineDeedUnlockedAndUnbought()) {
            DeedManager::unlockMineDeed();
            showDeedNotice();
        }
        DeedManager::unlockMineDeed();
    }
    if (kind == L::Farming && lvl >= 3) makeAvailable(L::Irrigation, notify);
    if (kind == L::Farming && lvl >= 1) makeAvailable(L::AnimalHandling, notify);
    if (kind == L::Logging && lvl >= 1) makeAvailable(L::Bridge, notify);
    if (kind == L::AnimalHandling && lvl >= 2) makeAvailable(L::AnimalProccessing, notify);
    const auto atMax = [&](L k) { return allLicences[static_cast<int>(k)].isMaxLevelAndCompleted(); };
    // Either licence may be the last one completed, so the rule listens to both and requires both
    // at their maximum.
    if ((kind == L::Fishing || kind == L::WaterBed) && atMax(L::Fishing) && atMax(L::WaterBed))
        makeAvailable(L::FishFarming, notify);
    const auto allFourAt = [&](int n) {
        return at(L::Mining) >= n && at(L::Logging) >= n && at(L::Fishing) >= n && at(L::Hunting) >= n;
    };
    // The lowest of the four levels decides: 2, 2, 1 and 3 make ToolBelt available, but Commerce
    // waits until the third reaches 2.
    if (allFourAt(1)) makeAvailable(L::ToolBelt, notify);
    if (allFourAt(2)) makeAvailable(L::Commerce, notify);
    if (at(L::Farming) >= 3 && at(L::Vehicle) >= 2 && at(L::Irrigation) >= 2)
        makeAvailable(L::AgriculturalVehicle, notify);
    if (kind == L::ToolBelt && lvl >= 1) makeAvailable(L::Cargo, notify);
    if ((kind == L::ToolBelt || kind == L::Cargo) && Inventory::instance())
        Inventory::instance()->setSlotsUnlocked(true);
}

void LicenceManager::giveRecipeOnLicenceLevelUp(const Licence& check) {
    GiftedItemWindow* gifts = GiftedItemWindow::gifted;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    // Walks the whole catalogue for recipes that this licence's new level satisfies and queues
    // them in the gift window. Recipes made at the TrapperShop and those already learnt are passed
    // over.
    for (const auto& item : pockets->allItems) {
        if (item.inert || !item.craftable) continue;
        const Recipe& recipe = *item.craftable;
        if (!recipe.checkIfMeetsLicenceRequirement(static_cast<int>(check.type), check.currentLevel)) continue;
        if (recipe.workPlaceConditions == CraftingMenuType::TrapperShop) continue;
        if (CharLevelManager::checkIfUnlocked(item.id)) continue;
        if (gifts) gifts->addRecipeToUnlock(item.id);
    }
    if (gifts) gifts->openWindowAndGiveItems(0.5f, false);
}

void LicenceManager::checkAllLicenceRewardsOnLoad() {
    // Every level is already restored at this point, so rules that combine licences give the same
    // result whatever the order of the kinds.
    for (int kind = 1; kind < static_cast<int>(allLicences.size()); ++kind)
        checkForUnlocksOnLevelUp(&allLicences[kind], true);
}

} // namespace fm
