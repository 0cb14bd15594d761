// What the host sends about a resident's hands and face is checked by every peer before it is shown:
// a known item is built in the hand and a new one replaces it, an unknown item leaves the hands empty,
// an off-map target is no target; an emotion the face does not have is ignored, and a sky gaze asked
// for too long is cut short.
#include "ResidentDayStage.h"
#include "engine/animation/Animator.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/NPCDetails.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/looks/NPCIk.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(ResidentHands, BuildsKnownItemsRefusesUnknownOnesAndBoundsWhatTheWireAsks) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    NPCAI* resident = freeResidentAt(2, dock() + vec3(0, 0, 6));
    ASSERT_TRUE(resident);
    NPCHoldsItems& hands = handsOf(*resident);
    // Its own day would change what it holds meanwhile: its search for tasks rests.
    tasksOf(*resident).stopRoutine(tasksOf(*resident).myTaskRoutine);

    struct Case {
        const char* what;
        int id;
        int shown;
        bool model;
    };
    const int axe = NPCDoesTasks::idOf("roughAxe"), can = NPCDoesTasks::idOf("wateringCan");
    ASSERT_GE(axe, 0);
    ASSERT_GE(can, 0);
    for (const Case& c : {Case{"an axe", axe, axe, true}, Case{"a can in place of it", can, can, true},
                          Case{"an item no catalogue has", 1 << 20, -1, false}, Case{"nothing", -1, -1, false}}) {
        hands.changeItemHolding(c.id);
        frame();
        EXPECT_EQ(hands.holding(), c.shown) << c.what;
        EXPECT_EQ(bool(hands.holdingModel), c.model) << c.what;
    }
    // Empty hands end the use as well.
    hands.changeItemHolding(can);
    hands.setUsing(true);
    hands.changeItemHolding(-1);
    EXPECT_FALSE(hands.usingItem.get());

    hands.currentlyTargetingPos = vec2(-5, 1e6f);
    frame();
    EXPECT_EQ(hands.objectAttacking, nullptr) << "an off-map tile is no target";

    // The face: an unknown emotion is ignored; a gaze asked for ten minutes lasts at most its bound.
    NPCDoesTasks& tasks = tasksOf(*resident);
    tasks.RpcPlayEmotion(999);
    tasks.RpcPlayEmotion(-3);
    runFor(5, [] { return false; });
    tasks.RpcLookAtSkyAndGlee(600);
    NPCIk& look = *resident->get<NPCIk>();
    EXPECT_TRUE(runFor(30, [&] { return look.lookAtSky; })) << "it looks up";
    EXPECT_TRUE(runFor((NPCDoesTasks::maxSkySeconds + 2) * 60, [&] { return !look.lookAtSky; }))
        << "and down again within the bound";
}

TEST(ResidentHands, FliesItsOwnKiteOnTheSkyFestAndItsShopSaysWhyItIsClosed) {
    FaultWatch faults;
    ASSERT_TRUE(hostByTheDock());
    // A festival needs its band stand; then the sky festival's date, set up as the morning would.
    const int stand = ObjectTables::objectId("bandStand");
    const ivec2 at = inlandTile(1);
    ASSERT_GE(stand, 0);
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(stand, at.x, at.y, 1);
    ASSERT_TRUE(runFor(120, [&] { return WorldManager::instance()->onTileMap(at.x, at.y) == stand; }));
    WorldManager& world = *WorldManager::instance();
    world.day = 4;
    world.week = 3;
    world.month = 3;
    TownEventManager::setUpTownEventForDate();
    ASSERT_EQ(TownEventManager::townEventOn(), TownEventManager::TownEventType::SkyFest);
    RealWorldTimeLight::time->currentHour = 15;

    constexpr int kGrocer = 1;
    const NPCDetails& grocer = *NPCDetails::get(kGrocer);
    const int own = NPCDoesTasks::idOf(grocer.skyFestKite);
    ASSERT_GE(own, 0) << "its definition names a kite the catalogue has";
    // The festival gathers its residents round the band stand, and the kites go up there: the player
    // comes to the festival too, so that the ground round the stand is live about it rather than at the
    // edge of what runs, where a resident walking to its spot would step out of the player's reach.
    const NPCBuildingDoors* floor = TownManager::shopFloor(static_cast<int>(Locations::BandStand));
    ASSERT_TRUE(floor && floor->outside);
    const vec3 festivalGround = floor->outside->position();
    putPlayer(*localPlayer(), festivalGround + vec3(0, 1, -4));
    NPCAI* resident = freeResidentAt(kGrocer, festivalGround);
    ASSERT_TRUE(resident);
    ASSERT_NE(own, NPCDoesTasks::idOf(tasksOf(*resident).kite))
        << "the fixture needs a kite of its own, not the everyday one";
    // The festival may send it off and bring it back as another live body: look it up each frame.
    const auto flying = [&] {
        NPCAI* now = liveResident(kGrocer);
        return now && handsOf(*now).holding() == own && tasksOf(*now).IsFlyingKite();
    };
    EXPECT_TRUE(runFor(60 * 60, flying)) << "it flies its own kite";

    // Its shop's closed days give way to the festival, in the player's language.
    ConversationObject talk;
    talk.targetOpenings.talkingAboutNPC = kGrocer;
    const std::string festival =
        TownEventManager::getEventName(TownEventManager::checkEventDay(world.day, world.week, world.month));
    EXPECT_EQ(ConversationManager::manage->CheckLineForReplacement("<getClosedDays>", talk, -1),
              "Closed for " + festival);
    TransLoader::Instance->languageKey = "fr";
    TransLoader::Instance->LoadOtherTrans();
    EXPECT_EQ(ConversationManager::manage->CheckLineForReplacement("<getClosedDays>", talk, -1),
              "Fermé pour " + TransLoaderHalper::ToTrans(festival));
    EXPECT_EQ(ConversationManager::manage->CheckLineForReplacement("<getOpeningHours>", talk, -1).rfind("Ouvert : ", 0),
              0u);
    TransLoader::Instance->languageKey = "";
    TransLoader::Instance->LoadOtherTrans();
}

} // namespace
} // namespace fm::test
