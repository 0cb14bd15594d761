// The parts of a conversation that need no window: the keys of its lines, the English fallback of a
// line without a translation, the tokens that put live values and emotions into lines, whether the
// resident is let go after a sequence, the voice's pitch per letter, the typewriter's pace, the files
// the conversations are read from, and the columns of the machine manual.
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationLocalisation.h"
#include "support/FaultWatch.h"
#include "ui/book/BookWindow.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

using Action = CONVERSATION_SPECIAL_ACTION;

// Fills in only the name, target and opening lines; a test that needs options, responses, actions
// or branches sets them on the returned object itself.
ConversationObject asset(std::string name, CONVERSATION_TARGET target, std::vector<std::string> opening) {
    ConversationObject convo;
    convo.name = std::move(name);
    convo.conversationTarget = target;
    convo.targetOpenings.sequence = std::move(opening);
    return convo;
}

// A key is the target's name, a slash, the asset's name, the kind of line and its numbers, padded
// to three digits. A response carries two numbers, the option first and the line within its answer
// second, so (3, 12) ends in 003_012.
TEST(TalkLines, KeysNameTargetAssetKindAndPaddedNumbers) {
    ConversationObject shop = asset("Shop", CONVERSATION_TARGET::JOHN, {});
    ConversationObject meeting = asset("FirstMeeting", CONVERSATION_TARGET::SIGN, {});
    EXPECT_EQ(shop.GetPlayerOptionLocalisationName(7), "JOHN/Shop_Option_007");
    EXPECT_EQ(shop.GetTargetResponseLocalisationName(3, 12), "JOHN/Shop_Response_003_012");
    EXPECT_EQ(shop.GetTargetOpeningLocalisationName(0), "JOHN/Shop_Intro_000");
    EXPECT_EQ(meeting.GetTargetResponseLocalisationName(0, 1), "SIGN/FirstMeeting_Response_000_001");
}

// The English text itself is the key into the loader's table. A missing later line falls back
// alone, but a missing first line turns the whole sequence back to English, even where other lines
// still have a translation.
TEST(TalkLines, AnUntranslatedLineIsReadInEnglishAndTheOthersStayTranslated) {
    ConversationObject convo = asset("Tides", CONVERSATION_TARGET::SIGN, {"Low tide.", "High tide.", "Spring tide."});
    convo.playerOptions = std::vector<std::string>{"Thanks", "<cancel>"};
    convo.targetResponses.resize(2);
    // Called once, before the French loader is in place. The reads further down still come out in
    // French, and notice an erased entry, so the language is looked up at each read and not fixed
    // here.
    convo.Translate();
    EXPECT_EQ(convo.GetTargetOpeningSequences(), convo.targetOpenings.sequence) << "English reads as written";

    TransLoader french;
    french.languageKey = "fr";
    french.translations.emplace();
    (*french.translations)["Low tide."] = "Marée basse.";
    (*french.translations)["High tide."] = "Marée haute.";
    (*french.translations)["Thanks"] = "Merci";
    // The loader is a local behind a global pointer, so the old pointer must be back before the
    // test ends. The results are kept in variables and compared only after that.
    TransLoader* before = TransLoader::Instance;
    TransLoader::Instance = &french;
    const std::vector<std::string> lines = convo.GetTargetOpeningSequences();
    const std::string option = convo.GetPlayerOptionTranslated(0);
    (*french.translations).erase("Low tide.");
    // "High tide." is still in the table here; only the first line's entry is gone.
    const std::vector<std::string> withoutFirst = convo.GetTargetOpeningSequences();
    TransLoader::Instance = before;

    EXPECT_EQ(lines, (std::vector<std::string>{"Marée basse.", "Marée haute.", "Spring tide."}));
    EXPECT_EQ(option, "Merci");
    EXPECT_EQ(withoutFirst, convo.targetOpenings.sequence) << "without its first line the sequence is English";
    // A placeholder option such as <cancel> still has a numbered key, but looking that key up
    // finds no text.
    EXPECT_EQ(convo.GetPlayerOptionLocalisationName(1), "SIGN/Tides_Option_001");
    EXPECT_FALSE(ConversationLocalisation::text("SIGN/Tides_Option_001")) << "placeholders are not table terms";
}

// Gives each test an emptied scene with one conversation runner in it. The scene owns the runner,
// so the raw pointer is good only until TearDown clears the scene.
class TalkRunner : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        runner = Scene::current().create("Conversation")->add<ConversationManager>();
    }
    void TearDown() override { Scene::current().clear(); }
    std::string replaced(const std::string& line) { return runner->CheckLineForReplacement(line, convo, -1); }
    ConversationManager* runner = nullptr;
    ConversationObject convo = asset("Lines", CONVERSATION_TARGET::SIGN, {""});
    // As a member it is built before SetUp and destroyed after TearDown, so it spans both as well
    // as the test's body.
    test::FaultWatch faults;
};

// Tokens are handled only in a line that holds a "<". That is why a plain question shows emotion 0
// while the one with bold tags shows 9, and why a carriage return stays in one row and is dropped
// in another.
TEST_F(TalkRunner, EmotionTokensAreTakenOutAndTheLastHandledWins) {
    struct Case {
        const char* line;
        const char* shown;
        int emotion;
    };
    const Case cases[] = {
        {"Is it raining?", "Is it raining?", 0},              // no "<": untouched, no emotion
        {"<haha>Is it raining?<sigh>", "Is it raining?", 16}, // the sigh is handled after the question
        {"<wave>Morning!", "Morning!", 4},
        {"Really? <shocked>", "Really? ", 6},                    // an emotion before the question wins over it
        {"Ho! Ho! Ho!<hoho> Cheers.", "Ho! Ho! Ho! Cheers.", 1}, // the mark goes, the laugh stays
        {"A <b>bold</b> claim?", "A <b>bold</b> claim?", 9},     // other tags pass through; the question shows
        {"Line one\r", "Line one\r", 0},                         // no "<": even the carriage return stays
        {"<yes>\rLine two", "Line two", 10},
    };
    // The rows share one runner, so their order matters: the row expecting 0 straight after the
    // one that leaves 9 shows that a line without tokens also resets the emotion.
    for (const Case& c : cases) {
        // This call also sets the emotion that the next check reads, so the two must stay in this
        // order.
        EXPECT_EQ(replaced(c.line), c.shown) << c.line;
        EXPECT_EQ(runner->wantsToShowEmotion, c.emotion) << c.line;
    }
}

TEST_F(TalkRunner, TeleportTokensNeedTheirTowerAndFixedWordsKeepTheirColours) {
    // A known starting value, so that the check below can tell an untouched direction from a
    // chosen one.
    runner->teledir = "null";
    // The token replaces the line's text with a refusal, since no tower has been switched on in
    // this scene.
    EXPECT_EQ(replaced("<tele-north>"), "...Nothing happened...");
    EXPECT_EQ(runner->teledir, "null") << "a tower that is off chooses no direction";
    EXPECT_EQ(replaced("Fly to <SouthCity> by <AirShip>"), "Fly to South City by Airship");
    EXPECT_EQ(replaced("<unknownToken> stays"), "<unknownToken> stays");
    EXPECT_EQ(replaced("<itemName> stays"), "<itemName> stays") << "no item talked about";
}

// Option 0 opens a window and option 1 branches, so both hold the resident; option 2 has neither
// and lets them go.
TEST_F(TalkRunner, TheResidentIsLetGoUnlessAWindowOrABranchFollows) {
    ConversationObject target = asset("Next", CONVERSATION_TARGET::SIGN, {"Next."});
    ConversationObject talk = asset("Talk", CONVERSATION_TARGET::SIGN, {"Hello."});
    talk.playerOptions = std::vector<std::string>{"Licences", "More", "Bye"};
    talk.targetResponses.resize(3);
    talk.targetResponses[0].specialAction = Action::OpenLicenceWindow;
    talk.targetResponses[1].branchToConversation = &target;
    runner->conversationToReadThrough = &talk;
    const bool expected[] = {false, false, true};
    for (int option = 0; option < 3; ++option) {
        runner->selectedOption = option;
        EXPECT_EQ(runner->GetWillExitConversationAfterThisSegment(), expected[option]) << "option " << option;
    }
    // The selected option is still 2, which let the resident go a moment ago, so the opening's
    // action alone changes the answer.
    talk.targetOpenings.specialAction = Action::OpenGiveMenu;
    EXPECT_FALSE(runner->GetWillExitConversationAfterThisSegment()) << "an opening's window holds every answer";
    EXPECT_TRUE(talk.HasSpecialActionAddedToAnyPointOfConversation(Action::OpenGiveMenu, 9))
        << "an option beyond the responses looks at the opening only";
    // The licence action sits on response 0, which index 9 does not reach.
    EXPECT_FALSE(talk.HasSpecialActionAddedToAnyPointOfConversation(Action::OpenLicenceWindow, 9));
}

// Case makes no difference, and each letter adds 0.0038 to the one before: z is 25 steps from a,
// and 25 * 0.0038 = 0.095. Digits, punctuation and accented letters share one value just above z.
TEST(TalkLines, VoicePitchRisesThroughTheAlphabet) {
    const std::pair<char32_t, float> cases[] = {
        {U'a', 0.f},    {U'A', 0.f},     {U'b', 0.0038f}, {U'z', 0.095f},
        {U'Z', 0.095f}, {U'!', 0.1003f}, {U'7', 0.1003f}, {U'é', 0.1003f},
    };
    for (auto [letter, offset] : cases)
        EXPECT_NEAR(ConversationManager::getLetterPitchDif(letter), offset, 1e-5f) << static_cast<int>(letter);
}

TEST(TalkLines, ConversationFilesAreReadWithTheirErrorsNamed) {
    const auto read = [](const char* text) {
        ConversationAssets::readFile(Json::parse(text, "conversations/test.json"), "conversations/test.json");
    };
    // In order: an unknown action, an unknown target, one option with no response to match, a
    // branch on an opening, a conversation without a name, and a file without a conversations
    // list.
    const char* broken[] = {
        R"({"conversations": [{"name": "A", "opening": {"lines": ["Hi"], "action": "Dance"}}]})",
        R"({"conversations": [{"name": "B", "target": "NOBODY"}]})",
        R"({"conversations": [{"name": "C", "options": ["Yes"], "responses": []}]})",
        R"({"conversations": [{"name": "D", "opening": {"lines": ["Hi"], "branch": "A"}}]})",
        R"({"conversations": [{"opening": {"lines": ["Nameless"]}}]})",
        R"({"talks": []})",
    };
    for (const char* text : broken) EXPECT_THROW(read(text), DataError) << text;
    // The error must name both the file and the conversation, so that whoever edits the data can
    // find the entry.
    try {
        read(R"({"conversations": [{"name": "E", "opening": {"lines": ["Hi"], "action": "Dance"}}]})");
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("conversations/test.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("E"), std::string::npos) << e.what();
    }
    read(R"({"conversations": [{"name": "TestAsk", "target": "SIGN", "opening": {"lines": ["Well?"]},
            "options": ["Again", "Stop"], "responses": [{"lines": [], "branch": "TestAsk"}, {"lines": ["Bye."]}]}],
            "terms": {"ToolTips/TestTerm": "A term"}})");
    // Reading leaves branches as names; this later pass turns them into pointers, which is how
    // TestAsk can branch to itself.
    ConversationAssets::resolveBranches();
    const ConversationObject* ask = ConversationAssets::find("TestAsk");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->targetResponses[0].branchToConversation, ask);
    EXPECT_TRUE(ask->IsConversationGoingToBranchOut(0));
    EXPECT_FALSE(ask->IsConversationGoingToBranchOut(1));
    EXPECT_EQ(ConversationLocalisation::localised("ToolTips/TestTerm"), "A term");
    // An unknown term comes back as its own key, so a missing entry shows up on screen as the key
    // and not as a blank.
    EXPECT_EQ(ConversationLocalisation::localised("ToolTips/NoSuchTerm"), "ToolTips/NoSuchTerm");
}

TEST(TalkLines, TheBedAsksInFrenchFromTheShippedTables) {
    ASSERT_TRUE(Assets::found());
    ConversationAssets::load();
    const ConversationObject* bed = ConversationAssets::find("BedAsksToSleep");
    ASSERT_TRUE(bed);
    TransLoader french;
    // The key picks the language that the next call loads, so it has to be set first.
    french.languageKey = "fr";
    french.LoadOtherTrans();
    TransLoader* before = TransLoader::Instance;
    TransLoader::Instance = &french;
    const std::vector<std::string> opening = bed->GetTargetOpeningSequences();
    const std::string option = bed->GetPlayerOptionTranslated(2);
    // Labels go through the current loader as well, so this too is read before the old one is
    // restored.
    const std::string label = ConversationLocalisation::localised("ToolTips/CancelConvo_2");
    TransLoader::Instance = before;
    EXPECT_EQ(opening, (std::vector<std::string>{"L'oreiller a l'air tout doux. Aller se coucher ?"}));
    EXPECT_EQ(option, "Pas encore");
    EXPECT_EQ(label, "Laisse tomber");
}

// Up to eight items get a column each, and 16 still fit in two rows of eight. The 17th widens the
// grid to twelve columns, where it stays: 40 items take four rows.
TEST(TalkLines, TheManualsGridWidensWithItsList) {
    const std::pair<int, int> cases[] = {{1, 1}, {7, 7}, {8, 8}, {16, 8}, {17, 12}, {40, 12}};
    for (auto [items, columns] : cases) EXPECT_EQ(BookWindow::columnsFor(items), columns) << items << " items";
}

} // namespace
} // namespace fm
