/*
 * Copies the permit points, licences and milestones into one record and puts them back on load.
 * Saving takes plain copies from the managers; loading overwrites their state, then runs the
 * licence rules over it. Both directions skip a manager that does not exist.
 */
#include "progression/licences/LicenceAndPermitPointSave.h"

#include "items/catalogue/Inventory.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "save/SaveRecordRegistry.h"

namespace fm {

void LicenceAndPermitPointSave::saveLicencesAndPoints() {
    permitPoints = PermitPointsManager::getCurrentPoints();
    if (LicenceManager::manage) licenceSave = LicenceManager::manage->allLicences;
    if (MilestoneManager::manage) milestoneSave = MilestoneManager::manage->milestones;
}

void LicenceAndPermitPointSave::loadLicencesAndPoints() const {
    PermitPointsManager::loadFromSave(permitPoints);
    if (LicenceManager* licences = LicenceManager::manage) {
        auto& all = licences->allLicences;
        // A record from a build with fewer kinds fills what it has; the rest stay fresh. A slot whose
        // licence lost its kind becomes a fresh licence of the slot's kind.
        for (std::size_t i = 1; i < licenceSave.size() && i < all.size(); ++i) {
            // Slots are overwritten in place, so pointers into the licence array stay valid across
            // a load.
            all[i] = licenceSave[i];
            if (all[i].type != static_cast<LicenceTypes>(i)) all[i] = Licence(static_cast<LicenceTypes>(i));
            all[i].currentLevel = std::max(all[i].currentLevel, 0);
        }
        // The table must come before the rules: it sets the maximum levels they compare against
        // and clears the FishFarming flag, which they then grant again if it is earned.
        licences->setLicenceLevelsAndPrice();
        licences->checkAllLicenceRewardsOnLoad();
        if (Inventory* pockets = Inventory::instance()) pockets->setSlotsUnlocked(false);
    }
    if (milestoneSave && MilestoneManager::manage) MilestoneManager::manage->restore(*milestoneSave);
    // Recipes and journal rows are read from the licence levels, so both steps wait until those
    // are restored.
    if (LicenceManager::manage) LicenceManager::manage->unlockRecipesAlreadyLearntFromAllLicences();
    if (LicenceManager::manage) LicenceManager::manage->refreshCharacterJournalTab();
}

void LicenceAndPermitPointSave::registerRecord() {
    SaveRecordRegistry::add<LicenceAndPermitPointSave>(
        "licences", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](LicenceAndPermitPointSave& record) { record.saveLicencesAndPoints(); },
        [](const LicenceAndPermitPointSave& record) { record.loadLicencesAndPoints(); });
}

} // namespace fm
