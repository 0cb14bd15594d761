// Three farm days by real play, host and guest. A hen and a chick of two days graze by the dock beside
// a feed silo and two empty troughs within its reach. Each day the guest pours two scoops of pellets
// into the silo with the use button and pats the hen by Interact, which the host's record counts; then
// both peers sleep. The first night finds the troughs empty, so the patted hen's hearts hold; the silo
// fills the troughs overnight. The next two nights the hen has eaten and gains five hearts a night, seen
// on the guest; and on the third night the chick, five days old, grows into a hen.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/input/Input.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

constexpr int kChick = 9, kHen = 10, kDays = 3;

void runFarmhand(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 silo = settingTile("SILO");
    for (int day = 1; day <= kDays; ++day) {
        const std::string d = std::to_string(day);
        // Two scoops of pellets into the silo, one press each.
        ASSERT_TRUE(guest.standAt(silo));
        const int before = w.onTileStatusMap(silo.x, silo.y);
        holdItem("fodderPellets", 2);
        bool poured = true;
        for (int scoop = 1; scoop <= 2 && poured; ++scoop) {
            Input::simulate("<Mouse>/leftButton", 1);
            for (int i = 0; i < 6; ++i) frame();
            Input::simulate("<Mouse>/leftButton", 0);
            poured = me.stepUntil([&] { return w.onTileStatusMap(silo.x, silo.y) == before + scoop; }, 120);
            for (int i = 0; i < 20; ++i) frame();
        }
        me.report("poured" + d, yes(poured));
        FarmAnimal* hen = nullptr;
        ASSERT_TRUE(me.stepUntil([&] { return (hen = farmAnimalNamed("Marigold")) != nullptr; }, 600));
        ASSERT_TRUE(chunkHere(me, WorldManager::tileOf(hen->object().position())));
        me.report("patted" + d, yes(patByHand(guest.frame, guest.player, *hen) &&
                                    me.stepUntil([&] { return hen->hasBeenPatted.get(); }, 300)));
        const int nights = nightsPassed();
        me.report("ready" + d);
        ASSERT_TRUE(sleepThroughNight([&] { me.step(); }, nights));
        for (int i = 0; i < 240; ++i) frame();
        ASSERT_TRUE(
            me.stepUntil([&] { return (hen = farmAnimalNamed("Marigold")) && hen->getAnimalAge() == day; }, 900));
        me.report("hearts" + d, std::to_string(hen->getRelationship()));
        FarmAnimal* young = nullptr;
        me.stepUntil([&] { return (young = farmAnimalNamed("Peep")) && young->getAnimalAge() == day; }, 600);
        me.report("youngKind" + d, young && young->myAi ? std::to_string(young->myAi->animalId) : "none");
    }
}

TEST(FarmDays, ThreeDaysOfFeedingAndPatsRaiseTheHensHeartsAndTheChickGrowsUp) {
    FaultWatch faults;
    if (playedAsGuest(runFarmhand)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    ASSERT_TRUE(makeOwnedAnimal(kChick, "Peep", 7));
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Peep"))].animalAge = 2;
    for (const char* name : {"Marigold", "Peep"}) holdStill(*farmAnimalNamed(name));

    // A silo a few tiles from the hen, with an empty trough on either side within its reach.
    WorldManager& world = *WorldManager::instance();
    const ivec2 henTile = WorldManager::tileOf(farmAnimalNamed("Marigold")->object().position());
    const ivec2 silo = findTile(henTile + ivec2(0, 5), [&](ivec2 c) {
        for (const ivec2 t : {c, c + ivec2(-2, 0), c + ivec2(3, 0), c + ivec2(-1, 0)})
            if (world.onTileMap(t.x, t.y) != -1 || world.waterMap(t.x, t.y) || world.heightMap(t.x, t.y) < 1)
                return false;
        return true;
    });
    ASSERT_NE(silo, ivec2(-1));
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("feedSiloPlaced"), silo.x, silo.y);
    const int trough = ObjectTables::objectId("feedTroughPlaced");
    const ivec2 troughs[] = {silo + ivec2(-2, 0), silo + ivec2(3, 0)};
    for (const ivec2 t : troughs) sharer.RpcUpdateOnTileObject(trough, t.x, t.y);
    // Put up empty, as a silo and troughs newly built stand.
    for (const ivec2 t : {silo, troughs[0], troughs[1]}) sharer.RpcGiveOnTileStatus(0, t.x, t.y);
    for (int i = 0; i < 5; ++i) frame();

    PeerGroup group(frame);
    startGuest(group, {{"SILO", silo}});
    const FarmAnimalDetails* hen = &farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
    const int expectedHearts[kDays] = {0, 5, 10};
    for (int day = 1; day <= kDays; ++day) {
        const std::string d = std::to_string(day);
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready" + d); }, 9000)) << "day " << d;
        EXPECT_EQ(group.value("guest", "poured" + d), "yes") << "day " << d;
        EXPECT_EQ(world.onTileStatusMap(silo.x, silo.y), 2) << "two scoops in the silo on day " << d;
        EXPECT_EQ(group.value("guest", "patted" + d), "yes") << "day " << d;
        hen = &farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
        EXPECT_TRUE(hen->hasBeenPatted) << "the host counts the guest's pat on day " << d;

        const int nights = nightsPassed();
        sharer.RpcAddADay(sharer.mineSeed.get() + day);
        ASSERT_TRUE(sleepThroughNight([&] { group.round(); }, nights));
        for (const char* name : {"Marigold", "Peep"})
            if (FarmAnimal* animal = farmAnimalNamed(name)) holdStill(*animal);
        hen = &farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
        EXPECT_EQ(hen->ateYesterDay, day > 1) << "the troughs are full from the second day, night " << d;
        EXPECT_EQ(hen->animalRelationShip, expectedHearts[day - 1]) << "night " << d;
        for (const ivec2 t : troughs)
            EXPECT_EQ(world.onTileStatusMap(t.x, t.y), 1) << "the silo fills each trough overnight, night " << d;
        EXPECT_EQ(world.onTileStatusMap(silo.x, silo.y), 0) << "its two scoops poured out, night " << d;
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "youngKind" + d); }, 6000));
        EXPECT_EQ(group.value("guest", "hearts" + d), std::to_string(expectedHearts[day - 1])) << "night " << d;
        EXPECT_EQ(group.value("guest", "youngKind" + d), std::to_string(day < kDays ? kChick : kHen))
            << "the chick grows up on the night it is five days old, night " << d;
    }
    EXPECT_EQ(farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Peep"))].animalId, kHen);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
