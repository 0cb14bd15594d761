// The conversation window played with real input: the bed's question answered with the arrow keys,
// with the pointer and with cancel; the forecast page it opens and closes; the typewriter hurrying
// while the advance key is held; and a speaker with nothing to say letting the player go again.
// Each leaves a screenshot under build/shots/.
#include "TalkStage.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "support/FaultWatch.h"
#include "ui/book/BookWindow.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fm {
namespace {

bool windowShown(const ConversationManager& runner) {
    return runner.conversationWindow && runner.conversationWindow->activeInHierarchy();
}

TEST(TalkWindow, BedQuestionAnsweredByKeysPointerAndCancel) {
    test::FaultWatch faults;
    test::TalkStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    ConversationManager& runner = stage.runner();
    const ConversationObject* bed = ConversationAssets::get("BedAsksToSleep");
    ASSERT_TRUE(bed);

    // The opening's only line is followed by the options without a click; the sign has no name box.
    stage.signSays(bed);
    EXPECT_TRUE(ConversationManager::IsConversationActive());
    EXPECT_FALSE(Inventory::instance()->CanMoveCharacter()) << "a conversation holds the player";
    ASSERT_TRUE(stage.waitForOptions());
    EXPECT_TRUE(windowShown(runner));
    EXPECT_EQ(stage.shownLine(), "The pillow looks very soft. Turn in for the night?");
    EXPECT_FALSE(runner.nameBox->enabled()) << "signs speak without a name";
    EXPECT_EQ(runner.backBox->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    ASSERT_EQ(runner.optionButtons.size(), 3u);
    EXPECT_EQ(stage.optionText(0), "Sleep until morning");
    EXPECT_EQ(stage.optionText(1), "Check tomorrow's weather");
    EXPECT_EQ(stage.optionText(2), "Not yet");
    game.step(20);
    game.screenshot("talk_bed_options");

    // Down walks the options and stops at the last; up walks back; Enter chooses.
    for (const char* key : {"downArrow", "downArrow", "downArrow"}) {
        game.press(key);
        game.step(12);
    }
    EXPECT_EQ(runner.selectedOption, 2) << "down on the last option keeps it";
    game.press("upArrow");
    game.step(12);
    EXPECT_EQ(runner.selectedOption, 1);
    game.press("enter");
    ASSERT_TRUE(stage.waitForEnd());
    ASSERT_TRUE(BookWindow::book);
    EXPECT_TRUE(BookWindow::book->weatherForecastOpen) << "the forecast answer opens the forecast page";
    EXPECT_FALSE(windowShown(runner));
    EXPECT_FALSE(Inventory::instance()->CanMoveCharacter()) << "the forecast page holds the player";
    // Tomorrow's three patterns, in words under the pictures.
    const std::string forecast = BookWindow::book->forecastText->text;
    EXPECT_EQ(forecast, BookWindow::forecastLines());
    std::size_t slots = 1;
    for (std::size_t at = forecast.find("\u00b7"); at != std::string::npos; at = forecast.find("\u00b7", at + 1))
        ++slots;
    EXPECT_EQ(slots, 3u) << forecast;
    game.step(20);
    game.screenshot("talk_book_forecast");
    ASSERT_TRUE(game.tap("ForecastClose"));
    game.step(5);
    EXPECT_FALSE(BookWindow::book->weatherForecastOpen);
    EXPECT_FALSE(BookWindow::book->bookWindow->activeSelf());

    // The pointer: resting on an option chooses it as the one lit, a click takes it.
    game.step(20);
    stage.signSays(bed);
    ASSERT_TRUE(stage.waitForOptions());
    game.step(5);
    stage.pointAt(stage.optionCentre(2));
    game.step(2);
    EXPECT_EQ(runner.selectedOption, 2);
    stage.clickAt(stage.optionCentre(2));
    ASSERT_TRUE(stage.waitForEnd());
    game.step(5);
    EXPECT_FALSE(windowShown(runner));
    EXPECT_FALSE(BookWindow::book->weatherForecastOpen);
    EXPECT_TRUE(game.waitFor([] { return Inventory::instance()->CanMoveCharacter(); }, 60))
        << "the player walks again once the window has closed";

    // Cancel takes the last option, "Not yet", a few frames later.
    stage.signSays(bed);
    ASSERT_TRUE(stage.waitForOptions());
    game.press("escape");
    ASSERT_TRUE(stage.waitForEnd(60));
    EXPECT_EQ(runner.selectedOption, 2);

    // Escape closes the forecast page as its close control does.
    BookWindow::book->OpenWeatherForecast();
    game.step(5);
    game.press("escape");
    game.step(3);
    EXPECT_FALSE(BookWindow::book->weatherForecastOpen);

    // The first answer's line waits for a click before the conversation ends.
    stage.signSays(bed);
    ASSERT_TRUE(stage.waitForOptions());
    game.press("enter");
    ASSERT_TRUE(stage.waitForLineEnd());
    EXPECT_EQ(stage.shownLine(), "Sweet dreams, Wren.");
    game.step(30);
    EXPECT_TRUE(ConversationManager::IsConversationActive()) << "the line waits for the player";
    game.screenshot("talk_bed_goodnight");
    game.press("enter");
    EXPECT_TRUE(stage.waitForEnd(120));
}

/// A sign conversation of two equally long lines and no options, made for the test.
ConversationObject twoLongLines() {
    ConversationObject convo;
    convo.name = "TwoLongLines";
    convo.conversationTarget = CONVERSATION_TARGET::SIGN;
    const std::string line = "The tide comes in, the tide goes out, and the crabs complain about both of them.";
    convo.targetOpenings.sequence = {line, line};
    return convo;
}

TEST(TalkWindow, TypewriterHurriesWhileTheKeyIsHeld) {
    test::FaultWatch faults;
    test::TalkStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    ConversationManager& runner = stage.runner();
    const ConversationObject convo = twoLongLines();

    stage.signSays(&convo);
    ASSERT_TRUE(game.waitFor([&] { return !stage.shownLine().empty(); }, 120));
    const std::uint64_t firstStart = game.frames();
    ASSERT_TRUE(stage.waitForLineEnd());
    const std::uint64_t calmFrames = game.frames() - firstStart;
    game.screenshot("talk_typewriter_line");

    // Holding Enter advances to the second line and, after half a second, hurries it along.
    game.hold("<Keyboard>/enter", true);
    ASSERT_TRUE(game.waitFor([&] { return !stage.waitForLineEnd(1); }, 30));
    const std::uint64_t secondStart = game.frames();
    ASSERT_TRUE(game.waitFor([&] { return runner.speedUpConversation; }, 60));
    game.screenshot("talk_typewriter_hurried");
    ASSERT_TRUE(stage.waitForLineEnd());
    const std::uint64_t hurriedFrames = game.frames() - secondStart;
    EXPECT_LT(hurriedFrames * 3, calmFrames * 2) << "calm " << calmFrames << " frames, hurried " << hurriedFrames;
    std::printf("typewriter: a line of %d letters in %llu frames calm, %llu hurried\n",
                static_cast<int>(convo.targetOpenings.sequence[0].size()), static_cast<unsigned long long>(calmFrames),
                static_cast<unsigned long long>(hurriedFrames));
    game.hold("<Keyboard>/enter", false);
    game.step(2);
    EXPECT_FALSE(runner.speedUpConversation) << "letting go stops hurrying at once";
    game.press("enter");
    EXPECT_TRUE(stage.waitForEnd(120));
}

TEST(TalkWindow, NothingToSayLetsThePlayerGo) {
    test::FaultWatch faults;
    test::TalkStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    ConversationManager& runner = stage.runner();

    // The sign finds no words: the reading ends as any other, the window closes, and talk works again.
    runner.signMissingTextName = "NoSuchWords";
    runner.TalkToNPC(NPCManager::sign.get(), nullptr, false, false);
    EXPECT_TRUE(ConversationManager::IsConversationActive());
    ASSERT_TRUE(stage.waitForEnd(120));
    game.step(2);
    EXPECT_FALSE(windowShown(runner));

    // A second start while one runs changes nothing, even a forced one.
    const ConversationObject* early = ConversationAssets::get("BedTooEarly");
    ASSERT_TRUE(early);
    stage.signSays(early);
    ASSERT_TRUE(stage.waitForLineEnd());
    stage.signSays(ConversationAssets::get("BedAsksToSleep"));
    game.step(10);
    EXPECT_EQ(runner.conversationToReadThrough, early);
    game.press("enter");
    EXPECT_TRUE(stage.waitForEnd(120));
}

} // namespace
} // namespace fm

namespace fm {
namespace {

TEST(TalkBook, TheManualNamesTheMachineInFrontAndHidesElsewhere) {
    test::FaultWatch faults;
    test::TalkStage stage;
    ASSERT_TRUE(stage.ready());
    test::Game& game = stage.game();
    BookWindow& book = *BookWindow::book;
    CharInteract* interact = CharInteract::local();
    ASSERT_TRUE(interact);
    WorldManager& world = *WorldManager::instance();
    const ivec2 tile = interact->selectedTile;
    ASSERT_TRUE(world.onTileMap.inBounds(tile.x, tile.y));

    // Facing nothing, the open manual keeps its window hidden.
    world.onTileMap(tile.x, tile.y) = -1;
    book.openBook();
    game.step(3);
    EXPECT_FALSE(book.bookWindow->activeSelf());

    // A furnace in front: named by the item that places it, with a slot for each thing it smelts.
    constexpr int stoneFurnace = 86;
    world.onTileMap(interact->selectedTile.x, interact->selectedTile.y) = stoneFurnace;
    game.step(3);
    EXPECT_TRUE(book.bookWindow->activeSelf());
    EXPECT_EQ(book.showingTileObjectId, stoneFurnace);
    EXPECT_EQ(book.objectTitle->text, "Stone Furnace");
    EXPECT_FALSE(book.nothingFound->activeSelf());
    int shown = 0;
    for (auto& slot : book.slots) shown += slot && slot->object().activeSelf() ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_EQ(book.myGrid->columns, BookWindow::columnsFor(shown));
    game.step(10);
    game.screenshot("talk_book_manual");
    book.closeBook();
    game.step(2);
    EXPECT_FALSE(book.bookWindow->activeSelf());

    // The plant page shows its text alone.
    book.openPlantBook("Carrots like their feet wet and their heads in the sun.");
    game.step(2);
    EXPECT_TRUE(book.plantBook->activeSelf());
    EXPECT_FALSE(book.machineBook->activeSelf());
    EXPECT_FALSE(book.weatherForcast->activeSelf());
    book.closeBook();
    world.onTileMap(interact->selectedTile.x, interact->selectedTile.y) = -1;
}

} // namespace
} // namespace fm
