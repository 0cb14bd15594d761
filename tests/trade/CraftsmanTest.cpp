// The craftsman's level and a saved commission, on the shipped catalogue.
#include "../items/ItemsFixture.h"
#include "townlife/mail/MailManager.h"
#include "trade/crafting/RecipesUnlockedSave.h"
#include "trade/craftsman/CraftsmanManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

class CraftsmanTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        craftsman = root->add<CraftsmanManager>();
        mail = root->add<MailManager>();
        Engine::frame(1.0f / 60);
    }

    CraftsmanManager* craftsman = nullptr;
    MailManager* mail = nullptr;
};

TEST_F(CraftsmanTest, PointsBuyLevelsAndTheRemainderStays) {
    const struct {
        int startLevel, startPoints, added, level, points;
    } cases[] = {
        {0, 0, 1, 1, 0},                  // the first level costs one point
        {1, 0, 2, 2, 0}, {0, 0, 9, 4, 2}, // 1 + 2 + 2 + 2 used
        {4, 2, 1, 5, 0},                  // level 5 costs three
        {7, 0, 3, 7, 3},                  // level 8 costs four
        {7, 3, 1, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.startLevel << " + " << c.added);
        craftsman->currentLevel = c.startLevel;
        craftsman->currentPoints = c.startPoints;
        craftsman->addPoints(c.added);
        EXPECT_EQ(craftsman->currentLevel, c.level);
        EXPECT_EQ(craftsman->currentPoints, c.points);
    }
}

TEST_F(CraftsmanTest, EachDiscDonatedIsWorthAPoint) {
    const int disc = id("hummingDisc");
    ASSERT_GE(disc, 0);
    const int value = inventory->item(disc)->value;
    ASSERT_GT(value, 0);
    // The give window offers six times the discs' worth; three discs make three points.
    craftsman->giveCraftsmanXp(3 * value * 6);
    EXPECT_EQ(craftsman->currentLevel, 2);
    EXPECT_EQ(craftsman->currentPoints, 0);
    // Less than one disc's worth makes nothing.
    craftsman->giveCraftsmanXp(value * 6 - 1);
    EXPECT_EQ(craftsman->currentPoints, 0);
}

TEST_F(CraftsmanTest, ACommissionYieldsOneMakingOrFullFuel) {
    EXPECT_EQ(CraftsmanManager::amountOnCraft(id("metalDetector")), row("metalDetector").fuelMax);
    EXPECT_EQ(CraftsmanManager::amountOnCraft(id("woodPlank")), 2);
    EXPECT_EQ(CraftsmanManager::amountOnCraft(id("rockingChair")), 1);
}

TEST_F(CraftsmanTest, ASavedWaitingItemIsCheckedBeforeItIsKept) {
    const int chair = id("rockingChair");
    const struct { int saved, kept; } cases[] = {{chair, chair}, {-1, -1}, {-7, -1}, {999'999, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        RecipesUnlockedSave record;
        record.crafterLevel = 3;
        record.currentPoints = 1;
        record.crafterWorkingOnItemId = c.saved;
        record.loadCraftsman();
        EXPECT_EQ(craftsman->itemCurrentlyCrafting, c.kept);
        EXPECT_EQ(craftsman->currentLevel, 3);
        EXPECT_EQ(craftsman->currentPoints, 1);
    }
    // Handing over a damaged leftover gives nothing and clears it.
    craftsman->itemCurrentlyCrafting = 999'999;
    craftsman->tryAndGiveCompletedItem();
    EXPECT_EQ(craftsman->itemCurrentlyCrafting, -1);
}

TEST_F(CraftsmanTest, TomorrowsLettersArriveInOrderAndSurviveASave) {
    const int chair = id("rockingChair"), stove = id("ironStove");
    MailManager::sendTomorrow(Letter(2, Letter::CraftsmanClosedLetter, chair, 1));
    MailManager::sendTomorrow(Letter(3, Letter::CatalogueOrder, stove, 1));
    MailSave saved;
    mail->fillSave(saved);
    mail->tomorrowsLetters.clear();
    // A record naming an item this game lacks keeps the letter but not the attachment.
    saved.tomorrowsMail->push_back(Letter(4, Letter::CatalogueOrder, 999'999, 1));
    mail->applySave(saved);
    ASSERT_EQ(mail->tomorrowsLetters.size(), 3u);
    EXPECT_EQ(mail->tomorrowsLetters[2].itemAttached, -1);

    MailManager::sendDailyMail();
    EXPECT_TRUE(mail->tomorrowsLetters.empty());
    ASSERT_EQ(mail->mailInBox.size(), 3u);
    EXPECT_EQ(mail->mailInBox[0].itemOriginallAttached, chair);
    EXPECT_EQ(mail->mailInBox[1].itemOriginallAttached, stove);
    EXPECT_EQ(mail->mailInBox[1].myType, Letter::CatalogueOrder);

    // An older record without tomorrow's letters loads with none.
    MailSave older;
    mail->applySave(older);
    EXPECT_TRUE(mail->tomorrowsLetters.empty());
}

} // namespace
} // namespace fm::test
