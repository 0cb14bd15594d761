// The bulletin board and the mailbox by real input, host and guest. The host's board holds a request
// pinned before the guest came; the guest's board is empty until its first use, which fetches the
// host's and opens the window. The guest reads and accepts the request (both peers see it taken),
// gathers what it asks, hands it in by talking to the poster and both hear who finished it. Each peer's mail is
// its own: the guest opens its letter at the mailbox, takes the money it carries and clears it away.
// A hunt the host takes at the board sets its creature loose by the marker; struck there until it
// falls, it readies the request on both peers. A probe that falls for an investigation, broken open,
// finishes it on both peers.
#include "../player/PlayerStage.h"
#include "../talk/TalkStage.h"
#include "../town/DoorWalk.h"
#include "TownLifeStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "support/Arrival.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "tools/MeleeAttacks.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailBoxShowsMail.h"
#include "townlife/mail/MailButton.h"
#include "townlife/mail/MailManager.h"
#include "trade/give/GiveNPC.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/TopNotification.h"
#include "ui/text/TranslatedLabel.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace fm::test {
namespace {

constexpr int kPoster = 2;

/// Stands the player on `tile` looking north, the camera behind; returns the tile the player faces. A
/// wild creature passing by may knock the player off the spot while it settles: stand there again, as a
/// player would, before reading what the player faces.
ivec2 settleFacingNorth(ChestStage& stage, ivec2 tile) {
    ivec2 faced{-1, -1};
    for (int attempt = 0; attempt < 4; ++attempt) {
        faced = standFacingNorth(stage, tile);
        const vec3 at = stage.player()->object().position();
        if (std::abs(at.x - tile.x * 2.0f) < 1.0f && std::abs(at.z - tile.y * 2.0f) < 1.0f) break;
    }
    return faced;
}

ivec2 settingTile(const char* name) {
    const std::string v = peerSetting(name);
    return {std::stoi(v.substr(0, v.find(','))), std::stoi(v.substr(v.find(',') + 1))};
}

/// The banner on show and every one waiting behind it.
std::string banners() {
    const NotificationManager* notes = NotificationManager::manage;
    if (!notes) return {};
    const TopNotification* top = notes->topNotification.get();
    std::string all = top && top->notificationText ? top->notificationText->text : std::string();
    for (const std::string& waiting : notes->toNotify) all += "; " + waiting;
    return all;
}

/// The text of the request the host pins.
constexpr int kRequestText = 4242;

/// The board's hunting target (a spawn code of 240).
constexpr int kHuntedKind = 24;

/// The hunted creature while it is about on this peer.
AnimalAI* liveAlpha() {
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        if (a->isSpawned() && a->saveAsAlpha && a->animalId == kHuntedKind && !a->isDead()) return a;
    return nullptr;
}

/// Puts the heaviest weapon in the selected quick-bar slot, in hand: the hunt's creature is a tough one.
void holdWeapon() {
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].updateSlotContentsAndRefresh(
        pockets.idOfKey("quakeMaul"), 200);
    pockets.equipNewSelectedSlot();
}

/// Stands the host west of the creature, facing it.
void standBeside(ChestStage& stage, const AnimalAI& target) {
    CharMovement* me = stage.player();
    const vec3 at = target.object().position() - vec3(1.6f, 0, 0);
    me->object().setPosition(at + vec3(0, 0.5f, 0));
    if (auto* body = me->MyRigidBody.get()) body->teleport(at + vec3(0, 0.5f, 0));
    me->object().setEulerAngles({0, 90, 0});
    stage.step(5);
}

/// One swing of the held weapon by the use button, at the creature in front: the swing's own hit box
/// strikes it, and the host deals the blow.
void swingOnce(ChestStage& stage, AnimalAI& target) {
    const auto* equip = stage.player()->myEquip.get();
    auto* weapon = equip && equip->holdingPrefab ? equip->holdingPrefab->getInChildren<MeleeAttacks>(true) : nullptr;
    if (!weapon || !target.myDamageable) return;
    Input::simulate("<Mouse>/leftButton", 1);
    for (int f = 0; f < 240 && !weapon->attackPlaying; ++f) stage.step();
    Input::simulate("<Mouse>/leftButton", 0);
    if (!weapon->attackPlaying) return;
    for (int f = 0; f < 240 && weapon->attackPlaying; ++f) stage.step();
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!joinHost(me, stage)) return;
    const auto fail = [&](const std::string& why) {
        me.report("failed", why);
        me.finish();
    };
    BulletinBoard& board = *BulletinBoard::board;
    if (!board.attachedPosts.empty()) return fail("the guest's board held posts before its first use");
    // The first use fetches the host's board and opens it on the newest post: the request.
    if (settleFacingNorth(stage, settingTile("BOARD_STAND")) != settingTile("BOARD")) return fail("not at the board");
    stage.pressInteract();
    if (!stage.waitFor([&] { return BulletinBoard::isOpen(); }, 300)) return fail("the board did not open");
    if (board.attachedPosts.size() != 2 || board.attachedPosts[1].postTextId != kRequestText)
        return fail("the fetched board has " + std::to_string(board.attachedPosts.size()) + " posts");
    if (board.checkIfAnyUnread()) {
        board.taskButtons[1]->pressButton();
        stage.step(2);
    }
    board.setSelectedSlotAndShow(1);
    stage.step(2);
    me.report("opened", board.postTitleTextBox->text + "|" + (board.checkIfAnyUnread() ? "unread" : "read"));
    stage.tapObject(*board.acceptButton);
    if (!stage.waitFor([&] { return board.attachedPosts[1].accepted; }, 300)) return fail("accepting did nothing");
    me.report("accepted", banners());
    stage.tapObject(*board.bullitenBoardWindow->findDeep("Close"));
    stage.step(20);

    // Gathering readies it; handing it in to the poster by talk pays and completes it on both peers.
    Inventory& pockets = *Inventory::instance();
    pockets.addItemToInventory(pockets.idOfKey("woodPlank"), 3, false);
    stage.step(2);
    if (!board.attachedPosts[1].readyForNPC) return fail("three planks did not make the request ready");
    if (!me.stepUntil([] { return liveResident(kPoster) != nullptr; }, 3000))
        return fail("the poster is not about on the guest");
    const int walletBeforeReward = pockets.wallet;
    // The first word with a neighbour on this peer may be its introduction; the hand-in follows.
    bool offered = false;
    for (int tries = 0; tries < 4 && !board.attachedPosts[1].completed; ++tries) {
        const TalkRecord talk = talkTo(kPoster, {0}, [&] { me.step(); });
        offered |= talk.read("BoardHandInItems");
        // Handing over opens the give window on the pockets: the planks are picked and given, and the
        // poster's thanks hands the request in.
        if (GiveNPC::isOpen()) {
            for (InventorySlot& slot : pockets.invSlots)
                if (slot.itemNo == pockets.idOfKey("woodPlank")) GiveNPC::give->clickSlotForGive(slot, 0);
            stage.step(4);
            GiveNPC::give->CloseAndMakeOffer();
            me.stepUntil([] { return ConversationManager::IsConversationActive(); }, 120);
            readThrough([&] { me.step(); });
        }
    }
    if (!offered) return fail("the poster never asked about its notice");
    if (!stage.waitFor([&] { return board.attachedPosts[1].completed; }, 300)) return fail("not completed");
    const int planksLeft = pockets.getAmountOfItemInAllSlots(pockets.idOfKey("woodPlank"));
    // The reward comes through the received-items window, taken with a click.
    for (int tries = 0; tries < 20 && pockets.wallet == walletBeforeReward; ++tries) {
        stage.step(30);
        if (GiftedItemWindow::windowOpen()) clickOnce([&] { stage.step(); });
    }
    stage.waitFor([] { return !GiftedItemWindow::windowOpen(); }, 300);
    me.report("completed",
              banners() + "|" + std::to_string(planksLeft) + "|" + std::to_string(pockets.wallet - walletBeforeReward));

    // The guest's own letter waits in its own mailbox.
    MailManager& mail = *MailManager::manage;
    MailManager::sendNow(Letter(MailManager::researchCentre, Letter::AnimalResearchLetter, pockets.moneyItem, 750));
    if (settleFacingNorth(stage, settingTile("MAILBOX_STAND")) != settingTile("MAILBOX"))
        return fail("not at the mailbox");
    stage.pressInteract();
    if (!stage.waitFor([&] { return MailManager::isOpen(); }, 120)) return fail("the mailbox did not open");
    if (mail.showingButtons.empty()) return fail("the mail window lists no letter");
    stage.tapObject(mail.showingButtons.back()->object());
    stage.step(3);
    stage.tapObject(*mail.unopenedWindow->findDeep("Open"));
    if (!stage.waitFor([&] { return mail.mailInBox.back().hasBeenRead; }, 120)) return fail("the letter stayed sealed");
    const int walletBefore = pockets.wallet;
    stage.tapObject(*mail.takeRewardButton);
    stage.step(3);
    me.report("took", std::to_string(pockets.wallet - walletBefore));
    stage.tapObject(*mail.deleteButtonGO);
    stage.tapObject(*mail.mailWindow->findDeep("Close"));
    stage.step(20);
    me.report("mail", std::to_string(mail.mailInBox.size()) + "|" + (MailManager::isOpen() ? "open" : "closed"));
    // The host pins a hunt and takes it; a kill by its marker readies it here too. The host fells it by
    // real swings, blow by blow, which takes as many frames as the host's own wait for this report.
    if (!me.stepUntil([&] { return board.attachedPosts.size() == 3 && board.attachedPosts[2].readyForNPC; }, 6000))
        return fail("the hunt never became ready on the guest");
    me.report("hunted", board.getMissionText(2));
    // The host breaks open the fallen probe its investigation points at: finished here too.
    if (!me.stepUntil([&] { return board.attachedPosts.size() == 4 && board.attachedPosts[3].completed; }, 1200))
        return fail("the investigation never finished on the guest");
    me.report("investigated", banners());
    leaveTogether(me);
}

TEST(BoardAndMailTogether, AGuestFetchesTheBoardTakesARequestHandsItInAndReadsItsOwnMail) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(true, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    BulletinBoard& board = *BulletinBoard::board;
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    const ivec2 mailboxStand = open + ivec2(3, 0);
    // The poster lives in town and is about a few steps from the board, where the guest finds it.
    const ivec2 posterTile = open + ivec2(-3, -3);
    const WorldManager& land = *WorldManager::instance();
    const vec3 posterSpot{posterTile.x * 2.0f, static_cast<float>(land.heightMap(posterTile.x, posterTile.y)),
                          posterTile.y * 2.0f};
    NPCManager::manage->moveInNPC(kPoster);
    NPCManager::manage->getMapAgentForNPC(kPoster)->currentPosition = posterSpot;
    const ivec2 boardTile = settleFacingNorth(stage, open);
    const ivec2 mailbox = boardTile + ivec2(3, 0);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("bulletinBoard"), boardTile.x, boardTile.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("mailbox"), mailbox.x, mailbox.y);
    stage.step(20);
    // The lamp of a new board puts the first announcement up, and it glows while that is unread.
    ASSERT_EQ(board.attachedPosts.size(), 1u);
    EXPECT_EQ(board.attachedPosts[0].postTypeId, BulletinBoard::Announcement);
    ASSERT_TRUE(BulletinBoardShowNewMessage::showMessage);
    EXPECT_TRUE(BulletinBoardShowNewMessage::showMessage->newNotification->activeSelf());
    board.appendPost(plankRequest(kRequestText, kPoster));
    ASSERT_TRUE(stage.waitFor([] { return liveResident(kPoster) != nullptr; }, 900)) << "the poster never came out";
    setIdleTasksAside(*liveResident(kPoster));

    // The host reads the board by the interact button.
    stage.pressInteract();
    ASSERT_TRUE(BulletinBoard::isOpen());
    EXPECT_EQ(board.taskButtons[0]->myPostId, 1);
    stage.step(20);
    EXPECT_TRUE(stage.game().screenshot("townlife_board_window"));
    board.taskButtons[1]->pressButton();
    stage.step(2);
    EXPECT_FALSE(BulletinBoardShowNewMessage::showMessage->newNotification->activeSelf())
        << "all read: the lamp is out";
    stage.tapObject(*board.bullitenBoardWindow->findDeep("Close"));
    ASSERT_TRUE(stage.waitFor([] { return !BulletinBoard::isOpen(); }, 60));
    for (PostOnBoard& post : board.attachedPosts) post.hasBeenRead = false; // the guest reads its own copy

    // Between talks the poster waits where it is rather than about its own pursuits. The host stands in
    // the open all the while, at the board and then at its hunt, where the island's wild hunters would
    // bite it down before the scenario is through: its health is kept full, as they are not what is shown.
    const auto keepPosterHere = [&] {
        if (NPCAI* r = liveResident(kPoster); r && r->talkingTo.get() == 0) setIdleTasksAside(*r);
        if (Damageable* body = stage.player()->object().get<Damageable>()) body->changeHealth(body->maxHealth);
    };
    PeerGroup group([&] {
        stage.game().step();
        keepPosterHere();
    });
    stage.stepWith([&] { group.round(); });
    shareHostPorts(group, gamePort, discoveryPort);
    const auto at = [](ivec2 t) { return std::to_string(t.x) + "," + std::to_string(t.y); };
    group.setSetting("BOARD", at(boardTile));
    group.setSetting("BOARD_STAND", at(open));
    group.setSetting("MAILBOX", at(mailbox));
    group.setSetting("MAILBOX_STAND", at(mailboxStand));
    group.start("guest");
    const auto reportedOrFailed = [&](const char* key) { return guestReached(group, key, 6000); };
    ASSERT_TRUE(reportedOrFailed("opened")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "opened"), board.getTitleText(1) + "|read");

    ASSERT_TRUE(reportedOrFailed("accepted")) << group.value("guest", "failed");
    const std::string guestSaw = group.value("guest", "accepted");
    EXPECT_NE(guestSaw.find("Request added to Journal"), std::string::npos) << guestSaw;
    EXPECT_EQ(guestSaw.find("Request added to Journal by"), std::string::npos) << "the guest took it itself";
    ASSERT_TRUE(stage.waitFor([&] { return board.attachedPosts[1].accepted; }, 120));
    EXPECT_NE(banners().find("Request added to Journal by Bazza"), std::string::npos) << banners();

    ASSERT_TRUE(reportedOrFailed("completed")) << group.value("guest", "failed");
    const std::string done = group.value("guest", "completed");
    EXPECT_NE(done.find("Request Complete!|0|3600"), std::string::npos) << "planks handed over, money paid: " << done;
    ASSERT_TRUE(stage.waitFor([&] { return board.attachedPosts[1].completed; }, 120));
    EXPECT_NE(banners().find("Request Completed by Bazza!"), std::string::npos) << banners();

    ASSERT_TRUE(reportedOrFailed("took")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "took"), "750");
    ASSERT_TRUE(reportedOrFailed("mail")) << group.value("guest", "failed");
    EXPECT_EQ(group.value("guest", "mail"), "0|closed");
    EXPECT_TRUE(MailManager::manage->mailInBox.empty()) << "the guest's letter never reached the host";

    // A hunt pinned now reaches the guest at once; the host takes it at the board, which sets its
    // creature loose by the marker, and strikes it there until it falls: the kill readies it on both peers.
    PostOnBoard hunt = plankRequest(kRequestText, kPoster);
    hunt.postTextId = 777;
    hunt.templateType = BulletinBoard::huntingTemplate;
    hunt.requiredItem = -1;
    hunt.isHuntingTask = true;
    const ivec2 lairTile = PlayerStage::landNear(open + ivec2(6, 6), 2);
    HuntingChallenge target;
    target.challengeAnimalId = kHuntedKind;
    target.spawnPos = {2 * lairTile.x, static_cast<int>(land.heightMap(lairTile.x, lairTile.y)), 2 * lairTile.y};
    hunt.myHuntingChallenge = target;
    board.appendPost(hunt);
    sharer.RpcAddNewTaskToClientBoard(hunt);
    ASSERT_EQ(liveAlpha(), nullptr) << "the hunt's creature roams before the request is taken";
    board.openWindow();
    board.taskButtons[0]->pressButton();
    stage.step(2);
    stage.tapObject(*board.acceptButton);
    ASSERT_TRUE(stage.waitFor([&] { return board.attachedPosts[2].accepted; }, 120));
    stage.tapObject(*board.bullitenBoardWindow->findDeep("Close"));
    // The host goes to the marker; the creature comes out there as its ground enters the host's area.
    settleFacingNorth(stage, lairTile + ivec2(-2, -2));
    ASSERT_TRUE(stage.waitFor([] { return liveAlpha() != nullptr; }, 1200))
        << "taking the hunt set nothing loose by " << lairTile.x << "," << lairTile.y << " (nav "
        << NetworkNavMesh::nav->doesPositionHaveNavChunk(lairTile.x, lairTile.y) << ")";
    AnimalAI& alpha = *liveAlpha();
    EXPECT_LE(glm::distance(alpha.object().position(), board.attachedPosts[2].getRequiredLocation()), 4.0f);
    holdWeapon();
    for (int blow = 0; blow < 200 && !alpha.isDead(); ++blow) {
        // Each blow knocks it back and it would run: it is held where it stands, and the host steps up
        // beside it before the next, as a player would.
        alpha.holdStill(true);
        standBeside(stage, alpha);
        swingOnce(stage, alpha);
    }
    ASSERT_TRUE(alpha.isDead()) << alpha.getHealth() << " health left";
    ASSERT_TRUE(stage.waitFor([&] { return board.attachedPosts[2].readyForNPC; }, 120));
    ASSERT_TRUE(reportedOrFailed("hunted")) << group.value("guest", "failed");
    EXPECT_NE(group.value("guest", "hunted").find("Speak to "), std::string::npos) << group.value("guest", "hunted");

    // A probe falls for an investigation: the post points at it, and breaking it open finishes the
    // request on both peers, accepted or not.
    PostOnBoard probe = plankRequest(kRequestText, kPoster);
    probe.postTextId = 31337;
    probe.templateType = BulletinBoard::sateliteTemplate;
    probe.requiredItem = -1;
    probe.rewardId = -1;
    const std::size_t carriedBefore = WorldManager::instance()->allCarriables.size();
    ASSERT_TRUE(board.templates.sateliteTemplate.randomiseSateliteConditions(probe));
    ASSERT_TRUE(probe.isInvestigation);
    board.appendPost(probe);
    sharer.RpcAddNewTaskToClientBoard(probe);
    stage.step(10);
    PickUpAndCarry* fallen = nullptr;
    for (const Ref<PickUpAndCarry>& c : WorldManager::instance()->allCarriables)
        if (c && c->investigationItem) fallen = c.get();
    ASSERT_TRUE(fallen) << "no probe lies on the island (" << carriedBefore << " carryables before)";
    EXPECT_LE(glm::distance(fallen->object().position(), board.attachedPosts[3].getRequiredLocation()), 2.0f);
    Ref<PickUpAndCarry> probeAlive(fallen);
    for (int blow = 0; blow < 20 && probeAlive; ++blow) {
        probeAlive->get<Damageable>()->attackAndDoDamage(2, &stage.player()->object(), 0);
        stage.step(20);
    }
    EXPECT_FALSE(probeAlive) << "the probe broke open";
    ASSERT_TRUE(stage.waitFor([&] { return board.attachedPosts[3].completed; }, 120));
    ASSERT_TRUE(reportedOrFailed("investigated")) << group.value("guest", "failed");
    EXPECT_NE(group.value("guest", "investigated").find("Investigation Request Complete!"), std::string::npos)
        << group.value("guest", "investigated");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 600));
    EXPECT_EQ(group.wait("guest"), 0);

    // The host's own letter, read at its own mailbox, then the letter and the board in French, the longest words.
    MailManager& mail = *MailManager::manage;
    MailManager::sendNow(Letter(kPoster, Letter::randomLetter));
    ASSERT_EQ(settleFacingNorth(stage, mailboxStand), mailbox);
    stage.pressInteract();
    ASSERT_TRUE(MailManager::isOpen());
    stage.step(10);
    EXPECT_TRUE(stage.game().screenshot("townlife_mail_list"));
    stage.tapObject(mail.showingButtons.back()->object());
    stage.step(3);
    stage.tapObject(*mail.unopenedWindow->findDeep("Open"));
    ASSERT_TRUE(stage.waitFor([&] { return mail.mailInBox.back().hasBeenRead; }, 120));
    stage.step(20);
    EXPECT_TRUE(stage.game().screenshot("townlife_letter"));
    TransLoader::Instance->languageKey = "fr";
    TransLoader::Instance->LoadOtherTrans();
    TranslatedLabel::refreshAll();
    mail.showLetter(static_cast<int>(mail.mailInBox.size()) - 1);
    stage.step(20);
    EXPECT_TRUE(stage.game().screenshot("townlife_letter_fr"));
    mail.closeMailWindow();
    stage.step(10);
    board.openWindow();
    board.setSelectedSlotAndShow(1);
    stage.step(20);
    EXPECT_TRUE(stage.game().screenshot("townlife_board_fr"));
    board.closeWindow();
    stage.step(10);

    // The next morning takes the finished request down.
    BulletinBoard::dayChange(true);
    for (const PostOnBoard& post : board.attachedPosts) {
        EXPECT_NE(post.postTextId, kRequestText);
        EXPECT_NE(post.postTextId, 31337);
    }
}

} // namespace
} // namespace fm::test
