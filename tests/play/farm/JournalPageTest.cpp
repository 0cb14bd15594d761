// The journal's animal page by real play on the host: the owned animals listed hens first and then
// cows, youngest first within a kind, each with its hearts; an entry opens the detail window with its
// age, status and worth; a new name typed into the field reaches the live animal; selling asks first,
// then pays and takes the animal away. The page is looked at in English and in Russian.
#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../saves/SaveStage.h"
#include "../together/SharedIsland.h"
#include "FarmStage.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalJournal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "ui/options/OptionsMenu.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kChick = 9, kHen = 10, kCow = 12, kUngrouped = 40;

TEST(FarmJournalValues, AgesGroupsAndWorth) {
    // A month is 28 days and a year is 112, and the remainder is dropped: 55 days is still 1
    // month, 111 is 3 months and 112 turns into 1 year. The pairs sit on both sides of each
    // change, where the plural changes too.
    const std::pair<int, const char*> ages[] = {{0, "0 Day"},    {1, "1 Day"},    {2, "2 Days"},    {27, "27 Days"},
                                                {28, "1 Month"}, {55, "1 Month"}, {56, "2 Months"}, {111, "3 Months"},
                                                {112, "1 Year"}, {223, "1 Year"}, {224, "2 Years"}};
    for (const auto& [days, shown] : ages) EXPECT_EQ(AnimalHouseMenu::ageText(days), shown) << days;
    // A kind worth 5000: half, and three or six times the half scaled by hearts.
    const std::pair<int, int> worth[] = {{0, 2500}, {50, 6250}, {51, 10150}, {100, 17500}};
    for (const auto& [hearts, value] : worth) EXPECT_EQ(AnimalHouseMenu::sellValue(5000, hearts), value) << hearts;
    EXPECT_EQ(AnimalHouseMenu::sellValue(1, 100), 0) << "half of 1 is nothing";
    // Kinds that belong to no group get 200, which sorts them after the grouped ones.
    const std::pair<int, int> groups[] = {{kChick, 0}, {kHen, 0}, {11, 1},  {kCow, 1},        {17, 2},
                                          {32, 2},     {19, 3},   {0, 200}, {kUngrouped, 200}};
    for (const auto& [kind, group] : groups) EXPECT_EQ(FarmAnimalButton::sortGroup(kind), group) << kind;
    // Sprite 17 is the ticked box and 16 the empty one. The first text holds two of them, so each
    // occurrence has to be swapped and not just the first.
    EXPECT_EQ(AnimalHouseMenu::tick("<sprite=16> Ate <sprite=16>", true), "<sprite=17> Ate <sprite=17>");
    EXPECT_EQ(AnimalHouseMenu::tick("<sprite=17> Ate", false), "<sprite=16> Ate");
}

// The whole scenario for one language, in a game of its own with drawing on for the screenshots.
// An ASSERT that fails here leaves only this function, which is enough because the tests calling
// it do nothing else.
void takePage(const std::string& language) {
    FaultWatch faults;
    TempFolder home;
    Game game({.drawing = true, .home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Wren"));
    ASSERT_TRUE(OptionsMenu::options);
    // Set before the journal is first opened, so that the page is built in this language.
    OptionsMenu::options->changeLanguage(language);
    // Made in the reverse of the order the page should show, so a page that merely kept the order
    // of the records would fail.
    ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 3));
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 7));
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Peep", 11));
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    // Looks the index up afresh on each call, because a rename or a sale changes what a name leads
    // to. The name must exist: a -1 cast to an unsigned index would lie far outside the vector.
    auto record = [&](const char* name) -> FarmAnimalDetails& {
        return farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed(name))];
    };
    // The values feed the details checked later: 60 days is 2 whole months of 28, 60 hearts is in
    // the range where the worth uses the factor six, and having eaten without being patted gives
    // one ticked and one empty box.
    record("Marigold").animalAge = 60;
    record("Marigold").animalRelationShip = 60;
    record("Marigold").hasEaten = true;
    record("Peep").animalAge = 3;
    record("Bluebell").animalRelationShip = 20;
    game.step(10);

    game.press("j");
    game.step(30);
    ASSERT_TRUE(game.tap("AnimalsTab"));
    game.step(20);
    ASSERT_TRUE(FarmAnimalMenu::journalTabOpen());
    FarmAnimalMenu& page = *FarmAnimalMenu::menu;
    ASSERT_TRUE(page.animalHouseMenu);
    ASSERT_EQ(page.animalButtons.size(), 3u);
    std::vector<std::string> order;
    for (FarmAnimalButton* b : page.animalButtons) order.push_back(b->animalName->text);
    EXPECT_EQ(order, (std::vector<std::string>{"Peep", "Marigold", "Bluebell"})) << "hens, youngest first, then cows";
    // Ties the order of the vector to the order of the widgets, which is what the player sees.
    EXPECT_EQ(page.animalButtons[0]->object().siblingIndex(), 0);
    game.screenshot("farm_journal_" + language + "_page");

    // The filter buttons: only the cows, then every animal again.
    ASSERT_EQ(page.filterButtons.size(), 5u);
    // A filter hides entries and leaves them in animalButtons, so the list has to be narrowed to
    // the active ones here.
    const auto shownNames = [&] {
        std::vector<std::string> names;
        for (FarmAnimalButton* b : page.animalButtons)
            if (b->object().activeSelf()) names.push_back(b->animalName->text);
        return names;
    };
    // Filter 0 shows every kind, so the cows, whose sort group is 1, are under filter 2.
    ASSERT_TRUE(game.tap(page.filterButtons[2]->objectPtr()));
    game.step(5);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Bluebell"})) << "the cow filter shows the cows alone";
    game.screenshot("farm_journal_" + language + "_cows");
    ASSERT_TRUE(game.tap(page.filterButtons[0]->objectPtr()));
    game.step(5);
    EXPECT_EQ(shownNames().size(), 3u) << "the first filter shows every animal";

    // Marigold's details.
    ASSERT_TRUE(game.tap(page.animalButtons[1]->objectPtr()));
    game.step(10);
    AnimalHouseMenu& details = *page.animalHouseMenu;
    ASSERT_TRUE(details.openWindow->activeInHierarchy());
    // Whole phrases in the player's language, the number where that language puts it.
    const bool russian = language == "ru";
    EXPECT_EQ(details.animalAge->text, russian ? "Месяцев: 2" : "2 Months");
    EXPECT_NE(details.eatenText->text.find("<sprite=17>"), std::string::npos) << "it ate today";
    EXPECT_NE(details.pettedText->text.find("<sprite=16>"), std::string::npos) << "nobody patted it";
    const FarmAnimal* hen = farmAnimalNamed("Marigold");
    ASSERT_TRUE(hen);
    // Worked out while the hen is still alive. The sale removes her, so the pointer must not be
    // used after it, and the payment is compared with this number.
    const int worth = AnimalHouseMenu::sellValue(hen->baseValue, 60);
    EXPECT_EQ(details.getSellValue(), worth);
    EXPECT_TRUE(details.sellButton->activeInHierarchy()) << "the host may sell";
    game.screenshot("farm_journal_" + language + "_details");

    // Renamed by the keys: the live animal answers to the new name.
    ASSERT_TRUE(game.tap(details.animalNameField->objectPtr()));
    // The caret goes to the end first, since backspace deletes to its left. Twelve presses are
    // more than the eight letters of "Marigold", so the field is empty before the new name is
    // typed.
    game.press("end");
    for (int i = 0; i < 12; ++i) game.press("backspace");
    Input::simulateText("Saffron");
    game.step(3);
    game.press("enter");
    game.step(5);
    // An ASSERT, because the record lookup on the next line would index with -1 if the rename had
    // failed.
    ASSERT_GE(recordNamed("Saffron"), 0) << "the record renamed";
    EXPECT_EQ(record("Saffron").animalId, kHen);
    // The record has its new name by now, while the live hen is given up to 60 frames to take it
    // over.
    ASSERT_TRUE(game.waitFor([] { return farmAnimalNamed("Saffron") != nullptr; }, 60)) << "the live hen renamed";
    EXPECT_EQ(details.sellButtonText->text, russian ? "Продать: Saffron" : "SELL Saffron");

    // Sold, after the question: paid, and the hen is gone from the island and the page.
    Inventory& pockets = *Inventory::instance();
    const auto before = pockets.wallet;
    ASSERT_TRUE(game.tap(details.sellButton.get()));
    game.step(10);
    ASSERT_TRUE(details.confirmPopUp->activeInHierarchy());
    EXPECT_NE(details.confirmText->text.find("Saffron"), std::string::npos) << details.confirmText->text;
    EXPECT_EQ(pockets.wallet, before) << "nothing is sold before the answer";
    game.screenshot("farm_journal_" + language + "_confirm");
    // Child 1 of the pop-up is the button that agrees to the sale, as the payment checked below
    // shows.
    ASSERT_TRUE(game.tap(details.confirmPopUp->child(1)));
    game.step(10);
    EXPECT_EQ(pockets.wallet, before + worth);
    EXPECT_EQ(recordNamed("Saffron"), -1);
    EXPECT_EQ(farmAnimalNamed("Saffron"), nullptr) << "the live hen goes at once";
    EXPECT_EQ(page.animalButtons.size(), 2u);
    EXPECT_FALSE(details.openWindow->activeInHierarchy());
    OptionsMenu::options->changeLanguage("en");
}

TEST(FarmJournal, TheHostListsRenamesAndSellsItsAnimals) { takePage("en"); }

TEST(FarmJournal, TheSameInTheLanguageWithTheLongestWords) { takePage("ru"); }

// The guest's half of the shared test. Each report is a signal the host can wait for, so their
// order has to match the order in which the host acts.
void runJournalGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return farmAnimalNamed("Marigold") != nullptr; }, 900));
    // The guest's journal, on its animal page: the records are the host's, so it lists nothing.
    Input::simulate("<Keyboard>/j", 1);
    frame();
    Input::simulate("<Keyboard>/j", 0);
    for (int i = 0; i < 30; ++i) frame();
    tapWidget(Scene::current().findByName("AnimalsTab"), frame);
    for (int i = 0; i < 20; ++i) frame();
    me.report("pageOpen", yes(FarmAnimalMenu::journalTabOpen()));
    // 99 stands for no page at all, so a missing page cannot pass for the empty list that the host
    // expects.
    me.report("listed", std::to_string(FarmAnimalMenu::menu ? FarmAnimalMenu::menu->animalButtons.size() : 99));
    // Sent after the two answers above, so the host can read both once it sees this. It also holds
    // the rename back until the guest has finished with its page.
    me.report("looking");
    // The rename must be seen before the sale is watched for: until then no animal is called
    // Saffron, and the wait for her going would end at once.
    me.report("renamed", yes(me.stepUntil([] { return farmAnimalNamed("Saffron") != nullptr; }, 900)));
    me.report("sold", yes(me.stepUntil([] { return farmAnimalNamed("Saffron") == nullptr; }, 900)));
}

TEST(FarmJournal, TheHostRenamesAndSellsAndTheGuestSeesItsNewNameAndItsGoing) {
    FaultWatch faults;
    // Both peers run this same test. On the guest the script above is played and the test ends
    // here; what follows is the host's part.
    if (playedAsGuest(runJournalGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    // Made before the guest is started, so she is already on the island when it joins.
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "looking"); }, 6000));
    EXPECT_EQ(group.value("guest", "pageOpen"), "yes");
    EXPECT_EQ(group.value("guest", "listed"), "0") << "a guest's page lists no animals";

    // The host's page: the hen's entry, renamed in its field, then sold.
    FarmAnimalMenu::openJournalTab();
    FarmAnimalMenu& page = *FarmAnimalMenu::menu;
    ASSERT_EQ(page.animalButtons.size(), 1u);
    page.animalButtons[0]->pressButton();
    AnimalHouseMenu& details = *page.animalHouseMenu;
    // The field is driven directly here instead of by keys. Ending the edit comes last, as when a
    // player leaves the field with the new text in it.
    details.animalNameField->focus();
    details.animalNameField->setText("Saffron");
    details.animalNameField->endEdit();
    // The sale has to wait for this report. Sold earlier, the hen could be gone before the guest
    // had seen her new name.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "renamed"); }, 3000));
    EXPECT_EQ(group.value("guest", "renamed"), "yes") << "the guest sees the new name";
    details.openConfirm();
    details.sellAnimalInHouse();
    EXPECT_EQ(recordNamed("Saffron"), -1);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "sold"); }, 3000));
    EXPECT_EQ(group.value("guest", "sold"), "yes") << "the sold hen leaves the guest's island too";
    FarmAnimalMenu::closeJournalTab();
    // The guest has to finish with 0 before the host ends the island they share.
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
