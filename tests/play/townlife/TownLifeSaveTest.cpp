// One process plays a new island: a resident pins a request on the board and the player takes it, a
// fish goes to the museum, a letter with money waits unread in the mailbox, and a wish paid at the well
// that day waits for the night over one already in effect; then the game is stopped the way the desktop
// stops it. A second process loads the island from the title: the request is still on the board and
// still taken, the museum still shows the fish with its donor, the letter and its money still wait in
// the mailbox, and both wishes are kept: the one in effect holds and the paid one still comes true.
#include "../saves/SaveStage.h"
#include "TownLifeStage.h"
#include "items/catalogue/Inventory.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/wishes/WishManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kPoster = 2;
constexpr int kRequestText = 4242;

const PostOnBoard* savedRequest() {
    for (const PostOnBoard& post : BulletinBoard::board->attachedPosts)
        if (post.postTextId == kRequestText) return &post;
    return nullptr;
}

void playAndQuit() {
    Game game(firstRunGame());
    if (!startFirstRun(game)) return;
    Inventory& pockets = *Inventory::instance();
    NPCManager::manage->moveInNPC(kPoster);
    BulletinBoard& board = *BulletinBoard::board;
    board.appendPost(plankRequest(kRequestText, kPoster));
    board.attachedPosts.back().acceptTask("", true);
    if (MuseumManager::allFish.empty()) return failFirstRun("the museum knows no fish");
    MuseumManager::hostDonate(MuseumManager::allFish.front(), "Pell");
    MailManager::sendNow(Letter(kPoster, Letter::randomLetter, pockets.moneyItem, 750));
    // The host's state after yesterday's wish came true and today's was accepted at the well.
    WishManager* wishes = WishManager::manage;
    if (!wishes) return failFirstRun("the island has no wishes");
    wishes->currentWishType = static_cast<int>(WishManager::WishType::SpotlessWish);
    wishes->tomorrowsWishType = static_cast<int>(WishManager::WishType::BountifulWish);
    wishes->wishMadeToday = true;
    game.step(10);
    if (!savedRequest() || !savedRequest()->accepted) return failFirstRun("the request was not taken");
    if (!MuseumManager::isDonated(MuseumManager::allFish.front())) return failFirstRun("the fish was not donated");
    stopAsTheDesktopDoes(game);
}

TEST(TownLifeSave, TheBoardsRequestTheMuseumsFishAndTheMailOutlastASaveAndALoad) {
    if (peerRole() == "firstRun") return playAndQuit();
    FaultWatch faults;
    TempFolder home;
    ASSERT_NO_FATAL_FAILURE(playFirstRun(home.path()));

    Game game({.drawing = false, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(60);
    const Inventory& pockets = *Inventory::instance();
    const PostOnBoard* request = savedRequest();
    ASSERT_TRUE(request) << "the request is still on the board";
    EXPECT_TRUE(request->accepted);
    EXPECT_EQ(request->postedByNpcId, kPoster);
    EXPECT_EQ(request->requireItemAmount, 3);
    ASSERT_FALSE(MuseumManager::allFish.empty());
    EXPECT_TRUE(MuseumManager::isDonated(MuseumManager::allFish.front()));
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 1);
    const MailManager& mail = *MailManager::manage;
    ASSERT_EQ(mail.mailInBox.size(), 1u);
    const Letter& letter = mail.mailInBox.front();
    EXPECT_EQ(letter.sentById, kPoster);
    EXPECT_EQ(letter.itemAttached, pockets.moneyItem);
    EXPECT_EQ(letter.stackOfItemAttached, 750);
    EXPECT_FALSE(letter.hasBeenRead);
    const WishManager* wishes = WishManager::manage;
    ASSERT_TRUE(wishes);
    EXPECT_EQ(wishes->currentWishType.get(), static_cast<int>(WishManager::WishType::SpotlessWish));
    EXPECT_TRUE(wishes->wishMadeToday.get()) << "the well still turns a second wisher away that day";
    EXPECT_EQ(wishes->tomorrowsWishType, static_cast<int>(WishManager::WishType::BountifulWish))
        << "the wish paid for before the quit still comes true at the next day change";
}

} // namespace
} // namespace fm::test
