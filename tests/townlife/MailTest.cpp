// A player's mail on the shipped letters: what the services send and when it arrives, the templates
// and gifts, and the mail window's taking, keeping and deleting.
#include "../items/ItemsFixture.h"
#include "engine/math/Random.h"
#include "engine/ui/Events.h"
#include "townlife/mail/MailButton.h"
#include "townlife/mail/MailManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Follows letters from the static senders into the inbox and through the mail window. Some senders
// add to mailInBox at once, while others queue in tomorrowsLetters until sendDailyMail moves the
// queue over. The window works on the inbox by position: showLetter picks a letter, and the save
// and delete buttons act on the one picked. Deleted letters keep their position, hidden, until
// closeMailWindow removes them, so indices hold while the window is open and tests that count the
// remaining letters close it first.
class MailTest : public ItemsTest {
protected:
    // The slots are created here because fillPockets walks invSlots and one test empties slot 0 by
    // index.
    void SetUp() override {
        ItemsTest::SetUp();
        mail = root->add<MailManager>();
        Engine::frame(1.0f / 60);
        inventory->createSlots();
    }

    // Builds a catalogue order from resident 3 with a stack of the named item attached.
    Letter carrying(const char* key, int amount) { return Letter(3, Letter::CatalogueOrder, id(key), amount); }
    /// Fills every pocket with a stack that takes nothing more.
    void fillPockets() {
        for (InventorySlot& slot : inventory->invSlots) slot.updateSlotContentsAndRefresh(id("woodenChest"), 1);
    }

    MailManager* mail = nullptr;
};

// The capture call queues two letters by itself, the payment of 640 and the returned trap, so one
// more sendTomorrow makes three. The item passed with the capture becomes the attachment of the
// trap letter.
TEST_F(MailTest, TomorrowsLettersArriveFirstInOrderAndDeliveriesQueueMoneyThenTrap) {
    MailManager::sendAnAnimalCapturedLetter(640, id("strawHat"));
    MailManager::sendTomorrow(carrying("ironStove", 1));
    ASSERT_EQ(mail->tomorrowsLetters.size(), 3u);
    EXPECT_TRUE(mail->mailInBox.empty());
    MailManager::sendDailyMail();
    // A lower bound, since the day's mail may add letters of its own behind the three queued ones.
    ASSERT_GE(mail->mailInBox.size(), 3u);
    EXPECT_TRUE(mail->tomorrowsLetters.empty());
    const Letter& pay = mail->mailInBox[0];
    EXPECT_EQ(pay.myType, Letter::AnimalResearchLetter);
    EXPECT_EQ(pay.sentById, MailManager::researchCentre);
    EXPECT_EQ(pay.itemAttached, inventory->moneyItem);
    EXPECT_EQ(pay.stackOfItemAttached, 640);
    EXPECT_EQ(mail->mailInBox[1].myType, Letter::AnimalTrapReturn);
    EXPECT_EQ(mail->mailInBox[1].itemAttached, id("strawHat"));
    EXPECT_EQ(mail->mailInBox[2].itemAttached, id("ironStove"));
}

// The place doubles as the template number: place 1 is the second prize, and its template names
// the silver trophy as the gift. Places outside 0 to 2 must leave the inbox at its single letter.
TEST_F(MailTest, PrizeLettersCarryTheirPlacesTemplateAndOtherPlacesSendNothing) {
    MailManager::sendBugCompLetter(1);
    ASSERT_EQ(mail->mailInBox.size(), 1u);
    EXPECT_EQ(mail->mailInBox[0].sentById, MailManager::bugCompKeeper);
    EXPECT_EQ(mail->mailInBox[0].letterTemplateNo, 1);
    EXPECT_EQ(mail->templateFor(Letter::BugCompWin, 1)->gift, "bugTrophySilver");
    for (int place : {-1, 3, 99}) {
        MailManager::sendFishingCompLetter(place);
        MailManager::sendBugCompLetter(place);
    }
    EXPECT_EQ(mail->mailInBox.size(), 1u);
}

TEST_F(MailTest, SendersAndTemplatesOfEveryKind) {
    EXPECT_EQ(MailManager::getSentByName(-1), "Animal Research Centre");
    EXPECT_EQ(MailManager::getSentByName(-3), "Fishin' Tipster");
    EXPECT_EQ(MailManager::getSentByName(-4), "Bug Tipster");
    EXPECT_EQ(MailManager::getSentByName(-9), "Unknown");
    EXPECT_EQ(MailManager::getLetterColour(-2), glm::vec4(1));
    // Walks every letter kind, so a kind added to the enumeration without a template or without
    // text fails here. moveInLetter is the one kind that has none; callers of templateFor have to
    // expect a null pointer for it and for numbers out of range.
    for (int kind = 0; kind < Letter::letterTypeCount; ++kind) {
        const bool hasOne = kind != Letter::moveInLetter;
        EXPECT_EQ(mail->templateFor(kind, 0) != nullptr, hasOne) << "kind " << kind;
        if (hasOne) {
            EXPECT_FALSE(mail->templateFor(kind, 0)->letterText.empty()) << "kind " << kind;
        }
    }
    EXPECT_EQ(mail->templateFor(Letter::moveInLetter, 0), nullptr);
    EXPECT_EQ(mail->templateFor(99, 0), nullptr);
    // A licence letter is about its licence and carries nothing.
    MailManager::sendLicenceUnlockMail(3);
    // The licence number 3 is kept in itemOriginallAttached as the letter's subject, while
    // itemAttached stays at -1, the value for nothing to take.
    EXPECT_EQ(mail->mailInBox.back().itemAttached, -1);
    EXPECT_EQ(mail->mailInBox.back().itemOriginallAttached, 3);
    EXPECT_EQ(mail->mailInBox.back().sentById, MailManager::postOfficeKeeper);
}

// Template number 0 also means that nothing has been drawn yet, so a draw of 0 is drawn again at
// the next call. Once a call lands on another number, that number stays for good.
TEST_F(MailTest, ARandomLetterDrawsItsTemplateUntilADrawIsNotTheFirst) {
    Random::seed(7);
    Letter letter;
    letter.myType = Letter::randomLetter;
    // getMyTemplate changes the letter it is called on. The seed makes the draws repeatable, and
    // 40 looks bound the loop should 0 keep coming up.
    for (int look = 0; look < 40 && letter.letterTemplateNo == 0; ++look) ASSERT_NE(letter.getMyTemplate(), nullptr);
    EXPECT_GT(letter.letterTemplateNo, 0);
    const int drawn = letter.letterTemplateNo;
    letter.getMyTemplate();
    EXPECT_EQ(letter.letterTemplateNo, drawn) << "once drawn it stays";
    // The page reads the template the letter holds, the first one included, at every opening.
    Letter first;
    // letterPageText reads without drawing, which is why the number is still 0 after ten more
    // pages and the text never changes.
    first.myType = Letter::randomLetter;
    const std::string page = mail->letterPageText(first);
    for (int look = 0; look < 10; ++look) EXPECT_EQ(mail->letterPageText(first), page);
    EXPECT_EQ(first.letterTemplateNo, 0);
}

// Money needs no pocket: the 500 reaches the wallet with every slot taken. The hat finds no room,
// so the letter must keep it, or the item would be lost.
TEST_F(MailTest, MoneyGoesToTheWalletAndAnItemWaitsWhileThePocketsAreFull) {
    fillPockets();
    mail->mailInBox = {Letter(-1, Letter::AnimalResearchLetter, inventory->moneyItem, 500), carrying("strawHat", 1)};
    mail->openMailWindow();
    const int walletBefore = inventory->wallet;
    mail->takeAttachment(0);
    EXPECT_EQ(inventory->wallet, walletBefore + 500);
    EXPECT_EQ(mail->mailInBox[0].itemAttached, -1);
    mail->takeAttachment(1);
    EXPECT_EQ(mail->mailInBox[1].itemAttached, id("strawHat")) << "kept on the letter";
    // Item -1 with amount 0 empties the slot, and the same call that left the hat on its letter
    // now delivers it.
    inventory->invSlots[0].updateSlotContentsAndRefresh(-1, 0);
    mail->takeAttachment(1);
    EXPECT_EQ(mail->mailInBox[1].itemAttached, -1);
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(id("strawHat")), 1);
    mail->closeMailWindow();
}

// Of the four letters, the saved one is passed over and the hat does not fit, so both stay. The
// plain letter has nothing to take and the 20 goes to the wallet, so these two are deleted.
TEST_F(MailTest, CollectAllSparesSavedAndUnfittingLettersAndDeletedOnesLeaveOnClose) {
    fillPockets();
    Letter kept = carrying("ironStove", 1);
    kept.saved = true;
    Letter plain(5, Letter::randomLetter, -1, 1);
    mail->mailInBox = {kept, carrying("strawHat", 1), plain,
                       Letter(-1, Letter::AnimalResearchLetter, inventory->moneyItem, 20)};
    mail->openMailWindow();
    mail->collectAndDeleteAll();
    EXPECT_EQ(mail->mailInBox.size(), 4u) << "deleted letters stay, hidden, while the window is open";
    // Index 2 is the plain letter; its button is switched off although the letter is still in the
    // inbox.
    EXPECT_FALSE(mail->showingButtons[2]->object().activeSelf());
    MailSave saved;
    mail->fillSave(saved);
    EXPECT_EQ(saved.allMail.size(), 2u) << "a save made meanwhile leaves them out";
    mail->closeMailWindow();
    // The two survivors keep their order, so the saved letter is still first and the hat has moved
    // from neither its letter nor position 1.
    ASSERT_EQ(mail->mailInBox.size(), 2u);
    EXPECT_TRUE(mail->mailInBox[0].saved);
    EXPECT_EQ(mail->mailInBox[1].itemAttached, id("strawHat"));
}

TEST_F(MailTest, AnUnreadLetterOpensSealedAndReadsAfterTheEnvelopeOpens) {
    Letter tip = Letter::about(MailManager::bugTipster, Letter::BugTips, id("strawHat"));
    mail->mailInBox = {tip, Letter(5, Letter::randomLetter, -1, 1)};
    EXPECT_TRUE(MailManager::checkIfAnyUndreadLetters());
    mail->openMailWindow();
    mail->showLetter(0);
    EXPECT_TRUE(mail->unopenedWindow->activeSelf());
    mail->openLetter();
    // Opening the envelope takes time, so half a second of frames (30 at 1/60) has to pass before
    // the letter counts as read and the sealed view is gone.
    for (int f = 0; f < 30; ++f) Engine::frame(1.0f / 60);
    EXPECT_TRUE(mail->mailInBox[0].hasBeenRead);
    EXPECT_FALSE(mail->unopenedWindow->activeSelf());
    const std::string page = mail->letterText->text;
    // The placeholder in the template must have been replaced by the display name of the letter's
    // subject.
    EXPECT_NE(page.find(row("strawHat").getInvItemName()), std::string::npos) << page;
    EXPECT_EQ(page.find("<itemAttachedName>"), std::string::npos);
    // A letter with no subject keeps its words as written.
    mail->mailInBox[1].letterTemplateNo = 1;
    EXPECT_EQ(mail->letterPageText(mail->mailInBox[1]).find("<itemAttachedName>"), std::string::npos);
    // Acts on the letter shown last, which is still letter 0; reading the page text of letter 1
    // did not change the selection.
    mail->setLetterSave();
    EXPECT_TRUE(mail->mailInBox[0].saved);
    EXPECT_EQ(mail->saveButtonText->text, "Saved");
    mail->closeMailWindow();
}

TEST_F(MailTest, ADeleteMovesTheSelectionToTheNearestLetterLeft) {
    mail->mailInBox.assign(4, Letter(5, Letter::randomLetter, -1, 1));
    mail->openMailWindow();
    // Buttons and letters share their index, and deleted letters keep theirs until the window
    // closes, so a position from the table stays valid through all the steps.
    const auto button = [&](int i) { return &mail->showingButtons[static_cast<std::size_t>(i)]->object(); };
    // Deleted in turn: the nearest left at or below, then the first left above, then the empty note.
    const struct {
        // With letters 0 to 3, deleting 2 selects 1 and deleting 1 selects 0. After 0 goes,
        // nothing is left at or below it, so the selection jumps up to 3.
        int deleted;
        int selected;
    } steps[] = {{2, 1}, {1, 0}, {0, 3}};
    for (const auto& step : steps) {
        mail->showLetter(step.deleted);
        mail->deleteButton();
        EXPECT_EQ(UiEvents::selected(), button(step.selected)) << "after deleting letter " << step.deleted;
        EXPECT_FALSE(mail->noMailScreen->activeSelf());
    }
    mail->showLetter(3);
    mail->deleteButton();
    EXPECT_TRUE(mail->noMailScreen->activeSelf()) << "no letter is left to select";
    mail->closeMailWindow();
    EXPECT_TRUE(mail->mailInBox.empty());
}

} // namespace
} // namespace fm::test
