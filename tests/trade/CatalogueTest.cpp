// The catalogue on the shipped items: what each side lists and filters, prices, and orders that wait
// for tomorrow's post.
#include "../items/ItemsFixture.h"
#include "townlife/mail/MailManager.h"
#include "trade/catalogue/CatalogueManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Drives the catalogue from picking items up to a paid order. Picked-up items set collected flags;
// opening a side gathers that side's collected items into a list sorted by name, and the
// unavailable toggle decides how much of it is shown. Showing an item's info and then ordering
// takes the price from the wallet and puts a letter among tomorrow's, which the mail manager
// holds. The collected flags are static, so they outlive a catalogue object and are reset before a
// test body runs.
class CatalogueTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        catalogue = root->add<CatalogueManager>();
        mail = root->add<MailManager>();
        Engine::frame(1.0f / 60);
        CatalogueManager::reset();
    }

    void collect(std::initializer_list<const char*> keys) {
        for (const char* key : keys) CatalogueManager::pickUpItem(id(key));
    }

    CatalogueManager* catalogue = nullptr;
    MailManager* mail = nullptr;
};

using Side = CatalogueManager::EntryType;

TEST_F(CatalogueTest, ASideListsOnlyItsCollectedItemsByName) {
    collect({"strawHat", "sunnyDress", "canvasShoes", "rockingChair", "woodPlank"});
    catalogue->openCatalogue(Side::Clothing);
    // A copy, because opening the furniture side refills listed. The expected order is not the
    // pick-up order, and the plank turns up on neither side.
    const std::vector<int> clothes = catalogue->listed;
    EXPECT_EQ(clothes, (std::vector<int>{id("canvasShoes"), id("strawHat"), id("sunnyDress")}));
    catalogue->closeCatalogue();
    catalogue->openCatalogue(Side::Furniture);
    EXPECT_EQ(catalogue->listed, (std::vector<int>{id("rockingChair")}));
    EXPECT_TRUE(CatalogueManager::isOpen());
    catalogue->closeCatalogue();
    EXPECT_FALSE(CatalogueManager::isOpen());
}

TEST_F(CatalogueTest, KindFiltersSeparateDressesFromShirts) {
    // The side counts as well as the number: filter 3 refuses the dress among clothing yet takes
    // the chest among furniture, and filter 0 on the furniture side still refuses a hat.
    const struct {
        Side side;
        int filter;
        const char* key;
        bool passes;
    } cases[] = {
        {Side::Clothing, 3, "sunnyDress", false},     {Side::Clothing, 4, "sunnyDress", true},
        {Side::Clothing, 3, "stripedShirt", true},    {Side::Clothing, 1, "strawHat", true},
        {Side::Clothing, 2, "roundSpectacles", true}, {Side::Clothing, 6, "strawHat", false},
        {Side::Furniture, 2, "rockingChair", true},   {Side::Furniture, 1, "rockingChair", false},
        {Side::Furniture, 1, "ironStove", true},      {Side::Furniture, 3, "woodenChest", true},
        {Side::Furniture, 4, "shipInBottle", true},   {Side::Furniture, 0, "strawHat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueManager::passesFilter(c.side, c.filter, id(c.key)), c.passes)
            << c.key << " filter " << c.filter;
}

TEST_F(CatalogueTest, UniqueItemsHideUntilTheToggleAndCannotBeOrdered) {
    // A one-of-a-kind hat: listed only with the toggle, and never sold again.
    const int hat = id("strawHat"), shoes = id("canvasShoes");
    // The flag goes straight onto the catalogue row, so the test takes it off again at its end.
    inventory->allItems[static_cast<std::size_t>(hat)].isUniqueItem = true;
    collect({"strawHat", "canvasShoes"});
    inventory->changeWalletToLoad(100'000);
    catalogue->openCatalogue(Side::Clothing);
    EXPECT_EQ(catalogue->shownItems(), (std::vector<int>{shoes}));
    catalogue->PressHideUnavailableButton();
    EXPECT_EQ(catalogue->shownItems(), (std::vector<int>{shoes, hat}));
    // orderItem takes no argument: it acts on the item whose info was shown last, so this call
    // must come first.
    catalogue->showItemInfo(hat);
    catalogue->orderItem();
    EXPECT_TRUE(mail->tomorrowsLetters.empty());
    EXPECT_EQ(inventory->wallet, 100'000);
    inventory->allItems[static_cast<std::size_t>(hat)].isUniqueItem = false;
}

TEST_F(CatalogueTest, AnOrderIsPaidNowAndPostedForTomorrow) {
    const int hat = id("strawHat");
    const int price = CatalogueManager::priceOf(hat);
    // Two and a half times the item's value, cut to whole money: a value of 101 gives 252.5 and so
    // 252.
    EXPECT_EQ(price, static_cast<int>(row("strawHat").value * 2.5f));
    collect({"strawHat"});
    inventory->changeWalletToLoad(price);
    catalogue->openCatalogue(Side::Clothing);
    catalogue->showItemInfo(hat);
    catalogue->orderItem();
    EXPECT_EQ(inventory->wallet, 0);
    ASSERT_EQ(mail->tomorrowsLetters.size(), 1u);
    EXPECT_EQ(mail->tomorrowsLetters[0].sentById, CatalogueManager::clothingSender);
    EXPECT_EQ(mail->tomorrowsLetters[0].itemAttached, hat);
    EXPECT_EQ(mail->tomorrowsLetters[0].myType, Letter::CatalogueOrder);
    // An empty wallet orders nothing more.
    catalogue->orderItem();
    EXPECT_EQ(mail->tomorrowsLetters.size(), 1u);

    // The chair was not collected and the clothing side is still open, yet the order goes through:
    // the sender follows the item, not the open side.
    const int chair = id("rockingChair");
    inventory->changeWalletToLoad(CatalogueManager::priceOf(chair) + 5);
    catalogue->showItemInfo(chair);
    catalogue->orderItem();
    ASSERT_EQ(mail->tomorrowsLetters.size(), 2u);
    EXPECT_EQ(mail->tomorrowsLetters[1].sentById, CatalogueManager::furnitureSender);
    EXPECT_EQ(inventory->wallet, 5);
}

TEST_F(CatalogueTest, LoadedFlagsApplyOnlyWhereBothSidesHaveThem) {
    const std::size_t rows = CatalogueManager::collectedItem.size();
    ASSERT_GT(rows, 10u);
    std::vector<bool> longer(rows + 50, true);
    CatalogueManager::loadCollected(longer);
    EXPECT_EQ(CatalogueManager::collectedItem.size(), rows);
    // Without this the true flags loaded above would still mark item 2.
    CatalogueManager::reset();
    // Two flags cover items 0 and 1; item 2 lies past the record and keeps its cleared flag.
    CatalogueManager::loadCollected({false, true});
    EXPECT_TRUE(CatalogueManager::isCollected(1));
    EXPECT_FALSE(CatalogueManager::isCollected(2));
}

} // namespace
} // namespace fm::test
