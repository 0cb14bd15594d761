// The content check of data/progression/quests.json: each quest reads as the game reads it, its giver
// is a resident, every item, tile object and conversation it names exists, its texts are translated,
// and follow-ups lead somewhere real and never come back round to a quest already on the chain.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "input/phone/EnglishTexts.h"
#include "progression/ProgressData.h"
#include "progression/quests/Quest.h"
#include "residents/NPCDetails.h"
#include "residents/conversation/ConversationAssets.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <set>

namespace fm {

namespace {

std::set<std::string> keysIn(const char* folder) {
    std::set<std::string> keys;
    for (const auto& address : Assets::list(folder, ".json"))
        for (const auto& [row, entry] : dataRows(address).rows)
            if (const Json* key = row->find("key"); key && key->isString()) keys.insert(key->asString());
    return keys;
}

void checkQuests(DataReport& report) {
    if (!Assets::exists(Quest::file)) return;
    std::vector<Quest> quests;
    try {
        quests = readProgressRows<Quest>(Quest::file);
    } catch (const Fault& f) {
        report.add(DataError(Quest::file, 0, "", f.what()));
        return;
    }
    const std::set<std::string> items = keysIn("items"), objects = keysIn("objects"), words = englishTexts();
    const auto fault = [&](std::size_t n, const std::string& what) {
        report.add(DataError(Quest::file, 0, fmt::format("quest {}", n), what));
    };
    try {
        ConversationAssets::load();
    } catch (const Fault&) {
        // The conversation check reports a broken conversation file itself.
    }
    std::set<int> followUps;
    for (const Quest& q : quests) followUps.insert(q.acceptQuestOnComplete);
    for (std::size_t n = 0; n < quests.size(); ++n) {
        const Quest& q = quests[n];
        if (q.QuestName.empty()) fault(n, "a quest needs a name");
        for (const std::string* text : {&q.QuestName, &q.QuestDescription})
            if (!text->empty() && !words.contains(*text))
                fault(n, "\"" + *text + "\" has no line in translations/keys.json");
        if (q.offeredByNpc < 0 || q.offeredByNpc >= NPCDetails::count()) fault(n, "the giver is no resident");
        const auto needItems = [&](const std::vector<std::string>& keys) {
            for (const std::string& key : keys)
                if (!items.contains(key)) fault(n, "no item \"" + key + "\"");
        };
        needItems(q.giveItemsOnAccept);
        needItems(q.rewardOnComplete);
        needItems(q.unlockRecipeOnComplete);
        needItems(q.requiredItems);
        for (const std::string* key : {&q.deedUnlockedOnAccept, &q.placeableToPlace, &q.deedToApplyFor})
            if (!key->empty() && !items.contains(*key)) fault(n, "no item \"" + *key + "\"");
        for (const std::string& key : q.requiredBuilding)
            if (!objects.contains(key)) fault(n, "no tile object \"" + key + "\"");
        if (!q.changerItem.empty() && !objects.contains(q.changerItem))
            fault(n, "no tile object \"" + q.changerItem + "\"");
        for (const std::string* name : {&q.questAcceptedConvo, &q.completedConvo})
            if (name->empty() || !ConversationAssets::find(*name)) fault(n, "no conversation \"" + *name + "\"");
        // A quest without an offer is only ever taken on as another's follow-up.
        if (!q.questConvo.empty() && !ConversationAssets::find(q.questConvo))
            fault(n, "no conversation \"" + q.questConvo + "\"");
        if (q.questConvo.empty() && !followUps.contains(static_cast<int>(n)))
            fault(n, "a quest without an offer must be another's follow-up");
        if (q.dateCompleted.empty()) fault(n, "a quest needs its four date entries");
        // Follow the chain of follow-ups from here: every step must be a quest, and none may repeat.
        std::set<int> seen{static_cast<int>(n)};
        for (int next = q.acceptQuestOnComplete; next != -1; next = quests[std::size_t(next)].acceptQuestOnComplete) {
            if (next < 0 || next >= static_cast<int>(quests.size())) {
                fault(n, fmt::format("the follow-up {} is no quest", next));
                break;
            }
            if (!seen.insert(next).second) {
                fault(n, fmt::format("the follow-ups come back round to quest {}", next));
                break;
            }
        }
    }
}

} // namespace

REGISTER_DATA_CHECK("quests", checkQuests)

} // namespace fm
