#pragma once
// QuestTracker: the local player's list of quests and the tracked quest pinned to the screen.
namespace fm {

class QuestTracker {
public:
    static bool trackerOpen();
    static void openQuestWindow();
    static void closeQuestWindow();
};

} // namespace fm
