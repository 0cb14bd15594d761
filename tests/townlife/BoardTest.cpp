// The bulletin board on the shipped templates: counting posts down, pinning, the save's newest four,
// the checks on posts that arrive from elsewhere, and the window's buttons, days and stamps.
#include "../items/ItemsFixture.h"
#include "engine/assets/JsonFields.h"
#include "engine/platform/Platform.h"
#include "input/phone/TransLoader.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "save/SaveRecordRegistry.h"
#include "townlife/board/BulletinBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fm::test {
namespace {

// Adds the roster and the board to the scene that ItemsTest prepares, so the base SetUp has to run
// first. A frame passes before the test body begins.
class BoardTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        roster = root->add<NPCManager>();
        board = root->add<BulletinBoard>();
        Engine::frame(1.0f / 60);
    }

    /// A plain item request from resident 1 with days left.
    PostOnBoard request(int days, int seed = 5) {
        PostOnBoard post;
        // The seed doubles as a label: tests read postTextId back to tell which post ended up at
        // which index.
        post.postTextId = seed;
        post.postedByNpcId = 1;
        post.templateType = BulletinBoard::craftingRequest;
        post.daysToComplete = days;
        post.requiredItem = id("woodPlank");
        // Three planks for 4000 in money: the objective test expects exactly these numbers in its
        // texts, so changing them here breaks it.
        post.requireItemAmount = 3;
        post.rewardId = inventory->moneyItem;
        post.rewardAmount = 4000;
        return post;
    }
    void openWindow() {
        board->openWindow();
        Engine::frame(1.0f / 60);
    }

    NPCManager* roster = nullptr;
    BulletinBoard* board = nullptr;
};

TEST_F(BoardTest, PostsCountDownShowTheirDaysAndLeaveAfterTheirLastDay) {
    board->appendPost(request(3));
    openWindow();
    // The text counts the current day too, so it shows one more than daysToComplete: 3 reads as 4
    // days and 0 as the last day. The fourth day change takes it to -1 and the post leaves.
    const std::vector<std::string> shown = {"4 Days Remaining", "3 Days Remaining", "2 Days Remaining", "1 Last Day"};
    for (const std::string& days : shown) {
        ASSERT_EQ(board->attachedPosts.size(), 1u);
        // Selecting again writes the text anew from the post, which the day change has altered
        // since.
        board->setSelectedSlotAndShow(0);
        EXPECT_EQ(board->timeLimitText->text, days);
        BulletinBoard::dayChange(false);
    }
    EXPECT_TRUE(board->attachedPosts.empty());
    EXPECT_TRUE(board->randomPosts.empty()) << "templates leave with their posts";
    // A finished request leaves at the next day change, whatever it had left.
    board->appendPost(request(3));
    board->attachedPosts[0].completeTask("", true);
    BulletinBoard::dayChange(false);
    EXPECT_TRUE(board->attachedPosts.empty());
    board->closeWindow();
}

TEST_F(BoardTest, PinningNeedsAMovedInResidentAndStopsAtFour) {
    board->pinFirstAnnouncement();
    ASSERT_EQ(board->attachedPosts.size(), 1u);
    EXPECT_EQ(board->attachedPosts[0].postTypeId, BulletinBoard::Announcement);
    // The first announcement needs no resident, but random posts do. Twenty tries also show that
    // the search for a poster ends when there is none.
    for (int day = 0; day < 20; ++day) board->selectRandomPost();
    EXPECT_EQ(board->attachedPosts.size(), 1u) << "nobody has moved in: nothing is pinned, and nothing hangs";
    ASSERT_GT(roster->npcStatus.size(), 3u);
    NPCManager::status(2)->hasMovedIn = true;
    // Sixty tries are far more than the places on the board, so the limit is put to the test and
    // not merely approached.
    for (int day = 0; day < 60; ++day) board->selectRandomPost();
    EXPECT_GT(board->attachedPosts.size(), 1u);
    EXPECT_LE(board->attachedPosts.size(), static_cast<std::size_t>(BulletinBoard::mostPinned));
    // Index 0 is the first announcement, pinned before anyone lived here. The later posts can come
    // only from the research centre or from resident 2, the one who moved in.
    for (std::size_t i = 1; i < board->attachedPosts.size(); ++i) {
        EXPECT_EQ(board->attachedPosts[i].postedByNpcId == BulletinBoard::researchCentre ||
                      board->attachedPosts[i].postedByNpcId == 2,
                  true);
        EXPECT_TRUE(board->attachedPosts[i].isSound());
        EXPECT_FALSE(board->getTitleText(static_cast<int>(i)).empty());
    }
    // Each attached post has its template in randomPosts, so the two lists must grow and shrink
    // together.
    EXPECT_EQ(board->attachedPosts.size(), board->randomPosts.size());
}

TEST_F(BoardTest, TheSameSeedBuildsTheSameRequest) {
    NPCManager::status(2)->hasMovedIn = true;
    for (int seed : {11, -4031, 777777}) {
        // A seed may yield no request at all, so both calls must first agree on that; only then
        // may the optionals be read and compared.
        const auto first = BulletinBoard::buildRequest(seed, 2), again = BulletinBoard::buildRequest(seed, 2);
        ASSERT_EQ(first.has_value(), again.has_value());
        if (first) {
            EXPECT_EQ(*first, *again);
        }
    }
}

TEST_F(BoardTest, ASaveOfSixPostsLoadsAsTheNewestFourNewestFirst) {
    BulletinBoardSave saved;
    for (int seed = 1; seed <= 6; ++seed) saved.allPosts.push_back(request(2, seed));
    // This post is on the board before the load and must be gone after it: the save replaces the
    // list and does not add to it. Of seeds 1 to 6 the board keeps 6, 5, 4 and 3.
    board->appendPost(request(1, 99));
    // Through the same path the save system takes: the record as stored under its key.
    const auto& entries = SaveRecordRegistry::all();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.key == "bboard"; });
    // Stops the test here if the key is not registered, since the end iterator must not be
    // dereferenced below.
    ASSERT_NE(entry, entries.end());
    entry->load(toJson(saved), "player.json");
    ASSERT_EQ(board->attachedPosts.size(), 4u);
    EXPECT_EQ(board->attachedPosts[0].postTextId, 6);
    EXPECT_EQ(board->attachedPosts[3].postTextId, 3);
}

TEST_F(BoardTest, PostsNamingWhatTheIslandLacksAreRefused) {
    // Starts from a request that is sound, as checked below, and spoils it in one respect, so a
    // refusal can be put down to that change.
    const auto broken = [&](auto change) {
        PostOnBoard post = request(2);
        change(post);
        return post;
    };
    // Every ordered comparison with NaN is false, so a check that only asks whether a coordinate
    // lies beyond a limit would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const PostOnBoard cases[] = {
        broken([](PostOnBoard& p) { p.templateType = 11; }),
        broken([](PostOnBoard& p) { p.postTypeId = 3; }),
        broken([](PostOnBoard& p) { p.postedByNpcId = 9999; }),
        broken([](PostOnBoard& p) { p.postedByNpcId = -2; }),
        broken([](PostOnBoard& p) { p.rewardId = Inventory::catalogueRows + 5; }),
        broken([](PostOnBoard& p) { p.requiredItem = -7; }),
        broken([](PostOnBoard& p) {
            p.location = {1, 2};
        }),
        broken([](PostOnBoard& p) { p.isHuntingTask = true; }),
        broken([](PostOnBoard& p) {
            p.postTypeId = BulletinBoard::Announcement;
            p.postTextId = 40;
        }),
        broken([nan](PostOnBoard& p) {
            p.isPhotoTask = true;
            p.myPhotoChallenge = PhotoChallenge{};
            p.myPhotoChallenge->photoLocation = {nan, 0, 0};
        }),
        broken([](PostOnBoard& p) {
            p.isPhotoTask = true;
            p.myPhotoChallenge = PhotoChallenge{};
            p.myPhotoChallenge->subjectIds = {5000};
        }),
    };
    for (const PostOnBoard& post : cases) EXPECT_FALSE(post.isSound());
    EXPECT_TRUE(request(2).isSound());
    // One bad post refuses the whole fetch, and a bad pinned post is not added.
    // Either refusal leaves this peer's list out of step with the host's, so its copy counts as not
    // fetched: taking or handing in by index would otherwise reach the wrong post.
    board->appendPost(request(2, 1));
    board->clientLoaded = true;
    // The good post in front of the bad one must not get in either: the old list stays whole, with
    // post 1 still in it. Index 4 is the reward past the catalogue.
    BulletinBoard::syncPosts({request(3, 2), cases[4]});
    ASSERT_EQ(board->attachedPosts.size(), 1u);
    EXPECT_EQ(board->attachedPosts[0].postTextId, 1);
    EXPECT_FALSE(board->clientLoaded);
    // The refused fetch has just cleared the flag, so it is raised again to show that a refused
    // single post clears it too.
    board->clientLoaded = true;
    BulletinBoard::addNewPost(cases[2]);
    EXPECT_EQ(board->attachedPosts.size(), 1u);
    EXPECT_FALSE(board->clientLoaded);
}

TEST_F(BoardTest, TaskButtonsShowNewestFirstWithOneLookEach) {
    board->appendPost(request(2, 1));
    // Days of -1 mean expired, yet the post stays listed, because removal happens at a day change
    // and none runs here.
    PostOnBoard expired = request(-1, 2);
    board->appendPost(expired);
    openWindow();
    ASSERT_EQ(board->taskButtons.size(), 5u);
    // Buttons run opposite to the list: posts are appended at the end, so the first button carries
    // the highest index. Code acting on a press must use myPostId and not the button's own
    // position.
    EXPECT_EQ(board->taskButtons[0]->myPostId, 1);
    EXPECT_EQ(board->taskButtons[1]->myPostId, 0);
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(board->taskButtons[static_cast<std::size_t>(i)]->object().activeSelf());
    // Opening shows the newest: read now, yet an expired post keeps its expired look.
    EXPECT_TRUE(board->taskButtons[0]->expiredButton->activeSelf());
    EXPECT_TRUE(board->expiredStamp->activeSelf());
    EXPECT_EQ(board->timeLimitText->text, "EXPIRED");
    EXPECT_FALSE(board->acceptButton->activeSelf());
    // Only the post on show counts as read, so the older one still looks new until its button is
    // pressed.
    EXPECT_TRUE(board->taskButtons[1]->newButton->activeSelf());
    // This also selects post 0, which the refreshes below rely on, and reads the last unread post.
    board->taskButtons[1]->pressButton();
    EXPECT_TRUE(board->acceptButton->activeSelf());
    EXPECT_FALSE(board->checkIfAnyUnread());
    // An accepted request hides the button; a completed one shows its stamp and no objectives or days.
    board->attachedPosts[0].acceptTask("", true);
    // Accepting changes the post alone; the window keeps its old look until the selected post is
    // shown again.
    board->showSelectedPost();
    EXPECT_FALSE(board->acceptButton->activeSelf());
    EXPECT_TRUE(board->taskButtons[1]->acceptedButton->activeSelf());
    board->attachedPosts[0].completeTask("Wren", false);
    board->showSelectedPost();
    EXPECT_TRUE(board->completedStamp->activeSelf());
    EXPECT_TRUE(board->missionObjectiveText->text.empty());
    EXPECT_TRUE(board->timeLimitText->text.empty());
    board->closeWindow();
}

TEST_F(BoardTest, ObjectivesTickAsThePocketsFill) {
    inventory->createSlots();
    board->appendPost(request(2));
    std::string lines = board->getMissionText(0);
    EXPECT_NE(lines.find("<sprite=12> Collect 3"), std::string::npos) << lines;
    EXPECT_NE(lines.find("[0/3]"), std::string::npos) << lines;
    // The planks arrive before the request is accepted, so accepting has to look at what the
    // pockets already hold and mark the post ready at once.
    inventory->addItemToInventory(id("woodPlank"), 3, false);
    board->attachedPosts[0].acceptTask("", true);
    EXPECT_TRUE(board->attachedPosts[0].readyForNPC);
    lines = board->getMissionText(0);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the ticked sprite.
    EXPECT_EQ(lines.rfind("<sprite=13>", 0), 0u) << lines;
    EXPECT_NE(lines.find("[3/3]"), std::string::npos);
    // Only the resident who posted the request gets it back. The pointer leads into attachedPosts
    // itself, so it must not be kept across changes to that list.
    EXPECT_EQ(board->checkMissionsCompletedForNPC(1), &board->attachedPosts[0]);
    EXPECT_EQ(board->checkMissionsCompletedForNPC(2), nullptr);
    EXPECT_EQ(board->getBoardRewardItem(0), "4000 " + inventory->item(inventory->moneyItem)->getInvItemName());
}

TEST_F(BoardTest, ObjectiveLinesAreWholeSentencesInEachLanguage) {
    inventory->createSlots();
    PostOnBoard hunt = request(2);
    // Without a required item there is no collecting line, and the text can be compared whole.
    hunt.requiredItem = -1;
    hunt.isHuntingTask = true;
    // With the hunt already done, the one objective left is to speak to the poster.
    hunt.readyForNPC = true;
    hunt.templateType = BulletinBoard::huntingTemplate;
    board->appendPost(hunt);
    const std::string poster = NPCManager::residentName(1);
    ASSERT_FALSE(poster.empty());
    // Each language puts the poster's name where its own sentence wants it.
    const std::pair<const char*, std::string> speakTo[] = {
        {"", "<sprite=12> Speak to " + poster},
        {"fr", "<sprite=12> Parle à " + poster},
        {"ja", "<sprite=12> " + poster + "に話しかける"},
        {"ru", "<sprite=12> Поговори с жителем " + poster},
    };
    // An empty language code sets no system language at all, which gives the English sentence.
    for (const auto& [language, line] : speakTo) {
        Platform::setSystemLanguage(*language ? std::optional<std::string>(language) : std::nullopt);
        TransLoader* loader = Scene::current().create("Loader")->add<TransLoader>();
        // Started by hand, so the language set just above is in effect when the text is asked for,
        // without waiting for a frame.
        loader->onStart();
        EXPECT_EQ(board->getMissionText(0), line) << language;
        loader->object().destroy();
        // Destroying is deferred, so it is carried out here; otherwise the old loader would still
        // be in the scene when the next one is created.
        Scene::current().processDestroys();
    }
    // The language belongs to the platform and not to the scene, so it would carry over into later
    // tests.
    Platform::setSystemLanguage(std::nullopt);
}

TEST_F(BoardTest, AHandInTakesThePlanksOnlyWhenTheHostCompletesItForThisPlayer) {
    inventory->createSlots();
    // Both posts ask for the same three planks, and the pockets hold only enough for one, so a
    // wrong removal shows at once in the count.
    const int plank = id("woodPlank");
    board->appendPost(request(2, 1));
    board->appendPost(request(2, 2));
    inventory->addItemToInventory(plank, 3, false);
    for (PostOnBoard& post : board->attachedPosts) post.acceptTask("", true);
    // Another player finishing the post this peer sent in is a refusal: the planks stay.
    board->handInAwaitingHost = 0;
    // The index matches the hand-in being waited for, but the last argument says that another
    // player completed it, and that decides whether items are taken.
    BulletinBoard::completePostBy(0, "Someone", false);
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(plank), 3);
    // The host's completion for this player takes them once, however often it is repeated.
    board->attachedPosts[1].readyForNPC = true;
    board->handInAwaitingHost = 1;
    BulletinBoard::completePostBy(1, "", true);
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(plank), 0);
    // -1 means that no hand-in is waiting for the host, which is how a repeated completion is told
    // from the first.
    EXPECT_EQ(board->handInAwaitingHost, -1);
    // The pockets are filled again, because with none left a second removal would go unnoticed.
    inventory->addItemToInventory(plank, 3, false);
    BulletinBoard::completePostBy(1, "", true);
    EXPECT_EQ(inventory->getAmountOfItemInAllSlots(plank), 3);
}

} // namespace
} // namespace fm::test
