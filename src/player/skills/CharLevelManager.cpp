/*
 * Connects the static skill data to the scene and the day cycle. Creation publishes the manager,
 * clears the skills and tally, registers the levels record for saving and hides the windows; start
 * hooks the end-of-day window into the night, and destruction withdraws the pointer.
 */
#include "player/skills/CharLevelManager.h"

#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveRecordRegistry.h"
#include "save/SaveRecords.h"

namespace fm {

REGISTER_BEHAVIOUR(CharLevelManager)

CharLevelManager* CharLevelManager::manage = nullptr;

void CharLevelManager::onCreate() {
    manage = this;
    resetSkills();
    SaveRecordRegistry::add<LevelSave>(
        "levels", SaveFile::Player, SaveScope::EveryPeer, LoadMoment::ClientStarted,
        [](LevelSave& record) { saveLevels(record); }, [](const LevelSave& record) { loadLevels(record); });
    if (levelUpwindow) levelUpwindow->setActive(false);
    if (unlockWindow) unlockWindow->setActive(false);
    if (confirmWindow) confirmWindow->setActive(false);
}

void CharLevelManager::onStart() {
    wireUnlockButtons();
    // The day change opens the window beside its own night steps, and holds its save until it closes.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        sharer->beforeNight.subscribe(this, [] { startLevelUpWindow(); });
        sharer->dayChangeHolds.push_back([] { return levelUpWindowOpen(); });
    }
}

void CharLevelManager::onDestroy() {
    // Another manager may have published itself since, and its pointer must survive this one's
    // end.
    if (manage == this) manage = nullptr;
}

} // namespace fm
