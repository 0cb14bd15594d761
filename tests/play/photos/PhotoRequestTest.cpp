// A resident's photo request from the board, answered from the album by real input: a photo of the
// wanted resident makes the request ready; shown to the poster, a wrong photo gets the wrong-photo
// line, closing the album gets the no-photo line, and the right one completes the request and stays
// with the poster while its file stays in the slot.
#include "../talk/ResidentDayStage.h"
#include "../talk/TalkStage.h"
#include "PhotoStage.h"
#include "animals/AnimalAI.h"
#include "engine/storage/Files.h"
#include "multiplayer/records/BoardRecords.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "support/FaultWatch.h"
#include "townlife/board/BulletinBoard.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kSubject = 0, kPoster = 1;

/// Talks to the poster, takes "Here it is", and waits for the album to open for giving. The poster wanders
/// off between answers; it is called back beside the player first, where a player would walk up to it.
bool offerPhoto(ChestStage& stage) {
    NPCAI* poster = liveResident(kPoster);
    const Object& me = stage.player()->object();
    // A press can miss the poster (a passer-by or a creature stepping in between, the poster turning to a
    // chat of its own): the player then clears the way and asks again, as a player would.
    for (int tries = 0; tries < 5; ++tries) {
        // Whoever else has wandered up (the photographed resident drawn back to chat, a passer-by) is sent
        // on, so the press reaches the poster and not the first resident in front of the player.
        for (NPCAI* other : Scene::current().findObjectsOfType<NPCAI>())
            if (other != poster && !other->isSign && glm::distance(other->object().position(), me.position()) < 8.f)
                callResidentTo(stage, *other, me.position() + vec3(0, 0, -30));
        // A creature that has wandered up would take the press meant for the poster.
        for (AnimalAI* animal : Scene::current().findObjectsOfType<AnimalAI>())
            if (animal->myAgent && glm::distance(animal->object().position(), me.position()) < 8.f) {
                vec3 away = me.position() + vec3(30, 0, 0);
                away.y = static_cast<float>(WorldManager::instance()->heightMap(
                    static_cast<int>(std::lround(away.x / 2)), static_cast<int>(std::lround(away.z / 2))));
                if (animal->myAgent->warp(away)) animal->object().setPosition(away);
            }
        if (!poster || !callResidentTo(stage, *poster, me.position() + me.forward() * 2.5f)) {
            ADD_FAILURE() << "the poster could not be called over";
            return false;
        }
        // The poster's own wandering and chats are set aside while the player is at its side.
        setIdleTasksAside(*poster);
        const TalkRecord talk = talkTo(kPoster, {0}, [&] { stage.step(); });
        if (!talk.started()) {
            stage.step(120);
            continue;
        }
        if (!talk.read("BoardHandInPhoto")) {
            for (const std::string& c : talk.convos) ADD_FAILURE() << "read " << c;
            return false;
        }
        return stage.waitFor([] { return PhotoManager::photoTabOpen() && PhotoManager::givingToNpc(); }, 120);
    }
    ADD_FAILURE() << "the poster never answered the press";
    return false;
}

/// Enlarges album entry `index` and presses the give button.
bool showEntry(ChestStage& stage, int index) {
    PhotoManager& photos = *PhotoManager::manage;
    stage.step(10);
    if (!stage.game().tap(&photos.invPhotoFrames[static_cast<std::size_t>(index)]->object())) return false;
    if (!stage.waitFor([] { return PhotoManager::enlargedPhotoOpen(); }, 30)) return false;
    stage.step(5);
    return stage.game().tap("AlbumGive");
}

/// Reads the resident's answer to its end, confirming a reward window, and returns its name.
std::string answer(ChestStage& stage) {
    const auto step = [&] { stage.step(); };
    std::string name;
    const auto saying = [&] {
        const ConversationObject* said = ConversationManager::manage->conversationToReadThrough;
        if (ConversationManager::IsConversationActive() && said && said->name != "BoardHandInPhoto") name = said->name;
        return !name.empty();
    };
    if (!stage.waitFor(saying, 180)) return "";
    readThrough(step);
    for (int i = 0; i < 200 && GiftedItemWindow::windowOpen(); ++i) {
        if (i % 30 == 0) tap("enter", step);
        step();
    }
    return name;
}

TEST(PhotoRequest, ThePosterTakesOnlyTheRightPhoto) {
    FaultWatch faults;
    ChestStage stage(false, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    faceNorthInTheOpen(stage, open);
    const vec3 me = stage.player()->object().position();
    const auto step = [&] { stage.step(); };
    ASSERT_TRUE(freeResidentAt(kSubject, me + vec3(0, 0, 6), step)) << whyNotFree(kSubject);
    ASSERT_TRUE(freeResidentAt(kPoster, me + vec3(0, 0, -30), step)) << whyNotFree(kPoster);
    for (int npc : {kSubject, kPoster}) NPCManager::status(npc)->hasMet = true;

    // The poster's accepted request for a photo of the other resident.
    BulletinBoard& board = *BulletinBoard::board;
    PostOnBoard post;
    post.postedByNpcId = kPoster;
    post.templateType = BulletinBoard::photoTemplate;
    post.daysToComplete = 3;
    post.accepted = true;
    post.isPhotoTask = true;
    post.rewardId = Inventory::instance()->moneyItem;
    post.rewardAmount = 500;
    PhotoChallenge wanted;
    wanted.subjectType = PhotoChallenge::Npc;
    wanted.subjectIds = {kSubject};
    post.myPhotoChallenge = wanted;
    board.appendPost(post);
    const std::size_t index = board.attachedPosts.size() - 1;

    // A photo of empty ground first (facing away), then one of the wanted resident.
    ASSERT_TRUE(holdCamera(stage));
    stage.player()->object().setEulerAngles({0, 180, 0});
    CameraController::control->object().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    stage.step(10);
    ASSERT_TRUE(raiseCamera(stage));
    ASSERT_TRUE(shoot(stage));
    tapKey(stage, "e");
    EXPECT_FALSE(board.attachedPosts[index].readyForNPC) << "a photo of nobody is not what was asked for";
    faceNorthInTheOpen(stage, open);
    ASSERT_TRUE(raiseCamera(stage));
    // The resident may have wandered while the lens came up; it is called back in front of it for the shot.
    NPCAI* subject = liveResident(kSubject);
    ASSERT_TRUE(subject && callInFrontOfLens(stage, *subject, 6));
    ASSERT_TRUE(shoot(stage));
    tapKey(stage, "e");
    PhotoManager& photos = *PhotoManager::manage;
    ASSERT_EQ(photos.savedPhotos.size(), 2u);
    ASSERT_TRUE(photos.savedPhotos[1].checkIfNPCIsInPhoto({kSubject}))
        << photos.savedPhotos[1].getListOfPhotoContents();
    EXPECT_TRUE(board.attachedPosts[index].readyForNPC) << "the photo makes the request ready";
    const std::string rightName = photos.savedPhotos[1].photoName;
    // Photographed, the subject goes on its way, so the poster is not drawn into a chat with it while
    // the player waits to speak.
    ASSERT_TRUE(callResidentTo(stage, *subject, me + vec3(0, 0, -30)));

    // The wrong photo.
    ASSERT_TRUE(offerPhoto(stage));
    ASSERT_TRUE(showEntry(stage, 0));
    EXPECT_EQ(answer(stage), "BoardPhotoWrong");
    EXPECT_EQ(photos.savedPhotos.size(), 2u);
    EXPECT_FALSE(board.attachedPosts[index].completed);

    // The album closed without a photo.
    ASSERT_TRUE(offerPhoto(stage));
    stage.step(10);
    ASSERT_TRUE(stage.game().tap("AlbumClose"));
    EXPECT_EQ(answer(stage), "PhotoNotGiven");
    EXPECT_FALSE(PhotoManager::photoTabOpen());

    // The right one completes the request and stays with the poster; its file stays.
    ASSERT_TRUE(offerPhoto(stage));
    ASSERT_TRUE(showEntry(stage, 1));
    EXPECT_EQ(answer(stage), "BoardPhotoAccepted");
    ASSERT_TRUE(stage.waitFor([&] { return board.attachedPosts[index].completed; }, 300));
    ASSERT_EQ(photos.savedPhotos.size(), 1u) << "the poster keeps the photo";
    EXPECT_NE(photos.savedPhotos[0].photoName, rightName);
    ASSERT_EQ(photos.invPhotoFrames.size(), 1u);
    EXPECT_EQ(photos.invPhotoFrames[0]->frameNo, 0);
    EXPECT_TRUE(files::exists(PhotoManager::slotFolder() + "/Photos/" + rightName + ".png"));
}

} // namespace
} // namespace fm::test
