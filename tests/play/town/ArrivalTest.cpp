// A new island by real input: the airship flies in over the sea while the narrator speaks (a line
// goes on by itself when nobody presses, and pressing reads on), the screen fades, the player lands on the dock and the
// guide comes to welcome it, handing over journal and map through the received-items window, which starts the clock. A
// guest who joins during the flight waits until the landing, then arrives with journal and map. The balloon moored on
// the dock flies off once the welcome is over, and the dock's walls go when the player walks ashore.
#include "support/Arrival.h"
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "generation/island/GenerateMap.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/NPCManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "town/arrival/BalloonFlyAway.h"
#include "town/arrival/SouthCityResident.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kGuide = 6;

const std::string& readingName() {
    static const std::string none;
    const ConversationManager* runner = ConversationManager::manage;
    return runner && runner->conversationToReadThrough && ConversationManager::IsConversationActive()
               ? runner->conversationToReadThrough->name
               : none;
}

int dockStatus() {
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    return WorldManager::instance()->onTileStatusMap(dock.x, dock.y);
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    me.report("joined", TownManager::journalUnlocked() && TownManager::mapUnlocked() ? "journalAndMap" : "without");
    me.finish();
    std::_Exit(0);
}

TEST(Arrival, FlightLandingWelcomeJournalMapAndClockWithAGuestWaitingForTheLanding) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    const bool pictures = std::getenv("FENMOOR_SHOTS") != nullptr;
    Game game({.drawing = pictures});
    ASSERT_TRUE(hostNewIslandFromTitle(game));

    // The flight: the airship comes in from over the island toward the sea past the dock, at an even
    // pace, while journal, map and clock wait.
    ASSERT_TRUE(game.waitForUnseen([] { return FirstConnectAirShip::connect != nullptr && localPlayer(); }, 2400))
        << "a new island begins with the airship";
    const vec3 dock = WorldManager::instance()->spawnPos;
    FirstConnectAirShip& ship = *FirstConnectAirShip::connect;
    EXPECT_LT(ship.object().position().x, dock.x - 100);
    EXPECT_TRUE(TownManager::firstConnectPending());
    EXPECT_FALSE(TownManager::journalUnlocked());
    EXPECT_FALSE(TownManager::mapUnlocked());
    const int minuteAtStart = RealWorldTimeLight::time->currentMinute;
    ASSERT_TRUE(game.waitFor([] { return readingName() == "ArrivalIntroduction"; }, 300)) << "the narrator speaks";
    // Aboard, the ears fly with the airship: the camera's rest is not what is heard.
    const AudioListener* cameraEars = CameraController::control->object().get<AudioListener>();
    ASSERT_NE(cameraEars, nullptr);
    EXPECT_FALSE(cameraEars->enabled());
    EXPECT_NE(AudioListener::current(), cameraEars);

    // Aboard, the figure standing for the newcomer wears the player's skin and hair under its hat;
    // a fellow traveller wears a look of its own.
    std::vector<SouthCityResident*> figures;
    ship.object().getAllInChildren(figures, true);
    ASSERT_EQ(figures.size(), 2u);
    const SouthCityResident& newcomer = *(figures[0]->isPlayer ? figures[0] : figures[1]);
    const SouthCityResident& traveller = *(figures[0]->isPlayer ? figures[1] : figures[0]);
    const EquipItemToChar& looks = *localPlayer()->myEquip;
    EXPECT_EQ(newcomer.object().getInChildren<CharacterBody>()->skinColour(),
              CharacterCreatorScript::create->getSkinTone(looks.skinId.get()));
    ASSERT_TRUE(game.waitFor([&] { return newcomer.hairObject() && traveller.hairObject(); }, 60));
    EXPECT_TRUE(newcomer.hairObject()->find("Hair_Hat")->activeSelf()) << "the hair is tucked under the hat";
    EXPECT_FALSE(newcomer.hairObject()->find("Hair")->activeSelf());

    // A guest joins mid-flight and waits.
    const auto round = [&] { game.stepUnseen(); };
    PeerGroup group(round);
    startGuest(group);

    // Each line of the introduction types out letter by letter and, when nobody presses, gives way to
    // the next by itself once it has stood its time.
    Text& line = *ConversationManager::manage->conversationText;
    const std::string firstText = line.text;
    EXPECT_EQ(firstText.find("<IslandName>"), std::string::npos) << "the island is named: " << firstText;
    float worstStep = 0, lastX = ship.object().position().x;
    int frames = 0, shown = line.maxVisible, steps = 0;
    bool neverBack = true;
    for (; frames < 16 * 60 && readingName() == "ArrivalIntroduction" && line.text == firstText; ++frames) {
        group.round();
        worstStep = std::max(worstStep, std::abs(ship.object().position().x - lastX));
        lastX = ship.object().position().x;
        if (line.text != firstText) break;
        const int now = line.maxVisible;
        neverBack = neverBack && now >= shown;
        steps += now > shown ? 1 : 0;
        shown = now;
        if (pictures && steps == 40) game.screenshot("arrival_narration");
    }
    EXPECT_TRUE(neverBack) << "the line types on, never back";
    EXPECT_GT(steps, 20) << "typed out, not shown at once";
    EXPECT_EQ(readingName(), "ArrivalIntroduction");
    EXPECT_NE(line.text, firstText) << "the first line went on by itself";
    EXPECT_GT(frames, static_cast<int>(FirstConnectAirShip::kLineSeconds * 60)) << "but only after standing its time";
    EXPECT_LT(worstStep, 0.6f) << "the flight is smooth";
    if (pictures) game.screenshot("arrival_flight");
    EXPECT_FALSE(group.reported("guest", "joined")) << "the guest waits while the airship flies";

    // Pressing on reads the rest without waiting out each line; the landing follows the fade, with the
    // guide coming to welcome.
    int pressing = 0;
    ASSERT_TRUE(readThrough([&] {
        ++pressing;
        group.round();
    }));
    EXPECT_LT(pressing, static_cast<int>(FirstConnectAirShip::kLineSeconds * 60)) << "the lines were pressed on";
    ASSERT_TRUE(group.runUntil([] { return readingName() == "GuideFirstWords"; }, 3600))
        << "the guide welcomes the newcomer";
    EXPECT_EQ(AudioListener::current(), cameraEars) << "landed, the camera hears again";
    EXPECT_FALSE(TownManager::firstConnectPending()) << "the landing is over once the guide is there";
    EXPECT_TRUE(NPCManager::hasMovedIn(kGuide));
    EXPECT_TRUE(NPCManager::status(kGuide)->hasMet);
    EXPECT_EQ(dockStatus(), BalloonFlyAway::kMooredStatus) << "the balloon is moored at the dock";
    const vec3 stands = localPlayer()->object().position();
    EXPECT_LT(glm::distance(vec2(stands.x, stands.z), vec2(dock.x, dock.z)), 6.f) << "the player stands on the dock";
    ASSERT_TRUE(InvisibleWallsDissapear::onDock());
    EXPECT_TRUE(InvisibleWallsDissapear::onDock()->object().activeInHierarchy()) << "walls keep the player on the dock";
    if (pictures) game.screenshot("arrival_welcome");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 1200)) << "the guest arrives";
    EXPECT_EQ(group.value("guest", "joined"), "journalAndMap") << "a later guest has journal and map at once";

    // The welcome's last line hands over journal and map; the journal starts the clock.
    EXPECT_EQ(RealWorldTimeLight::time->currentMinute, minuteAtStart) << "the clock waits for the journal";
    ASSERT_TRUE(readThrough([&] { group.round(); }));
    ASSERT_TRUE(group.runUntil([] { return GiftedItemWindow::windowOpen(); }, 300)) << "the gifts are shown";
    if (pictures) game.screenshot("arrival_journal");
    int rounds = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            ++rounds;
            if (GiftedItemWindow::windowOpen() && rounds % 30 == 0) Input::simulate("<Mouse>/leftButton", 1);
            if (rounds % 30 == 2) Input::simulate("<Mouse>/leftButton", 0);
            return TownManager::journalUnlocked() && TownManager::mapUnlocked() && !GiftedItemWindow::windowOpen();
        },
        1200));
    Input::simulate("<Mouse>/leftButton", 0);
    EXPECT_TRUE(playThroughArrival([&] { group.round(); })) << "the welcome ends";
    EXPECT_TRUE(group.runUntil([&] { return RealWorldTimeLight::time->currentMinute != minuteAtStart; }, 1800))
        << "the clock runs";

    // Ashore: the dock's walls are gone; the player walks on inland, the balloon drifts away and the
    // dock shows its everyday look.
    EXPECT_FALSE(InvisibleWallsDissapear::onDock() && InvisibleWallsDissapear::onDock()->object().activeInHierarchy());
    const vec3 inland = NPCManager::checkPositionIsOnNavmesh(dock + vec3(-20, 0, 0));
    ASSERT_NE(inland, vec3(0)) << "there is land behind the dock";
    localPlayer()->object().setPosition(inland + vec3(0, 0.5f, 0));
    if (Rigidbody* body = localPlayer()->MyRigidBody.get()) body->teleport(inland + vec3(0, 0.5f, 0));
    EXPECT_TRUE(group.runUntil([] { return dockStatus() == 0; }, 60 * 60)) << "the balloon flies off";
    if (pictures) game.screenshot("arrival_ashore");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
