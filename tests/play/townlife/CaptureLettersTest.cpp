// The research centre's capture request, host and guest by real input: the guest takes it at the board
// (it has a time limit), sets a critter trap, and the creature the request asks for walks into it; the
// guest carries the crate to the trapper's pen and delivers it, and so does the host with one of its
// own. No letter comes that day. The next morning each player's own mailbox holds its own two letters,
// the request's pay and the trap sent back, and none of the other's; the guest opens the pay at the
// mailbox and takes it.
#include "../reshape/ReshapeStage.h"
#include "../talk/ResidentDayStage.h"
#include "../together/SharedIsland.h"
#include "TownLifeStage.h"
#include "animals/combat/Damageable.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "support/TrapYard.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailButton.h"
#include "townlife/mail/MailManager.h"
#include "ui/loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fm::test {
namespace {

constexpr int kDartlet = 7;
constexpr int kCapturePost = 6060;

ivec2 tileSetting(const char* name) {
    std::istringstream in(peerSetting(name));
    ivec2 t{-1, -1};
    in >> t.x >> t.y;
    return t;
}

vec3 groundOf(ivec2 t) {
    return {2.0f * t.x, static_cast<float>(WorldManager::instance()->heightMap(t.x, t.y)), 2.0f * t.y};
}

/// Carries the held crate to the trapper's pen at `pen` (put up on this peer) and sets it down there;
/// true once the delivery is told.
bool deliverAt(const Frame& step, CharMovement& player, ivec2 pen, const std::string& told) {
    putUpTrapperPen(pen);
    setCrateDown(step, player, groundOf(pen) - vec3(2.0f, 0, 0));
    return stepUntil(
        step, [&] { return chatSays(told); }, 600);
}

/// The research centre's letters in this peer's mailbox, in order: kind, item and amount.
std::string researchMail(const std::vector<Letter>& letters) {
    std::string out;
    for (const Letter& l : letters)
        if (l.sentById == MailManager::researchCentre)
            out += fmt::format("[{} {} {}]", l.myType, l.itemAttached, l.stackOfItemAttached);
    return out;
}

std::string expectedMail(int reward) {
    const Inventory& pockets = *Inventory::instance();
    return fmt::format("[{} {} {}][{} {} 1]", int(Letter::AnimalResearchLetter), pockets.moneyItem, reward,
                       int(Letter::AnimalTrapReturn), pockets.idOfKey("critterTrap"));
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto fail = [&](const std::string& why) {
        me.report("failed", why);
        me.finish();
        std::_Exit(0);
    };
    if (!joinAsGuest(me, 320, 180)) fail("join");
    BannerWatch banners;
    const Frame step = [&] { banners.stepWith([&] { me.step(); }); };
    CharMovement& player = *localPlayer();
    const WorldManager& w = *WorldManager::instance();
    BulletinBoard& board = *BulletinBoard::board;
    MailManager& mail = *MailManager::manage;
    Inventory& pockets = *Inventory::instance();

    // At the board: its first use fetches the host's posts; the capture request is chosen and taken.
    const ivec2 boardTile = tileSetting("BOARD");
    faceFromSouth(player, boardTile, step);
    if (!me.stepUntil([&] { return w.onTileMap(boardTile.x, boardTile.y) >= 0; }, 1200)) fail("no board here");
    faceFromSouth(player, boardTile, step);
    pressInteract(step);
    if (!me.stepUntil([] { return BulletinBoard::isOpen(); }, 300)) fail("the board did not open");
    int k = -1;
    for (std::size_t i = 0; i < board.attachedPosts.size(); ++i)
        if (board.attachedPosts[i].postTextId == kCapturePost) k = static_cast<int>(i);
    if (k < 0) fail("the capture request is not on the fetched board");
    for (BulletinBoardTaskButton* button : board.taskButtons)
        if (button && button->myPostId == k) clickByPointer(step, &button->object());
    for (int i = 0; i < 10; ++i) step();
    shot("townlife-capture-guest-board");
    clickByPointer(step, board.acceptButton.get());
    if (!me.stepUntil([&] { return board.attachedPosts[static_cast<std::size_t>(k)].accepted; }, 300))
        fail("accepting did nothing");
    me.report("accepted", banners.saw("This request has a time limit.") ? "timed" : banners.all());
    clickByPointer(step, board.bullitenBoardWindow->findDeep("Close"), 20);

    // A critter trap set by hand; the host lets a Dartlet loose on it.
    const ivec2 trap = tileSetting("TRAP");
    standWestOf(step, player, trap + ivec2(-2, 0));
    if (!putByHand(step, player, trap, "critterTrap", "critterTrapPlaced")) fail("the trap was not set");
    me.report("set");
    if (!me.stepUntil([] { return crateHolding(kDartlet) != nullptr; }, 1200)) fail("nothing caught");
    TrappedAnimal& crate = *crateHolding(kDartlet);
    if (!liftCrate(step, player, crate)) fail("the crate was not lifted");
    if (!deliverAt(step, player, tileSetting("PEN"), "Delivered a Dartlet")) fail("no word of the delivery");
    for (int i = 0; i < 30; ++i) step();
    me.report("delivered", fmt::format("{}|{}", researchMail(mail.mailInBox), researchMail(mail.tomorrowsLetters)));

    // The night: the letters come with the morning.
    if (!confirmTheNightUntil(step, [&] { return !researchMail(mail.mailInBox).empty(); })) fail("no letters came");
    me.report("mail", researchMail(mail.mailInBox));
    // The rest of the night's pages, the morning's save and its date card pass before the guest goes
    // out to its mailbox.
    const LoadingScreen* screen = SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->loadingScreen.get() : nullptr;
    if (!confirmTheNightUntil(step,
                              [&] { return !NetworkMapSharer::Instance->sleeping && !(screen && screen->showing()); }))
        fail("the morning never came");
    for (int i = 0; i < 240; ++i) step();

    // Opened at the mailbox, the pay is taken.
    const ivec2 mailbox = tileSetting("MAILBOX");
    faceFromSouth(player, mailbox, step);
    pressInteract(step);
    if (!me.stepUntil([] { return MailManager::isOpen(); }, 300)) fail("the mailbox did not open");
    for (const Ref<MailButton>& button : mail.showingButtons)
        if (button && mail.mailInBox[static_cast<std::size_t>(button->letterId)].myType == Letter::AnimalResearchLetter)
            clickByPointer(step, &button->object());
    clickByPointer(step, mail.unopenedWindow->findDeep("Open"), 20);
    const int before = pockets.wallet;
    clickByPointer(step, mail.takeRewardButton.get(), 20);
    me.report("took", std::to_string(pockets.wallet - before));
    shot("townlife-capture-guest-letter");
    clickByPointer(step, mail.mailWindow->findDeep("Close"), 20);
    leaveTogether(me);
    std::_Exit(0);
}

TEST(CaptureLetters, ACaptureTakenAtTheBoardAndDeliveredBringsEachPlayerItsOwnLettersNextMorning) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    CharMovement* host = hostTownByTheDock(640, 360);
    ASSERT_TRUE(host);
    CharMovement& player = *host;
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const WorldManager& w = *WorldManager::instance();
    BulletinBoard& board = *BulletinBoard::board;
    MailManager& mail = *MailManager::manage;

    // A yard with the board and the mailbox at its north edge, the two traps' tiles and a pen each.
    const ivec2 yard = openYard(inlandTile(2), ivec2(0), 16, 8);
    ASSERT_NE(yard, ivec2(-1));
    clearMaterials(yard, yard + ivec2(15, 7));
    const ivec2 boardTile = yard + ivec2(3, 7), mailbox = yard + ivec2(6, 7);
    const ivec2 guestTrap = yard + ivec2(4, 2), hostTrap = yard + ivec2(11, 2);
    const ivec2 guestPen = yard + ivec2(8, 4), hostPen = yard + ivec2(14, 5);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("bulletinBoard"), boardTile.x, boardTile.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("mailbox"), mailbox.x, mailbox.y);
    // The guest's pen stands where it puts its crate down, on the host as on the guest.
    putUpTrapperPen(guestPen);
    for (int i = 0; i < 20; ++i) frame();

    // The research centre asks for a Dartlet of any coat.
    PostOnBoard capture;
    capture.postTextId = kCapturePost;
    capture.templateType = BulletinBoard::captureTemplate;
    ASSERT_TRUE(board.templates.captureTemplate.randomiseCaptureConditions(capture));
    capture.animalToCapture = kDartlet;
    capture.captureVariation = -1;
    capture.daysToComplete = 1;
    capture.postedByNpcId = BulletinBoard::researchCentre;
    board.appendPost(capture);
    const int reward = capture.rewardAmount;
    ASSERT_GT(reward, 0);

    const auto keepWhole = [&] {
        if (Damageable* body = player.object().get<Damageable>()) body->changeHealth(body->maxHealth);
    };
    PeerGroup group([&] {
        frame();
        keepWhole();
    });
    const Frame both = [&] { group.round(); };
    sendCreaturesOffPlot(yard + ivec2(8, 4));
    startGuest(group, {{"BOARD", boardTile}, {"MAILBOX", mailbox}, {"TRAP", guestTrap}, {"PEN", guestPen}});
    const auto reached = [&](const char* key) { return guestReached(group, key, 9000); };

    ASSERT_TRUE(reached("accepted")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "accepted"), "timed");
    EXPECT_TRUE(group.runUntil([&] { return board.attachedPosts.back().accepted; }, 300)) << "taken on the host too";

    // The guest's trap set, a Dartlet walks onto it.
    ASSERT_TRUE(reached("set")) << group.value("guest", "failed");
    ASSERT_TRUE(group.runUntil(
        [&] { return NetworkNavMesh::nav->SpawnAnAnimalOnTile(kDartlet * 10, guestTrap.x, guestTrap.y) != nullptr; },
        600));
    ASSERT_TRUE(reached("delivered")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "delivered"), "|" + expectedMail(reward))
        << "both letters wait for tomorrow, the pay the request's";

    // The host catches and delivers its own.
    ASSERT_TRUE(standWestOf(both, player, hostTrap + ivec2(-2, 0)));
    ASSERT_TRUE(putByHand(both, player, hostTrap, "critterTrap", "critterTrapPlaced"));
    ASSERT_TRUE(group.runUntil(
        [&] { return NetworkNavMesh::nav->SpawnAnAnimalOnTile(kDartlet * 10, hostTrap.x, hostTrap.y) != nullptr; },
        600));
    TrappedAnimal* crate = nullptr;
    ASSERT_TRUE(group.runUntil([&] { return (crate = crateHolding(kDartlet)) != nullptr; }, 900));
    ASSERT_TRUE(liftCrate(both, player, *crate));
    ASSERT_TRUE(deliverAt(both, player, hostPen, "Delivered a Dartlet"));
    EXPECT_EQ(researchMail(mail.mailInBox), "") << "no letter the same day";
    EXPECT_EQ(researchMail(mail.tomorrowsLetters), expectedMail(reward)) << "only the host's own two";
    EXPECT_FALSE(board.attachedPosts.back().completed) << "a capture request pays for every delivery while it is up";

    // The next morning each mailbox holds its own two letters.
    ASSERT_TRUE(nextMorning(both, [&] { return group.reported("guest", "mail") || group.reported("guest", "failed"); }))
        << group.value("guest", "failed");
    EXPECT_EQ(researchMail(mail.mailInBox), expectedMail(reward));
    EXPECT_EQ(group.value("guest", "mail"), expectedMail(reward)) << "the guest's own, not the host's as well";
    EXPECT_EQ(w.onTileMap(guestTrap.x, guestTrap.y), -1);
    ASSERT_TRUE(reached("took")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "took"), std::to_string(reward));
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
