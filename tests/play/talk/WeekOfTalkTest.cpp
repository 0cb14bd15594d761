// A week on the island talking every morning with the gardener and the grocer by real input: each day a
// greeting with the resident's choices and a chat of its own, never the same chat twice in the week;
// asked again, gossip about the neighbour and talk of the town; friendship rises. A job taken and left
// undone costs friendship overnight; a resident's sale completes in the talk, money for the item; on its
// birthday a resident asks for a gift. The last days are read in German and Japanese, with names in
// colour and no mark left in a line.
#include "TalkStage.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "progression/licences/PermitPointsManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "ui/options/OptionsMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace fm::test {
namespace {

constexpr int kGardener = 0, kGrocer = 1;
constexpr int kChat = 0, kJob = 1, kAccept = 0;

void step() { frame(); }

/// Early evening, when both wander the island instead of keeping shop or staying home.
void evening() {
    RealWorldTimeLight::time->currentHour = 18;
    RealWorldTimeLight::time->currentMinute = 0;
}

/// Brings the resident's live body to the player: the player goes where its agent is and waits.
bool reach(int npcNo) {
    if (liveResident(npcNo)) return true;
    NPCMapAgent* agent = NPCManager::manage->getMapAgentForNPC(npcNo);
    if (!agent) return false;
    putPlayer(*localPlayer(), agent->currentPosition + vec3(0, 1, 0));
    if (runFor(600, [npcNo] { return liveResident(npcNo) && liveResident(npcNo)->agentReady(); })) return true;
    // Off on a visit somewhere no player is: it is met by the dock instead.
    putPlayer(*localPlayer(), dock() + vec3(0, 1, 0));
    return bringToLife(npcNo, dock());
}

TalkRecord talk(int npcNo, std::vector<int> choices) {
    // A resident busy with a task of its own (a seat, a chat with a neighbour) is tried again shortly.
    for (int tries = 0; tries < 5; ++tries) {
        if (!reach(npcNo)) continue;
        // The week is about talk: the resident's own idle wandering and chats are set aside while the
        // player is at its side, so it is not drawn off between two words.
        if (NPCAI* resident = liveResident(npcNo)) setIdleTasksAside(*resident);
        TalkRecord record = talkTo(npcNo, choices, step);
        if (record.started()) return record;
        wait(240);
    }
    ADD_FAILURE() << "resident " << npcNo << " never talked";
    return {};
}

int friendship(int npcNo) { return NPCManager::status(npcNo)->relationshipLevel; }

bool isChatOf(const std::string& name, const std::string& key) { return name.rfind(key + "_chat", 0) == 0; }

TEST(WeekOfTalk, DailyChatsGossipJobsSalesAndABirthdayInThreeLanguages) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    ASSERT_TRUE(bringToLife(kGardener, dock()));
    ASSERT_TRUE(bringToLife(kGrocer, dock() + vec3(3, 0, 0)));
    const std::map<int, std::string> keys = {{kGardener, "gardener"}, {kGrocer, "grocer"}};
    // They have met the player before: the week's talk is everyday talk, not introductions.
    for (const auto& [npc, key] : keys) NPCManager::status(npc)->hasMet = true;
    const int startGardener = friendship(kGardener), startGrocer = friendship(kGrocer);
    std::map<int, std::vector<std::string>> chatsHeard;
    std::map<int, int> gossip, mentions;

    for (int day = 1; day <= 7; ++day) {
        evening();
        if (day == 6) OptionsMenu::options->changeLanguage("de");
        if (day == 7) OptionsMenu::options->changeLanguage("ja");
        for (const auto& [npc, key] : keys) {
            const int before = friendship(npc);
            const TalkRecord daily = talk(npc, {kChat});
            ASSERT_TRUE(daily.finished) << key << " day " << day;
            ASSERT_GE(daily.convos.size(), 2u) << key << " day " << day << ": a greeting, then a chat; read "
                                               << (daily.convos.empty() ? "nothing" : daily.convos.front());
            const std::string& chat = daily.convos[1];
            EXPECT_TRUE(isChatOf(chat, key)) << key << " day " << day << " said " << chat;
            // A chat heard in the last three days is not told again.
            auto& heard = chatsHeard[npc];
            for (std::size_t back = 1; back <= 3 && back <= heard.size(); ++back)
                EXPECT_NE(heard[heard.size() - back], chat) << key << " repeats " << chat << " on day " << day;
            heard.push_back(chat);
            EXPECT_EQ(friendship(npc), before + 1) << key << ": the day's chat is worth a heart's sliver";
            for (const std::string& line : daily.lines) {
                EXPECT_EQ(line.find("<PlayerName>"), std::string::npos) << line;
                for (const char* mark : {"<glee>", "<haha>", "<sigh>", "<thinking>", "<shy>", "<wave>"})
                    EXPECT_EQ(line.find(mark), std::string::npos) << line;
            }
            // Asked again the same day: gossip (once), the town, or a comment; never the daily chat.
            for (int again = 0; again < 3; ++again) {
                const TalkRecord more = talk(npc, {kChat});
                ASSERT_TRUE(more.finished);
                ASSERT_GE(more.convos.size(), 2u)
                    << key << " day " << day << " read only " << (more.convos.empty() ? "nothing" : more.convos.front())
                    << ": " << (more.lines.empty() ? "" : more.lines.back());
                EXPECT_FALSE(isChatOf(more.convos[1], key)) << more.convos[1];
                if (more.read(key + "_gossip_")) ++gossip[npc];
                if (more.read(key + "_townMention_")) ++mentions[npc];
            }
            evening();
        }

        if (day == 2) {
            // The grocer's job of the day, taken and then left undone.
            NPCRequest& job = *NPCRequest::of(kGrocer);
            job.GetNewRequest(kGrocer, false);
            job.myRequestType = NPCRequest::requestType::FoodRequest;
            job.specificDesiredItem = Inventory::instance()->idOfKey("berryPie");
            const TalkRecord asked = talk(kGrocer, {kJob, kAccept});
            EXPECT_TRUE(asked.read("requestSomethingToEatConvo_")) << asked.convos.back();
            EXPECT_TRUE(NPCManager::status(kGrocer)->acceptedRequest);
            const TalkRecord reminded = talk(kGrocer, {kJob});
            EXPECT_TRUE(reminded.read("requestItemAccept_")) << "asked again, it reminds of the job";
        }
        if (day == 3) {
            // The grocer sells something it no longer needs; the player buys it in the talk.
            Inventory& pockets = *Inventory::instance();
            pockets.changeWallet(5000 - pockets.wallet, false);
            NPCRequest& sale = *NPCRequest::of(kGrocer);
            sale.GetNewRequest(kGrocer, false);
            sale.myRequestType = NPCRequest::requestType::SellItemRequest;
            sale.specificDesiredItem = pockets.idOfKey("brambleBerry");
            sale.desiredAmount = 3;
            sale.sellPrice = 120;
            const int before = friendship(kGrocer), points = PermitPointsManager::getCurrentPoints();
            const int held = pockets.getAmountOfItemInAllSlots(sale.specificDesiredItem);
            const TalkRecord bought = talk(kGrocer, {kJob, kAccept});
            ASSERT_TRUE(bought.read("requestSellingItem_")) << (bought.convos.empty() ? "" : bought.convos.back());
            EXPECT_TRUE(runFor(600, [&] { return !GiftedItemWindow::windowOpen() && pockets.wallet == 4880; }))
                << "the price leaves the wallet: " << pockets.wallet;
            EXPECT_EQ(pockets.getAmountOfItemInAllSlots(pockets.idOfKey("brambleBerry")), held + 3);
            EXPECT_GE(friendship(kGrocer), before + 3);
            EXPECT_GE(PermitPointsManager::getCurrentPoints(), points + 50) << "a favour earns permit points";
            EXPECT_TRUE(talk(kGrocer, {kJob}).read("noRequestConversations_")) << "one job a day";
            // The third day of spring is the gardener's birthday: asked for a job, it asks for a gift.
            ASSERT_TRUE(NPCDetails::get(kGardener)->IsTodayMyBirthday());
            EXPECT_TRUE(talk(kGardener, {kJob}).read("myBirthdayConvos_"));
        }
        if (day >= 6) {
            // The greeting reads in the chosen language, its tokens filled in as in English.
            const TalkRecord read = talk(kGrocer, {3});
            ASSERT_FALSE(read.lines.empty());
            const ConversationObject& greeting = *ConversationAssets::find(read.convos.front());
            const std::string english = greeting.targetOpenings.sequence.front();
            const std::string translated = TransLoaderHalper::ToTrans(english);
            EXPECT_NE(translated, english) << "day " << day << " reads " << english << " untranslated";
            if (english.find("<PlayerName>") != std::string::npos) {
                EXPECT_NE(read.lines.front().find(Inventory::instance()->playerName), std::string::npos);
            }
            EXPECT_EQ(read.lines.front().find("<PlayerName>"), std::string::npos);
        }

        const int grocerTonight = friendship(kGrocer);
        const bool leftUndone = day == 2;
        ASSERT_TRUE(nextMorning(step)) << "day " << day;
        if (leftUndone) {
            EXPECT_EQ(friendship(kGrocer), grocerTonight - 2) << "the job left undone costs friendship overnight";
        }
        EXPECT_FALSE(NPCManager::status(kGrocer)->acceptedRequest) << "jobs lapse at the day change";
    }
    OptionsMenu::options->changeLanguage("en");

    // A resident asked again talks of the town one time in five: a week of asks may hold none, so it is
    // asked on until it does, as a curious player would.
    for (const auto& [npc, key] : keys)
        for (int ask = 0; ask < 40 && mentions[npc] == 0; ++ask) {
            evening();
            if (talk(npc, {kChat}).read(key + "_townMention_")) ++mentions[npc];
        }

    for (auto& [npc, heard] : chatsHeard) {
        ASSERT_EQ(heard.size(), 7u);
        EXPECT_GE(std::set<std::string>(heard.begin(), heard.end()).size(), 5u) << "a week of varied chats";
    }
    for (const auto& [npc, key] : keys) {
        EXPECT_GT(gossip[npc], 0) << key << " gossips about its neighbour";
        EXPECT_LE(gossip[npc], 7) << key << " gossips once a day at most";
        EXPECT_GT(mentions[npc], 0) << key << " talks of the town";
    }
    EXPECT_GT(friendship(kGardener), startGardener + 7);
    EXPECT_GT(friendship(kGrocer), startGrocer + 3);
}

} // namespace
} // namespace fm::test
