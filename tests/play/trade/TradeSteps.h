#pragma once
// Small steps the trade scenarios share: what the pockets hold, the day's "Buy a new tool" task, the
// pinned quest line, the guide kept by the dock for its talks, and clicking through a keeper's lines
// up to a choice or the end.
#include "../residents/ResidentStage.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "items/catalogue/Inventory.h"
#include "progression/quests/QuestTracker.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/conversation/ConversationObject.h"

#include <functional>
#include <string>

namespace fm::test {

/// How many of the item with this key the pockets hold.
inline int held(const char* key) {
    const Inventory& pockets = *Inventory::instance();
    return pockets.getAmountOfItemInAllSlots(pockets.idOfKey(key));
}

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// The line the pinned quest or task shows on screen.
inline const std::string& pinLine() { return QuestTracker::track->pinnedText(); }

/// Today's "Buy a new tool" task, or null when today's tasks do not ask for it.
inline const Task* toolTask() {
    const DailyTaskGenerator* tasks = DailyTaskGenerator::generate;
    if (!tasks || !tasks->currentTasks) return nullptr;
    for (const Task& t : *tasks->currentTasks)
        if (t.taskTypeId == DailyTaskGenerator::BuyATool) return &t;
    return nullptr;
}

/// The resident stays where it was brought to life for these talks, rather than going about its day.
inline void keepInPlace(NPCAI& resident) {
    setIdleTasksAside(resident);
    resident.stopRoutines("NpcTask");
    if (NavAgent* agent = resident.myAgent.get()) agent->setDestination(agent->object().position());
}

/// The conversation being read on this peer, by name, or empty.
inline std::string runningTalk() {
    const ConversationObject* convo = ConversationManager::manage->conversationToReadThrough;
    return convo ? convo->name : std::string();
}

/// Whether the running conversation shows its choices.
inline bool choosing() {
    const ConversationManager& talk = *ConversationManager::manage;
    return talk.inOptionScreen && !talk.optionButtons.empty();
}

/// Clicks through lines, never while a choice is shown, until `done` holds.
inline bool clickLinesUntil(const std::function<void()>& step, const std::function<bool()>& done,
                            int maxFrames = 2400) {
    for (int f = 0; f < maxFrames && !done(); ++f) {
        Input::simulate("<Mouse>/leftButton", !choosing() && f % 20 < 2 ? 1 : 0);
        step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    return done();
}

} // namespace fm::test
