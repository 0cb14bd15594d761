#pragma once
// QuestManager: the island's main quests and their progress. Each peer has one; only the host
// decides, whenever a resident is talked to, whether that resident plays a quest conversation, and
// only the host saves the flags (record "quests"). A quest has no window of its own: it lives in its
// conversations, the journal's task list and the pin line, and in what it hands over.
#include "engine/scene/Behaviour.h"
#include "progression/quests/Quest.h"

#include <string>
#include <vector>

namespace fm {

class ConversationObject;

class QuestManager : public Behaviour {
public:
    static QuestManager* manage;

    std::vector<Quest> allQuests;
    std::vector<bool> isQuestAccepted, isQuestCompleted;
    int lastQuestTalkingAbout = -1;

    /// The quest conversation resident `NPCNo` plays now, or null for its ordinary talk. Host only.
    const ConversationObject* checkIfThereIsAQuestToGive(int NPCNo);
    void acceptQuestLastTalkedAbout();
    void completeQuestLastTalkedAbout();
    void completeQuest(int questNo);
    /// "3 Name, 2 Other " for the quest talked about, as the conversations read it.
    std::string listRequiredItemsInQuestLastTalkedAbout() const;
    void addAQuest(const Quest&) {}
    void completeAQuest(const Quest&) {}

    // The conversation runner's entry points, safe without a quest book.
    static const ConversationObject* questConversationFor(int npcNo);
    static void acceptFromTalk(bool completeToo);
    static std::string requiredItemsText();

    static bool accepted(int questNo);
    static bool completed(int questNo);
    const Quest* quest(int questNo) const;
    int questCount() const { return static_cast<int>(allQuests.size()); }

    /// Applies saved flags: only the positions both the save and this quest list have.
    void loadFlags(const std::vector<bool>& completedSaved, const std::vector<bool>& acceptedSaved);
    /// Reads the authored quest list anew (the scene does it once at creation).
    void loadQuests();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    /// One step of the walk over a resident's quests: a conversation, "skip", or "stop with none".
    struct Decision {
        bool decided = false;
        const ConversationObject* convo = nullptr;
    };
    Decision decide(int questNo);
    void accept(int questNo) { isQuestAccepted[static_cast<std::size_t>(questNo)] = true; }
    void handOver(const std::vector<int>& ids, const std::vector<int>& amounts) const;
};

} // namespace fm
