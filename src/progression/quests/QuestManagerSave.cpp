// The quest flags are world state: the host saves them under "quests" and applies them when it loads
// the world. A joining peer keeps its own fresh flags; it never offers quests.
#include "progression/quests/QuestManager.h"

#include "save/SaveRecordRegistry.h"

#include <cstdint>

namespace fm {

namespace {

struct QuestSave {
    std::vector<bool> completed, accepted, hasBeencrafted;
    std::vector<std::int32_t> dailyTasks;
    FIELDS(completed, accepted, hasBeencrafted, dailyTasks)
};

} // namespace

void registerQuestSave() {
    static const bool once = [] {
        SaveRecordRegistry::add<QuestSave>(
            "quests", SaveFile::Player, SaveScope::Host, LoadMoment::HostStarted,
            [](QuestSave& record) {
                if (!QuestManager::manage) return;
                record.completed = QuestManager::manage->isQuestCompleted;
                record.accepted = QuestManager::manage->isQuestAccepted;
            },
            [](const QuestSave& record) {
                if (QuestManager::manage) QuestManager::manage->loadFlags(record.completed, record.accepted);
            });
        return true;
    }();
    (void)once;
}

} // namespace fm
