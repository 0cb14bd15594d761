#include "player/skills/CharLevelManager.h"

#include "engine/scene/Registry.h"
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

void CharLevelManager::onStart() { wireUnlockButtons(); }

void CharLevelManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

} // namespace fm
