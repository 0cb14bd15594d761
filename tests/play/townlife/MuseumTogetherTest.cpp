// A guest walks into the host's museum by real input and is told the host's collection at the door.
// At the keeper's desk it donates a fish and a bug through the keeper's talk and the give window: a
// fish the museum already has is greyed out, both peers flag the new ones and show who gave them,
// and the halls put them on show with their names on the signs. Donations no honest guest sends (an
// item that is not a catch, an id off the catalogue) change nothing on either peer.
#include "../player/PlayerStage.h"
#include "MuseumStage.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/ConversationManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "townlife/museum/MuseumDisplay.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/museum/MuseumPieces.h"
#include "trade/give/GiveNPC.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Skips any id in the bug list whose item also carries a fish record, so the catch handed to the
// keeper can't count as a fish as well. Returns -1 when no entry qualifies.
int firstBugOnly() {
    const Inventory& pockets = *Inventory::instance();
    for (int id : MuseumManager::allBugs)
        if (!pockets.item(id)->fish) return id;
    return -1;
}

// The guest process's half of the scenario. It reports "fetched", "donated" and "done" in the
// order the host waits for them, so a step moved here must move in the test body too. A failed
// check reports its reason under "failed", finishes the peer and returns at once.
void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto fail = [&](const std::string& why) {
        me.report("failed", why);
        me.finish();
    };
    ChestStage stage(false, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!joinHost(me, stage)) return;
    const ivec2 open = sharedTile("OPEN");
    const ivec2 museum = museumFor(open);
    // Both processes index the same list, so the ids need no passing between them: entry 0 is the
    // fish the host donates before the guest starts, entry 1 is still wanted.
    const int hostsFish = MuseumManager::allFish[0], fish = MuseumManager::allFish[1], bug = firstBugOnly();
    if (!buildingArrives(stage, museum, "museum")) return fail("the museum is not on the guest's map");
    // Checked before walking in; if the guest already held the collection, the wait after the door
    // would pass without the door having fetched anything.
    if (!MuseumManager::clientNeedsToRequest() || MuseumManager::isDonated(hostsFish))
        return fail("the guest knew the collection before its first visit");

    CharMovement* player = stage.player();
    if (!walkIntoMuseum(stage, open)) return fail("the museum's door did not take the guest in");
    if (!stage.waitFor([&] { return !MuseumManager::clientNeedsToRequest() && MuseumManager::isDonated(hostsFish); },
                       300))
        return fail("the host's collection did not come at the door");
    MuseumDisplay* halls = MuseumDisplay::display;
    // One is the exact count here, since the host has donated a single fish so far.
    if (!halls || halls->fishDonated != 1) return fail("the halls do not show the host's fish");
    me.report("fetched");

    // Pockets: a new fish, a new bug, and a fish the museum already has.
    Inventory& pockets = *Inventory::instance();
    pockets.invSlots[1].updateSlotContentsAndRefresh(fish, 1);
    pockets.invSlots[2].updateSlotContentsAndRefresh(bug, 1);
    // The duplicate is the control: it must be greyed out in the window and still be in its slot
    // after the offer.
    pockets.invSlots[3].updateSlotContentsAndRefresh(hostsFish, 1);
    MuseumKeeperDesk* desk = nullptr;
    for (MuseumKeeperDesk* d : Scene::current().findObjectsOfType<MuseumKeeperDesk>()) desk = d;
    if (!desk) return fail("no keeper's desk in the halls");
    // The player is set against the desk's forward direction and given its yaw: with forward (0,
    // 0, 1) and the desk at z = 10, it stands at z = 8.5 looking toward +z.
    standBefore(stage, desk->object(), 1.5f);
    if (MuseumReadable::ahead(player->object()) != desk) return fail("the desk is not the piece in front");
    // The keeper behind the desk introduces herself the first time; then she takes donations.
    GiveNPC& give = *GiveNPC::give;
    // The window's type is checked as well as its being open, because the same window has other
    // give modes.
    const auto donating = [&] { return give.giveWindowOpen && give.giveMenuTypeOpen == GiveNPC::GiveMenuType::Museum; };
    // At most two talks are tried, and the loop stops early if the first one already opens the
    // window.
    for (int talk = 0; talk < 2 && !donating(); ++talk) {
        stage.pressInteract();
        if (!stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120))
            return fail("the keeper did not answer at the desk");
        readAndChoose(stage, 0);
        // The result is ignored on purpose: a talk that only introduces the keeper opens no
        // window, and the loop's condition decides whether to talk again.
        stage.waitFor(donating, 120);
        stage.step(30);
    }
    if (!donating()) return fail("the keeper did not open the donation window");
    stage.step(10);
    if (!pockets.invSlots[3].disabledForGive) return fail("a fish the museum has is not greyed out");
    if (pockets.invSlots[1].disabledForGive || pockets.invSlots[2].disabledForGive)
        return fail("a wanted catch is greyed out");
    for (int slot : {1, 2}) {
        SlotView* view = viewOf(pockets.invSlots[static_cast<std::size_t>(slot)]);
        if (!view) return fail("no view of a pocket slot");
        stage.tapObject(view->object());
        stage.step(4);
    }
    if (!stage.game().tap("Action")) return fail("no offer button");
    if (!stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120))
        return fail("the keeper did not answer the offer");
    readAndChoose(stage, 0); // donate them
    stage.step(20);
    // Choice 1 sends one down arrow before Enter. The talk may already be over, so it is read only
    // while still active.
    if (ConversationManager::IsConversationActive()) readAndChoose(stage, 1); // that is all
    if (!stage.waitFor([&] { return MuseumManager::isDonated(fish) && MuseumManager::isDonated(bug); }, 300))
        return fail("the host did not announce the donations");
    // Checks both directions: the two offered slots are emptied and the unoffered duplicate stays.
    if (!pockets.invSlots[1].isEmpty() || !pockets.invSlots[2].isEmpty() || pockets.invSlots[3].isEmpty())
        return fail("the pockets did not give exactly the two new catches");
    if (halls->fishDonated != 2 || halls->bugsDonated != 1) return fail("the counters did not go up");
    // The sign of the case the new fish swims in names it.
    const std::size_t at = static_cast<std::size_t>(
        std::find(MuseumManager::allFish.begin(), MuseumManager::allFish.end(), fish) - MuseumManager::allFish.begin());
    // The display list runs parallel to the fish list, so the fish's position in one finds its
    // model in the other; here that is index 1.
    Object* shown = halls->fishOnDisplay[at].get();
    if (!shown) return fail("the new fish is not on show");
    ExhibitSign* sign = nullptr;
    // A sign belongs to the case whose object is the parent of the displayed fish.
    for (ExhibitSign* s : Scene::current().findObjectsOfType<ExhibitSign>())
        if (s->listExhibitInside.get() == shown->parent()) sign = s;
    if (!sign) return fail("the fish's case has no sign");
    // Refreshes the sign's text after the donation, before its lines are read.
    sign->updateMySign();
    const std::string name = pockets.item(fish)->getInvItemName();
    const auto& lines = sign->convo.targetOpenings.sequence;
    // The name is expected in the second line, so the size is tested before indexing it.
    if (lines.size() < 2 || lines[1].find(name) == std::string::npos) return fail("the sign does not name the fish");
    // Sends the guest's player name along, which the host then looks for in its banner.
    me.report("donated", pockets.playerName);

    // Requests no honest guest sends.
    player->CmdDonateItemToMuseum(pockets.idOfKey("softLog"), "x");
    // This id is 1048576 and the next is negative, so both ends of the id range are tried.
    player->CmdDonateItemToMuseum(1 << 20, "x");
    player->CmdDonateItemToMuseum(-7, "x");
    // Gives the requests frames to travel before "done" tells the host to count.
    stage.step(30);
    me.report("done");
    leaveTogether(me);
}

TEST(MuseumTogether, AGuestDonatesAFishAndABugAtTheKeepersDesk) {
    // The same test runs in both processes: one with a peer role plays the guest and never reaches
    // the hosting code below.
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    const auto [open, museum] = raiseMuseum(stage);
    const int hostsFish = MuseumManager::allFish[0];
    // Donated before the guest process starts, so there is a collection to fetch at the door.
    MuseumManager::donateItem(hostsFish);
    stage.step(10);

    // The group is given the host's frame step so the host's game can keep running while it waits
    // on the guest.
    PeerGroup group([&] { stage.game().step(); });
    startGuestFrom(stage, group, gamePort, discoveryPort, open);
    const auto reached = [&](const char* key) { return guestReached(group, key, 8000); };
    ASSERT_TRUE(reached("fetched")) << group.value("guest", "failed");
    ASSERT_TRUE(reached("donated")) << group.value("guest", "failed");
    const int fish = MuseumManager::allFish[1];
    EXPECT_TRUE(MuseumManager::isDonated(fish)) << "the host flags the guest's fish";
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::bugsDonated), 1) << "and its bug";
    ASSERT_TRUE(NotificationManager::manage && NotificationManager::manage->topNotification);
    const Text* sub = NotificationManager::manage->topNotification->littleText.get();
    ASSERT_TRUE(sub);
    EXPECT_NE(sub->text.find("Donated by " + group.value("guest", "donated")), std::string::npos) << sub->text;
    ASSERT_TRUE(reached("done")) << group.value("guest", "failed");
    // Two is the host's own fish plus the guest's, unchanged by the three bad requests.
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::fishDonated), 2) << "refused requests flag nothing";
    EXPECT_EQ(MuseumManager::donatedCount(MuseumManager::bugsDonated), 1);
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
