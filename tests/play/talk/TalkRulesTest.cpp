// The rules under the residents' talk, on the shipped scene: live values and the speaker's mood in a
// line; the job a resident draws and what it will take; the reward of a finished job; what a resident
// says when asked for a chat with nothing of its own to say.
#include "../residents/ResidentStage.h"
#include "engine/ui/Text.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "residents/ConversationManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationGenerator.h"
#include "residents/conversation/DialogueGraph.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCHoldsItems.h"
#include "residents/narration/NarrationReader.h"
#include "save/SaveRecordRegistry.h"
#include "support/FaultWatch.h"
#include "town/market/MarketPlaceManager.h"
#include "townlife/board/BulletinBoard.h"
#include "trade/crafting/WorkTable.h"
#include "ui/fishing/BugAndFishCelebration.h"
#include "ui/options/OptionsMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

// Drives the residents' talk by calling its managers directly and checks the lines, flags and
// numbers they leave behind. Except for the conversation graph, which is built from plain objects,
// the tests start from the shipped scene and host it where they need a player or a live resident.
// They then set the state they depend on, since the managers are reached through static pointers
// such as `ConversationManager::manage` and answer from what was last put in them. Order counts
// for the same reason: `CheckLineForReplacement` leaves its mood in `wantsToShowEmotion` only
// until the next call. Residents go by number, and the saved status list is indexed by that same
// number.
constexpr int kGardener = 0, kGrocer = 1, kCook = 12;

TEST(TalkRules, LinesTakeOutEveryMoodMarkKeepTheirWordsAndLetTheLastMoodWin) {
    FaultWatch faults;
    startMainScene();
    ConversationManager& runner = *ConversationManager::manage;
    const ConversationObject none;
    struct Case {
        const char* line;
        const char* shown;
        int emotion;
    };
    // The cases run in order on one runner, so the third also proves that a mood does not linger:
    // the line before it leaves 16, and a line without marks must bring it back to 0. The fifth
    // shows that a mark which is no mood still matters. "A question?" alone gives 0, yet a
    // question with `<Journal>` in it gives 9.
    const Case cases[] = {
        {"Ho! Ho! Ho! <hoho>Merry days!", "Ho! Ho! Ho! Merry days!", 1},
        {"<haha>Really? <sigh>", "Really? ", 16},
        {"A question?", "A question?", 0}, // no mark at all: the line is left alone
        {"A question? <wave>", "A question? ", 4},
        {"Is it you, <Journal>?", "Is it you, ", 9},
        {"<glee>Hooray!\r", "Hooray!", 8},
    };
    for (const Case& c : cases) {
        const std::string shown = runner.CheckLineForReplacement(c.line, none, -1);
        // Only the start of the result is compared, because the words a token turns into are not
        // fixed here. For the journal line the first 11 characters must be "Is it you, " and
        // whatever follows is left open. A result shorter than `shown` fails, as `substr` then
        // gives back less.
        EXPECT_EQ(shown.substr(0, std::string(c.shown).size()), c.shown) << c.line;
        EXPECT_EQ(shown.find("<hoho>"), std::string::npos) << c.line;
        EXPECT_EQ(runner.wantsToShowEmotion, c.emotion) << c.line;
    }
    // A fixed name a mark stands for reads in the player's language.
    OptionsMenu::options->changeLanguage("de");
    EXPECT_NE(runner.CheckLineForReplacement("<Journal>", none, -1).find("Tagebuch"), std::string::npos);
    // The tokens are read while German is the chosen language. A row asks only that its German
    // word occurs somewhere in the result, so other text around the word does not matter.
    const struct {
        const char* mark;
        const char* german;
    } names[] = {{"<SouthCity>", "Südstadt"},
                 {"<farmAnimalType>", "Tierart"},
                 {"<farmAnimalName>", "Tiername"},
                 {"<RegretfulWish>", "Reuevoller Wunsch"},
                 {"<Shifts>", "Schichten"},
                 {"<Licence>", "Lizenz"},
                 {"<AirShip>", "Luftschiff"},
                 {"<AirShips>", "Luftschiffe"},
                 {"<Nomad>", "Nomade"},
                 {"<Nomads>", "Nomaden"},
                 {"<birthday>", "Geburtstag"},
                 {"<SnagSizzle>", "Würstchengrillen"},
                 {"<SnagSizzles>", "Würstchengrillfeste"},
                 {"<Snag>", "Würstchen"},
                 {"<Snags>", "Würstchen"},
                 {"<Kite>", "Drachen"},
                 {"<PaperLantern>", "Fliegende Laterne"},
                 {"<PaperLanterns>", "Fliegende Laternen"},
                 {"<KiteMakingTable>", "Drachenbautisch"},
                 {"<Aurora>", "Polarlicht"},
                 {"<compBook>", "Wettbewerbsbuch"},
                 // With the north pad switched off, and with no board post to hand in.
                 {"<tele-north>", "Nichts geschah"},
                 {"<BulletinBoardReward>", "Belohnung"}};
    for (const auto& row : names)
        EXPECT_NE(runner.CheckLineForReplacement(row.mark, none, -1).find(row.german), std::string::npos)
            << row.mark << " reads " << runner.CheckLineForReplacement(row.mark, none, -1);
    // A translated line keeps the mood its English line shows: every shipped opening that waves waves in
    // German too, in German words.
    int waves = 0;
    // Goes through the shipped conversations and picks its cases by the authored text, so a
    // conversation added later with an opening that waves is covered without a change here.
    for (const std::string& name : ConversationAssets::names()) {
        const ConversationObject& convo = *ConversationAssets::find(name);
        const std::vector<std::string>& authored = convo.targetOpenings.sequence;
        // The empty check has to come first, because `front()` on an empty sequence is undefined.
        // The mark is looked for in the authored line, so a translation that lost its `<wave>` is
        // still tested and not skipped.
        if (authored.empty() || !authored.front().starts_with("<wave>")) continue;
        const std::string german = convo.GetTargetOpeningSequences().front();
        const std::string shown = runner.CheckLineForReplacement(german, convo, -1);
        // The mood must be checked before the next statement, which runs the authored line through
        // the same runner and overwrites `wantsToShowEmotion`. Both lines get the same
        // replacement, so a difference between them comes from the wording and not from tokens
        // left unfilled on one side.
        EXPECT_EQ(runner.wantsToShowEmotion, 4) << name << " reads " << german;
        EXPECT_NE(shown, runner.CheckLineForReplacement(authored.front(), convo, -1)) << name << " in German";
        ++waves;
    }
    // Without this count the loop would pass even if no opening started with `<wave>`, having
    // checked nothing.
    EXPECT_GE(waves, 3);
    // Puts English back, since other checks in these tests compare English words such as "outfit"
    // and "something to eat".
    OptionsMenu::options->changeLanguage("en");
}

// The piece named is drawn at random, so the test leaves no room for chance: first all five slots
// are empty, then exactly one is filled, and each state has a single right answer.
TEST(TalkRules, AClothingMarkNamesAPieceWornAndAnOutfitWhenNothingIsWorn) {
    FaultWatch faults;
    CharMovement* player = hostByTheDock();
    ASSERT_TRUE(player && player->myEquip);
    EquipItemToChar& looks = *player->myEquip;
    ConversationManager& runner = *ConversationManager::manage;
    const ConversationObject none;
    // -1 marks an empty slot. All five have to be cleared, because anything the player arrived
    // wearing could be drawn in place of the neutral word.
    for (SyncVar<int>* slot : {&looks.shirtId, &looks.pantsId, &looks.shoeId, &looks.faceId, &looks.headId}) *slot = -1;
    // Nothing worn at all: a neutral word, and the line comes back at once.
    EXPECT_NE(runner.CheckLineForReplacement("I like your <randomClothing>!", none, -1).find("outfit"),
              std::string::npos);
    Inventory& pockets = *Inventory::instance();
    looks.shirtId = pockets.idOfKey("stripedShirt");
    // The expected name is taken from the item itself and not written out, so renaming the shirt
    // in the tables does not break the check.
    const std::string shirt = pockets.item(looks.shirtId.get())->getInvItemName();
    EXPECT_NE(runner.CheckLineForReplacement("I like your <randomClothing>!", none, -1).find(shirt), std::string::npos)
        << "the one piece worn is the one named";
}

// Activating the box is what starts a reading. The test therefore switches the box off, sets the
// reader's fields and switches it on again, once for each way of reading.
TEST(TalkRules, ANarrationTypesOutALetterAFrameOrShowsWholeAndAnUnnumberedOneKeepsItsText) {
    FaultWatch faults;
    startMainScene();
    Object& box = *Scene::current().create("NarrationBox");
    // Switched off before the reader is added, so that reading does not start until `textToRead`,
    // `narrationId` and `readOutText` are set.
    box.setActive(false);
    Text& text = *box.add<Text>();
    NarrationReader& reader = *box.add<NarrationReader>();
    reader.textToRead = &text;
    // No number: the box's own words stay, marks and all, and type out over length + 1 frames.
    text.setText("<IslandName>");
    reader.narrationId = -1;
    reader.readOutText = true;
    box.setActive(true);
    EXPECT_EQ(text.text, "<IslandName>");
    EXPECT_EQ(text.maxVisible, 0) << "nothing shows before the first letter";
    // The 40 frames are only a ceiling, so a reader that never finishes ends in a failed check
    // below and not in an endless loop.
    for (int i = 0; i < 40 && !reader.finishedReading(); ++i) frame();
    // "<IslandName>" has 12 characters, and length + 1 makes 13 frames. The mark counts letter by
    // letter because an unnumbered narration does not fill it in.
    EXPECT_EQ(reader.typedFrames(), 13);
    // A numbered narration read without typing shows whole at once, with the island's name filled in.
    box.setActive(false);
    reader.narrationId = 3;
    reader.readOutText = false;
    box.setActive(true);
    EXPECT_TRUE(reader.finishedReading());
    // -1 means no limit on the letters shown, unlike the 0 that a typed reading begins with.
    EXPECT_EQ(text.maxVisible, -1);
    EXPECT_FALSE(text.text.empty());
    EXPECT_EQ(text.text.find("<IslandName>"), std::string::npos) << text.text;
    // Text equal to its own key would mean that the lookup found no words for narration 3.
    EXPECT_NE(text.text, NarrationReader::keyOf(3)) << "the narration has its words";
}

// Works in three steps: what kinds of job are drawn, what a job accepts and how it is worded, and
// what a new day does to jobs left undone or completed. The later steps overwrite the drawn job's
// fields, so their results do not hang on the draw.
TEST(TalkRules, JobsFollowTheResidentsTasteLicencesAndDateAndEndAsTheDayChanges) {
    FaultWatch faults;
    startMainScene();
    WorldManager& world = *WorldManager::instance();
    world.day = 1, world.week = 1, world.month = 1, world.year = 1;
    const Inventory& pockets = *Inventory::instance();
    NPCRequest& cook = *NPCRequest::of(kCook);
    NPCRequest& grocer = *NPCRequest::of(kGrocer);
    std::set<NPCRequest::requestType> kinds;
    // Jobs are drawn at random, so one draw proves little. Over 300 draws the barred kinds must
    // stay away entirely, while the bug and selling jobs must each turn up at least once.
    for (int i = 0; i < 300; ++i) {
        cook.GetNewRequest(kCook, false);
        ASSERT_EQ(cook.myRequestType, NPCRequest::requestType::FoodRequest) << "the cook only ever asks for food";
        grocer.GetNewRequest(kGrocer, false);
        kinds.insert(grocer.myRequestType);
    }
    // No licences and the first month: no fish, logs, planks, bars, furniture or clothing.
    for (auto k : {NPCRequest::requestType::FishRequest, NPCRequest::requestType::WoodRequest,
                   NPCRequest::requestType::PlankRequest, NPCRequest::requestType::OreBarRequest,
                   NPCRequest::requestType::FurnitureRequest, NPCRequest::requestType::ClothingRequest})
        EXPECT_EQ(kinds.count(k), 0u) << int(k);
    EXPECT_TRUE(kinds.count(NPCRequest::requestType::BugRequest));
    EXPECT_TRUE(kinds.count(NPCRequest::requestType::SellItemRequest));

    // What a resident takes: the wanted item whatever it is; never its hated food; its favourite food.
    const NPCDetails& gardener = *NPCDetails::get(kGardener);
    NPCRequest& r = *NPCRequest::of(kGardener);
    // Drawn first so that a job exists. Its kind and item are then replaced by hand, which makes
    // the checks below independent of what came up.
    r.GetNewRequest(kGardener, false);
    r.myRequestType = NPCRequest::requestType::FoodRequest;
    r.specificDesiredItem = pockets.idOfKey(gardener.hatedFood);
    EXPECT_TRUE(r.checkIfNPCAccepts(r.specificDesiredItem)) << "the very item asked for is taken";
    // -1 means no particular item, so any item of the job's kind may do and the resident's own
    // taste decides. With a particular item set, as just before, even the hated food is taken.
    r.specificDesiredItem = -1;
    EXPECT_FALSE(r.checkIfNPCAccepts(pockets.idOfKey(gardener.hatedFood)));
    EXPECT_TRUE(r.checkIfNPCAccepts(pockets.idOfKey(gardener.favouriteFood)));
    EXPECT_FALSE(r.checkIfNPCAccepts(pockets.idOfKey("grilledPerch"))) << "the gardener hates meat";
    // This check looks at the kind of job alone: a pie is food and fits, a log is not and does
    // not.
    EXPECT_TRUE(r.checkIfItemMatchesRequest(pockets.idOfKey("berryPie")));
    EXPECT_FALSE(r.checkIfItemMatchesRequest(pockets.idOfKey("softLog")));
    // `rfind` with position 0 can match only at the very start, so a result of 0 means the text
    // begins with these characters. One item is named with an article, several with their number.
    EXPECT_EQ(NPCRequest::getDesiredItemNameByNumber(pockets.idOfKey("softLog"), 1).rfind("a ", 0), 0u);
    EXPECT_EQ(NPCRequest::getDesiredItemNameByNumber(pockets.idOfKey("softLog"), 3).rfind("3 ", 0), 0u);
    // A job for any item of a kind names the kind in the player's language, as the line around it reads.
    OptionsMenu::options->changeLanguage("de");
    const struct {
        NPCRequest::requestType kind;
        const char* german;
    } kindWords[] = {{NPCRequest::requestType::BugRequest, "irgendein Insekt"},
                     {NPCRequest::requestType::FishRequest, "irgendeinen Fisch"},
                     {NPCRequest::requestType::FoodRequest, "etwas zu essen"},
                     {NPCRequest::requestType::FurnitureRequest, "Möbel"},
                     {NPCRequest::requestType::ClothingRequest, "Kleidung"}};
    for (const auto& row : kindWords) {
        // Only the kind changes from row to row. `specificDesiredItem` is still -1 from above,
        // which is why the kind is named and not an item.
        r.myRequestType = row.kind;
        EXPECT_EQ(r.getDesiredItemName(), row.german);
    }
    // The pinned line reads as a sentence of the language too.
    EXPECT_NE(r.getMissionText(0).find("Bringe "), std::string::npos) << r.getMissionText(0);
    // The space makes the two searches distinct: the German "Bringe " does not contain "Bring ",
    // so this catches a line left in English.
    EXPECT_EQ(r.getMissionText(0).find("Bring "), std::string::npos) << r.getMissionText(0);
    OptionsMenu::options->changeLanguage("en");
    r.myRequestType = NPCRequest::requestType::FoodRequest;
    EXPECT_EQ(r.getDesiredItemName(), "something to eat");

    // Turned down after taking it, it still counts as left undone; turned down and removed, as done.
    NPCStatus& s = *NPCManager::status(kGardener);
    // Sets the friendship and the remembered value to 30 in one go. The new day must then bring it
    // to 28.
    const int level = s.relationshipLevel = 30;
    r.acceptRequest(kGardener);
    r.failRequest(kGardener);
    NPCRequest& other = *NPCRequest::of(kGrocer);
    NPCManager::status(kGrocer)->relationshipLevel = 30;
    other.GetNewRequest(kGrocer, false);
    // The grocer's job is the counterpart: it is completed, so the same new day must leave that
    // friendship at 30.
    other.completeRequest(kGrocer);
    // One call settles both residents. It charges 2 points for the job accepted and then failed,
    // nothing for the completed one, and clears the day's flags that the last check reads.
    NPCManager::manage->resetNPCRequestsForNewDay();
    EXPECT_EQ(s.relationshipLevel, level - 2);
    EXPECT_EQ(NPCManager::status(kGrocer)->relationshipLevel, 30);
    EXPECT_FALSE(r.generatedToday || r.acceptedToday || other.completedToday) << "a new day, new jobs";
}

TEST(TalkRules, ARewardsMoneyDependsOnWhatIsStoredAndGoodFriendsDrawHigher) {
    FaultWatch faults;
    startMainScene();
    struct Case {
        int stored, least, most;
    };
    // The cases sit on both sides of each limit. Below 5000 the reward adds 8000 to 11999, so 4999
    // gives 12999 to 16998. From 5000 to 20000 it adds 3000 to 6999, so 5000 gives 8000 to 11999.
    // Above 20000 nothing is added and 20001 comes back as it was. Each case is drawn 50 times
    // because the amount is random.
    for (const Case c :
         {Case{4999, 12999, 16998}, Case{5000, 8000, 11999}, Case{20000, 23000, 26999}, Case{20001, 20001, 20001}})
        for (int i = 0; i < 50; ++i) {
            const int money = ConversationManager::rewardMoney(c.stored);
            ASSERT_GE(money, c.least) << c.stored;
            ASSERT_LE(money, c.most) << c.stored;
        }
    for (int i = 0; i < 200; ++i) {
        // At a friendship of 100 the draw is shifted up by 10 at both ends: 10 to 36, against the
        // sign's 0 to 26.
        const int best = ConversationManager::findRewardDraw(100, false);
        ASSERT_TRUE(best >= 10 && best <= 36) << best;
        const int sign = ConversationManager::findRewardDraw(100, true);
        ASSERT_TRUE(sign >= 0 && sign <= 26) << "the sign's draw is never tilted: " << sign;
    }
}

// Gossip is about another resident in town, and the gardener lacks a line for one of them. Drawing
// 300 chats makes that gap likely to be met, and even then a conversation must come back and not
// null.
TEST(TalkRules, AChatGoesOnToTheNextKindOfTalkWhenTheGossipLineIsMissing) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    NPCManager& roster = *NPCManager::manage;
    // Two residents in town and a third one the gardener has no line about.
    for (int n : {kGardener, kGrocer, 5}) roster.moveInNPC(n);
    // Checks the premise: if the shipped tables gain a line about resident 5, the gap this test is
    // about is gone and another resident has to be chosen.
    ASSERT_FALSE(ConversationGenerator::ownIndexed(kGardener, "gossip", 5));
    NPCStatus& s = *NPCManager::status(kGardener);
    ConversationManager& runner = *ConversationManager::manage;
    NPCAI* gardener = roster.spawnFreeNPCAtPos(kGardener, WorldManager::instance()->spawnPos);
    ASSERT_TRUE(gardener);
    // `GetRandomConvo` takes no argument, so the runner learns from this field who is speaking.
    runner.lastConversationTarget = gardener;
    std::set<std::string> kinds;
    for (int i = 0; i < 300; ++i) {
        // Both flags are set anew in each round, so that a chat which gossips does not rule gossip
        // out for the rounds after it.
        s.hasBeenTalkedToToday = true;
        s.hasGossipedToday = false;
        const ConversationObject* said = runner.GetRandomConvo();
        ASSERT_TRUE(said) << "a chat always finds something to say";
        const std::string& name = said->name;
        // Keeps the name up to its first underscore: "gardener_gossip_1" gives "gardener". A name
        // without an underscore is kept whole, because `substr` then runs to the end.
        kinds.insert(name.substr(0, name.find('_')));
        if (name.rfind("gardener_gossip_", 0) == 0) {
            EXPECT_NE(name, "gardener_gossip_" + std::to_string(kGardener)) << "never gossip about itself";
        }
    }
    EXPECT_TRUE(kinds.count("gardener")) << "gossip and town talk";
    EXPECT_GT(kinds.size(), 1u) << "and comments when neither comes up";

    // Nothing worn: a clothing comment names a neutral word instead of drawing for ever.
    EXPECT_FALSE(ConversationGenerator::GetRandomClothingName().empty());
}

// Each case gives a made-up conversation one action on its opening and one on its response, ends
// it, and looks at what the runner does next: which talk follows, and which flags were touched.
TEST(TalkRules, AfterATalkTheFirstActionInOrderDecidesAndAChatLetsTheLaterOnesRunToo) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(kGardener);
    ConversationManager& runner = *ConversationManager::manage;
    NPCAI* gardener = roster.spawnFreeNPCAtPos(kGardener, WorldManager::instance()->spawnPos);
    ASSERT_TRUE(gardener);
    NPCStatus& s = *NPCManager::status(kGardener);
    NPCRequest& request = *NPCRequest::of(kGardener);
    using A = CONVERSATION_SPECIAL_ACTION;
    struct Case {
        const char* what;
        A opening, response;
        const char* talkName; // the talk that follows, or empty for a chat of the gardener's own
        bool chatted, requestMade, amountWindow;
    };
    // Named strings and not temporaries, because the cases keep only the `c_str()` pointers and
    // these have to stay valid for the whole loop.
    const std::string atWork = runner.atWorkChatName, fill = runner.playerFillTileObjectName;
    // The third case shows that two actions can both take effect. The chat starts and marks the
    // gardener as talked to, and the job request is still made, so `generatedToday` turns true as
    // well. In the first two cases the response's action leaves no trace.
    for (const Case& c : {
             Case{"a work chat comes before a chat", A::ChatToNPCAtWork, A::GetRandomConvo, atWork.c_str(), false,
                  false, false},
             Case{"filling a tile comes before hanging out", A::OpenFillTileObjectText, A::AskToHangOut, fill.c_str(),
                  false, false, true},
             Case{"a chat, then the request is still looked at", A::GetRandomConvo, A::GetRandomJobRequest, "", true,
                  true, false},
             Case{"a chat alone", A::GetRandomConvo, A::None, "", true, false, false},
         }) {
        // Cleared for each case, so the flags read at the end were set by this case and not by an
        // earlier one.
        s.hasBeenTalkedToToday = false;
        request.generatedToday = false;
        runner.showOptionAmountWindow = false;
        ConversationObject said;
        said.name = "afterTalkCase";
        said.targetOpenings.specialAction = c.opening;
        said.playerOptions = std::vector<std::string>{"Yes"};
        // One response for the one player option. The 0 passed to the runner below picks this
        // pair.
        said.targetResponses.push_back({});
        said.targetResponses.back().specialAction = c.response;
        runner.lastConversationTarget = gardener;
        runner.conversationToReadThrough = &said;
        runner.ExecuteSpecialActionAfterConversationEnded(0);
        // The runner holds a bare pointer to `said`, which dies at the end of this round. Waiting
        // until it points elsewhere shows that the next talk was chosen and that the local is no
        // longer in use.
        ASSERT_TRUE(runFor(120, [&] { return runner.conversationToReadThrough != &said; })) << c.what;
        const std::string now = runner.conversationToReadThrough ? runner.conversationToReadThrough->name : "";
        if (*c.talkName)
            EXPECT_EQ(now, c.talkName) << c.what;
        else
            EXPECT_EQ(now.rfind("gardener_", 0), 0u) << c.what << ": " << now;
        EXPECT_EQ(s.hasBeenTalkedToToday, c.chatted) << c.what;
        EXPECT_EQ(request.generatedToday, c.requestMade) << c.what;
        EXPECT_EQ(runner.showOptionAmountWindow, c.amountWindow) << c.what;
        // Reads the follow-up to its end, so the next case does not begin in the middle of a talk.
        ASSERT_TRUE(readThrough([] { frame(); })) << c.what;
    }
}

// The table is a bare object that is never placed in the world; `use` alone starts the reading.
// Its text is chosen afresh at each use, so the same table gives another conversation once the log
// is in the pockets.
TEST(TalkRules, AWorkTableWithATextIsReadThroughTheSignAndPicksItsTextByWhatThePocketsHold) {
    FaultWatch faults;
    startMainScene();
    ConversationManager& runner = *ConversationManager::manage;
    WorkTable table;
    table.tableText = "SignHasNothingToSay";
    table.itemNeeded = "softLog";
    table.noItemConvo = "BedTooEarly";
    table.hasItemConvo = "SignHasNothingToSay";
    table.use(3, 3);
    ASSERT_TRUE(
        runFor(120, [&] { return runner.conversationToReadThrough && ConversationManager::IsConversationActive(); }));
    EXPECT_EQ(runner.lastConversationTarget.get(), NPCManager::sign.get()) << "the sign character reads it";
    EXPECT_EQ(runner.conversationToReadThrough->name, "BedTooEarly") << "nothing in the pockets";
    ASSERT_TRUE(readThrough([] { frame(); }));
    Inventory::instance()->addItemToInventory(Inventory::instance()->idOfKey("softLog"), 1, false);
    table.use(3, 3);
    EXPECT_TRUE(runFor(120, [&] {
        // The activity check stands first on purpose: the conversation's name is read only once a
        // talk is running.
        return ConversationManager::IsConversationActive() &&
               runner.conversationToReadThrough->name == "SignHasNothingToSay";
    })) << "a log in the pockets: the other text";
    ASSERT_TRUE(readThrough([] { frame(); }));
}

// Writes the "npc" record, wipes the residents in memory and loads the record back. What returns
// can then only have come from the record, and what stays at its default was not saved.
TEST(TalkRules, ANewSessionBringsBackFriendshipButNotTheDaysJobs) {
    FaultWatch faults;
    startMainScene();
    NPCManager::status(kGrocer)->relationshipLevel = 37;
    NPCRequest& job = *NPCRequest::of(kGrocer);
    job.GetNewRequest(kGrocer, false);
    job.acceptRequest(kGrocer);
    const SaveRecordEntry* record = nullptr;
    for (const SaveRecordEntry& e : SaveRecordRegistry::all())
        if (e.key == "npc") record = &e;
    ASSERT_TRUE(record);
    const Json saved = record->write();
    ASSERT_EQ(saved.find("savedStatuses")->items()[kGrocer].find("relationshipLevel")->asInt(), 37);

    // Searches the whole written text, so the field would be found at any depth of the record.
    EXPECT_FALSE(saved.dump().find("specificDesiredItem") != std::string::npos) << "jobs are not saved";
    // A new session starts with fresh residents and loads the player's record over them.
    NPCManager& roster = *NPCManager::manage;
    // Both lists keep their length, since residents and jobs are looked up by number. The job is
    // fetched again as `fresh` below, after the load.
    roster.npcStatus.assign(roster.npcStatus.size(), NPCStatus{});
    roster.NPCRequests.assign(roster.npcStatus.size(), NPCRequest{});
    record->load(saved, "test");
    EXPECT_EQ(NPCManager::status(kGrocer)->relationshipLevel, 37);
    EXPECT_FALSE(NPCManager::status(kGrocer)->acceptedRequest);
    const NPCRequest& fresh = *NPCRequest::of(kGrocer);
    EXPECT_FALSE(fresh.generatedToday || fresh.acceptedToday);
    EXPECT_EQ(fresh.myRequestType, NPCRequest::requestType::None);
    EXPECT_EQ(fresh.specificDesiredItem, -1);
}

// Builds a small graph with a loop and a shared target, then checks the order in which nodes and
// edges are added, since later edges refer to nodes by their index.
TEST(TalkRules, TheConversationGraphGivesEachConversationOneNodeAndNoEdgeBackToOneShown) {
    // A opens on to B and C; B leads back to A and on to C.
    ConversationObject a, b, c;
    a.name = "A", b.name = "B", c.name = "C";
    a.targetResponses.resize(2);
    // Branches are plain addresses of these locals, so all three conversations have to live as
    // long as the graph uses them.
    a.targetResponses[0].branchToConversation = &b;
    a.targetResponses[1].branchToConversation = &c;
    b.targetResponses.resize(2);
    b.targetResponses[0].branchToConversation = &a;
    b.targetResponses[1].branchToConversation = &c;
    DialogueGraph graph;
    graph.SetupGraph(a);
    ASSERT_EQ(graph.nodes.size(), 3u);
    EXPECT_EQ(graph.nodes[0].title, "A");
    EXPECT_EQ(graph.nodes[1].title, "B");
    EXPECT_EQ(graph.nodes[2].title, "C") << "C is reached through B first";
    // Four branches give two edges. B to C and A to B are kept, while B to A and A to C lead to
    // conversations that already have a node and add nothing.
    ASSERT_EQ(graph.edges.size(), 2u);
    EXPECT_EQ(graph.edges[0].from, 1) << "B's own branch is added before B's edge";
    EXPECT_EQ(graph.edges[0].to, 2);
    EXPECT_EQ(graph.edges[1].from, 0);
    EXPECT_EQ(graph.edges[1].to, 1);
    EXPECT_FLOAT_EQ(graph.nodes[1].x, 850);
    EXPECT_FLOAT_EQ(graph.nodes[1].y, -150);
    // Takes no conversation, so it works from what `SetupGraph` was given. Appending to the old
    // nodes would give six.
    graph.RecreateGraph();
    EXPECT_EQ(graph.nodes.size(), 3u) << "rebuilt whole, not added to";
}

TEST(TalkRules, TheHostEmptiesOnlyTheHandsOfAResidentItsSenderTalksTo) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    CharMovement& player = *localPlayer();
    NPCAI* gardener = bringToLife(kGardener, dock());
    ASSERT_TRUE(gardener);
    // The parts that hold items may not be linked yet when the resident comes to life, so both
    // pointers are awaited before they are followed.
    ASSERT_TRUE(runFor(120, [&] { return gardener->doesTask && gardener->doesTask->npcHolds; }));
    NPCHoldsItems& hands = *gardener->doesTask->npcHolds;
    const int balloon = Inventory::instance()->idOfKey("sunnyBalloon");
    hands.changeItemHolding(balloon);
    // Asked by a player it is not talking to, and for the sign or nobody, nothing is handed over.
    for (std::uint32_t id : {0u, 987654u, NPCManager::sign->netId(), gardener->netId()}) player.CmdTakeItemFromNPC(id);
    // Leaves ten frames for a wrongful handover to show; checking at once could miss one that
    // takes effect later.
    wait(10);
    EXPECT_EQ(hands.currentlyHoldingNo.get(), balloon);
    // Set directly, without opening a talk, to show that this field is what the command goes by.
    // The same id was refused a moment ago.
    gardener->talkingTo = player.netId();
    player.CmdTakeItemFromNPC(gardener->netId());
    EXPECT_TRUE(runFor(10, [&] { return hands.currentlyHoldingNo.get() == -1; })) << "its talker takes it";
}

TEST(TalkRules, TokensOfTheMarketTheGuestHouseAndTheAnimalsReadTheirOwners) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    ConversationManager& runner = *ConversationManager::manage;
    ConversationObject convo;
    // With -1 as the last argument, the animal is taken from the conversation's opening, which is
    // why it is set there.
    convo.targetOpenings.talkingAboutAnimal = 9;
    MarketPlaceManager::manage->currentShopId = kGrocer;
    const std::string grocer = NPCDetails::get(kGrocer)->NPCName;
    struct Case {
        const char* line;
        std::string has;
    };
    const Case cases[] = {
        {"<marketPlaceNPCName> is in town", grocer},
        {"Only <upgradeHouseCost>!", "220,000"},
        {"A fine <animalType>", "Peeplet"},
        {"No stall, <buyItemName>", "<buyItemName>"}, // nothing being bought: the token stays
    };
    for (const Case& c : cases) {
        const std::string shown = runner.CheckLineForReplacement(c.line, convo, -1);
        EXPECT_NE(shown.find(c.has), std::string::npos) << c.line << " -> " << shown;
    }
    // With -1 nobody holds the stall. The same line must drop the grocer's name, so the visitor is
    // looked up at each call and not remembered.
    MarketPlaceManager::manage->currentShopId = -1;
    EXPECT_EQ(runner.CheckLineForReplacement("<marketPlaceNPCName> is in town", convo, -1).find(grocer),
              std::string::npos)
        << "nobody visiting names nobody";
}

// The same line is read twice, before and after a board post by this resident is ready, to show
// that the post takes over from the resident's own request of the day.
TEST(TalkRules, ABoardRequestReadyToHandInIsTheRequestTheResidentTalksOf) {
    FaultWatch faults;
    const auto [player, grocer] = residentByTheDock(kGrocer);
    ASSERT_TRUE(player && grocer);
    ConversationManager& runner = *ConversationManager::manage;
    runner.lastConversationTarget = grocer;
    Inventory& pockets = *Inventory::instance();
    const ConversationObject none;
    const std::string line = "Did you bring <requestItem>? Try <requestItemLocation>.";
    // Without one, its own request of the day speaks.
    NPCRequest& own = *NPCRequest::of(kGrocer);
    own.itemFoundInLocation = "the river";
    EXPECT_NE(runner.CheckLineForReplacement(line, none, -1).find("the river"), std::string::npos);
    // With one ready, the board's wanted logs are named, the post is the one handed in, and the place stays.
    BulletinBoard& board = *BulletinBoard::board;
    PostOnBoard post;
    post.postedByNpcId = kGrocer;
    post.daysToComplete = 2;
    post.readyForNPC = true;
    post.requiredItem = pockets.idOfKey("softLog");
    post.requireItemAmount = 3;
    board.attachedPosts.push_back(post);
    const std::string shown = runner.CheckLineForReplacement(line, none, -1);
    EXPECT_NE(shown.find("3 " + pockets.item(post.requiredItem)->getInvItemName()), std::string::npos) << shown;
    // The token stays as written: the own request still has "the river", but it is not consulted
    // while a board post speaks.
    EXPECT_NE(shown.find("<requestItemLocation>"), std::string::npos) << shown;
    // Filling in the line also changes state: it notes which post is being handed in, by its place
    // in the list. The new post was added last, hence size minus one.
    EXPECT_EQ(board.postBeingHandedIn, static_cast<int>(board.attachedPosts.size()) - 1);
}

TEST(TalkRules, LettingGoACatchThatWillNotFitDropsItBesideThePlayer) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    CharMovement& player = *localPlayer();
    ConversationManager& runner = *ConversationManager::manage;
    ConversationObject* wontFit = ConversationAssets::get(BugAndFishCelebration::bugAndFishCel->inventoryFullConvo);
    ASSERT_TRUE(wontFit);
    const int caught = Inventory::instance()->idOfKey("sunnyBalloon");
    // Counts the caught item on the ground, leaving out drops already marked for removal, which
    // can still be found in the scene for a while.
    const auto dropsOf = [caught] {
        int n = 0;
        for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>())
            if (d->myItemId.get() == caught && !d->object().destroyPending()) ++n;
        return n;
    };
    // The conversation itself carries the catch, and the runner reads from it what to drop.
    wontFit->targetOpenings.talkingAboutItem = caught;
    runner.conversationToReadThrough = wontFit;
    runner.ExecuteSpecialActionWithoutDelay(0); // "make room": nothing drops
    wait(10);
    EXPECT_EQ(dropsOf(), 0);
    runner.ExecuteSpecialActionWithoutDelay(1);
    EXPECT_TRUE(runFor(30, [&] { return dropsOf() == 1; })) << "let go, it lands on the ground";
    for (DroppedItem* d : Scene::current().findObjectsOfType<DroppedItem>())
        if (d->myItemId.get() == caught) {
            // A tile is 2 units wide, so 4 units means within two tiles of the player.
            EXPECT_LT(glm::length(d->object().position() - player.object().position()), 4.f) << "beside the player";
        }
    // The conversation was only pointed at and never opened, so no reading ends it; the pointer is
    // cleared by hand.
    runner.conversationToReadThrough = nullptr;
}

} // namespace
} // namespace fm::test
