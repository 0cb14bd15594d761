// A bug competition played together: on its day the guest walks into the museum, signs up in the log
// book by real input, catches, and logs its score there. The host ranks it with the residents and both
// peers read the same leader board; scores no honest guest logs (not a number, below zero) are ignored.
// At bedtime the host closes the day's competition and the winner's prize letter brings the gold trophy.
#include "../player/PlayerStage.h"
#include "MuseumStage.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/ConversationManager.h"
#include "support/FaultWatch.h"
#include "support/NightWindow.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/mail/MailManager.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/museum/MuseumPieces.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

using Comp = CatchingCompetitionManager;

EquipItemToChar* localEquip() {
    for (EquipItemToChar* equip : Scene::current().findObjectsOfType<EquipItemToChar>())
        if (equip->isLocalPlayer()) return equip;
    return nullptr;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto fail = [&](const std::string& why) {
        me.report("failed", why);
        me.finish();
    };
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!joinHost(me, stage)) return;
    if (!stage.waitFor([] { return Comp::IsBugCompToday() && Comp::competitionActive(); }, 600))
        return fail("the guest does not see the bug competition running");
    const ivec2 open = sharedTile("OPEN");
    const ivec2 museum = museumFor(open);
    if (!buildingArrives(stage, museum, "museum")) return fail("the museum is not on the guest's map");
    CharMovement* player = stage.player();
    if (!walkIntoMuseum(stage, open)) return fail("the museum's door did not take the guest in");

    CompetitionLogBook* book = nullptr;
    for (CompetitionLogBook* b : Scene::current().findObjectsOfType<CompetitionLogBook>()) book = b;
    if (!book) return fail("no log book in the museum");
    const auto readBook = [&](int choice) {
        standBefore(stage, book->object(), 1.3f);
        if (MuseumReadable::ahead(player->object()) != book) return false;
        stage.pressInteract();
        if (!stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120)) return false;
        readAndChoose(stage, choice);
        return true;
    };
    // The welcome banner waits out any talk before it finishes; let it go before the book's whistle
    // banner is looked for, so that one is next in line.
    if (!stage.waitFor([] { return NotificationManager::manage->toNotify.empty(); }, 600))
        return fail("the banners ahead did not end");
    if (!readBook(0)) return fail("the log book did not open");
    if (!Comp::inCompetition) return fail("signing the book did not sign the guest up");
    const Text* title = NotificationManager::manage->topNotification->notificationText.get();
    if (!stage.waitFor([&] { return title && title->text == "Bug Comp has started!"; }, 120))
        return fail("no whistle for the start: " + (title ? title->text : std::string()));
    me.report("signed");

    // Three bugs caught during the hours.
    EquipItemToChar* mine = localEquip();
    if (!mine) return fail("the guest has no character");
    float caught = 0;
    for (int i = 0; i < 3; ++i) caught += Comp::getScoreForBug(MuseumManager::allBugs[static_cast<std::size_t>(i)]);
    mine->addToLocalCompScore(caught);
    if (!readBook(0)) return fail("the log book did not open again");
    if (!stage.waitFor(
            [&] {
                return Comp::manage->currentHighScoreHolders.get().find(mine->playerName.get()) != std::string::npos;
            },
            300))
        return fail("the leader board does not name the guest: " + Comp::manage->currentHighScoreHolders.get());
    me.report("logged", std::to_string(static_cast<int>(caught)));

    // Scores no honest guest logs.
    mine->CmdSetNewCompScore(std::nanf(""));
    mine->CmdSetNewCompScore(-5);
    stage.step(30);
    me.report("done");
    // The island sleeps and the host closes the day's competition: the winner's prize letter, there in
    // the morning, carries the gold trophy.
    const int gold = Comp::trophyFor(true, 0);
    const auto hasTrophy = [gold] {
        const MailManager* mail = MailManager::manage;
        if (!mail) return false;
        for (const Letter& letter : mail->mailInBox)
            if (letter.myType == Letter::BugCompWin && letter.itemAttached == gold) return true;
        return false;
    };
    const auto morning = [] { return !Comp::IsBugCompToday() && !NetworkMapSharer::Instance->sleeping; };
    if (!confirmTheNightUntil([&] { me.step(); }, [&] { return hasTrophy() && morning(); }))
        return fail(hasTrophy() ? "the night did not end" : "no trophy letter for the winner");
    me.report("trophy");
    leaveTogether(me);
}

TEST(CompetitionTogether, AGuestSignsUpLogsItsBugsAndLeadsTheBoard) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    const auto [open, museum] = raiseMuseum(stage);
    WorldManager& world = *WorldManager::instance();
    // The bug competition's day, mid-morning, in a town where competitions are held.
    ASSERT_TRUE(Comp::manage);
    Comp::manage->compPossible = true;
    world.day = 7;
    world.week = 2;
    world.month = 2;
    RealWorldTimeLight::time->currentHour = 10;
    ASSERT_TRUE(Comp::IsBugCompToday());
    stage.step(10);

    PeerGroup group([&] { stage.game().step(); });
    startGuestFrom(stage, group, gamePort, discoveryPort, open);
    const auto reached = [&](const char* key) { return guestReached(group, key, 8000); };
    ASSERT_TRUE(reached("signed")) << group.value("guest", "failed");
    ASSERT_TRUE(reached("logged")) << group.value("guest", "failed");
    const std::string board = Comp::manage->currentHighScoreHolders.get();
    EXPECT_EQ(board.rfind("1st: ", 0), 0u) << board;
    EXPECT_NE(board.find(" - " + group.value("guest", "logged") + "pts"), std::string::npos) << board;
    ASSERT_TRUE(reached("done")) << group.value("guest", "failed");
    EXPECT_EQ(Comp::manage->currentHighScoreHolders.get(), board) << "refused scores change no ranking";
    // Bedtime: the night closes the competition.
    world.nextDay();
    ASSERT_TRUE(confirmTheNightUntil(
        [&] { group.round(); }, [&] { return group.reported("guest", "trophy") || group.reported("guest", "failed"); }))
        << "the night never ended";
    ASSERT_TRUE(reached("trophy")) << group.value("guest", "failed");
    EXPECT_FALSE(Comp::IsBugCompToday());
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
