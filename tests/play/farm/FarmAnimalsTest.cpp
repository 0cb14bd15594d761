// Owned animals by real play. A guest walks up to the host's hen and pats it: the hen hops, calls and
// shows hearts on the guest's screen at once, and both peers see it patted. After the night the fed,
// patted hen has gained hearts and a day of age on both peers, the feeders they ate from stand empty,
// and the chick beside it, of age, has grown into a hen in the same place. The fed hen has laid an egg
// at its feet; the guest milks the fed cow with the pail, and milking again, by the button or by a
// forged request, gives nothing more; then the guest gathers one of the eggs from the grass.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalHarvest.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/input/Input.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kChick = 9, kHen = 10, kCow = 12;

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    ASSERT_TRUE(me.stepUntil([] { return farmAnimalNamed("Marigold") && farmAnimalNamed("Peep"); }, 900));
    FarmAnimal& hen = *farmAnimalNamed("Marigold");
    me.report("seenName", hen.getAnimalName());
    // Up close and facing it, as a player walks up to an animal.
    ASSERT_TRUE(chunkHere(me, WorldManager::tileOf(hen.object().position())));
    ASSERT_TRUE(standFacingEast(frame, player, hen.object().position() - vec3(1.5f, 0, 0)));
    me.report("inFront", yes(FarmAnimal::inFront(player.object()) == &hen));
    // Interact: the hen answers on this screen before the host has heard of the pat.
    bool answered = false, beforeHost = false;
    for (int press = 0; press < 3 && !answered; ++press) {
        ASSERT_TRUE(standFacingEast(frame, player, hen.object().position() - vec3(1.5f, 0, 0)));
        Input::simulate("<Keyboard>/f", 1);
        for (int i = 0; i < 30 && !answered; ++i) {
            frame();
            answered = !hen.canPat;
            beforeHost = answered && !hen.hasBeenPatted.get();
        }
        Input::simulate("<Keyboard>/f", 0);
        frame();
    }
    me.report("answered", yes(beforeHost));
    me.report("seenPatted", yes(me.stepUntil([&] { return hen.hasBeenPatted.get(); }, 300)));
    const int nights = nightsPassed();
    me.report("awake");
    ASSERT_TRUE(sleepThroughNight([&] { me.step(); }, nights));
    // The morning settles: the black clears and the player stands where it woke.
    for (int i = 0; i < 240; ++i) frame();
    FarmAnimal* after = farmAnimalNamed("Marigold");
    ASSERT_TRUE(me.stepUntil([&] { return (after = farmAnimalNamed("Marigold")) && after->getAnimalAge() == 1; }, 600));
    me.report("hearts", std::to_string(after->getRelationship()));
    me.report("pattedAfter", yes(after->hasBeenPatted.get()));
    FarmAnimal* grown = nullptr;
    ASSERT_TRUE(me.stepUntil(
        [&] { return (grown = farmAnimalNamed("Peep")) && grown->myAi && grown->myAi->animalId == kHen; }, 900));
    me.report("grownKind", std::to_string(grown->myAi->animalId));

    // Milk, once, with the pail in hand.
    FarmAnimal* cow = farmAnimalNamed("Bluebell");
    ASSERT_TRUE(cow);
    Inventory& pockets = *Inventory::instance();
    holdItem("milkingPail", 1);
    // The host learns what is in the hand as the held item is shared.
    const int pail = pockets.idOfKey("milkingPail");
    ASSERT_TRUE(
        me.stepUntil([&] { return player.myEquip && player.myEquip->currentlyHoldingItemId.get() == pail; }, 120));
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(me.stepUntil([&] { return cow->get<FarmAnimalHarvest>()->harvestReady.get(); }, 300));
    ASSERT_TRUE(chunkHere(me, WorldManager::tileOf(cow->object().position())));
    const auto pressInteract = [&] {
        Input::simulate("<Keyboard>/f", 1);
        for (int i = 0; i < 30; ++i) frame();
        Input::simulate("<Keyboard>/f", 0);
        frame();
    };
    // Up to it, facing it; it shifts about as it stands, so the player steps up again before each try.
    bool cowInFront = false;
    for (int press = 0; press < 6 && cow->get<FarmAnimalHarvest>()->harvestReady.get(); ++press) {
        for (const float gap : {2.0f, 2.6f, 3.2f})
            if (standFacingEast(frame, player, cow->object().position() - vec3(gap, 0, 0))) break;
        cowInFront = cowInFront || FarmAnimal::inFront(player.object()) == cow;
        pressInteract();
        me.stepUntil([&] { return !cow->get<FarmAnimalHarvest>()->harvestReady.get(); }, 120);
    }
    me.report("cowInFront", yes(cowInFront));
    me.report("milked", yes(!cow->get<FarmAnimalHarvest>()->harvestReady.get()));
    // Again by the button, and by a forged request: the host gives nothing more.
    pressInteract();
    player.get<CharPickUp>()->CmdHarvestAnimal(cow->netId());
    for (int i = 0; i < 120; ++i) frame();
    me.report("readyAgain", yes(cow->get<FarmAnimalHarvest>()->harvestReady.get()));

    // An egg the hens laid, picked up from the grass by Interact into the guest's own pockets.
    const int egg = pockets.idOfKey("speckledEgg"), golden = pockets.idOfKey("goldenYolkEgg");
    const auto eggs = [&] {
        return pockets.getAmountOfItemInAllSlots(egg) + pockets.getAmountOfItemInAllSlots(golden);
    };
    DroppedItem* laid = nullptr;
    for (DroppedItem* drop : DroppedItem::allOnThisPeer())
        if (drop->isSpawned() && (drop->myItemId.get() == egg || drop->myItemId.get() == golden)) laid = drop;
    ASSERT_TRUE(laid) << "the guest sees the eggs on the grass";
    const vec3 eggAt = laid->object().position();
    ASSERT_TRUE(chunkHere(me, WorldManager::tileOf(eggAt)));
    for (int press = 0; press < 4 && eggs() == 0; ++press) {
        ASSERT_TRUE(standFacingEast(frame, player, eggAt - vec3(press % 2 ? 2.0f : 1.4f, 0, 0)));
        pressInteract();
        me.stepUntil([&] { return eggs() > 0; }, 120);
    }
    me.report("eggPickedUp", yes(eggs() == 1));
}

TEST(FarmAnimals, AGuestPatsAHenAndTheNightFeedsItRaisesItsHeartsAndGrowsTheChick) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    ASSERT_TRUE(makeOwnedAnimal(kChick, "Peep", 7));
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    FarmAnimal& hen = *farmAnimalNamed("Marigold");
    holdStill(hen);
    holdStill(*farmAnimalNamed("Peep"));
    ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 11));
    holdStill(*farmAnimalNamed("Bluebell"));
    farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Peep"))].animalAge = 4;
    // A full feeder a few tiles from each animal.
    WorldManager& world = *WorldManager::instance();
    const int trough = ObjectTables::objectId("feedTroughPlaced");
    ASSERT_GE(trough, 0);
    std::vector<ivec2> feeders;
    for (const char* name : {"Marigold", "Peep", "Bluebell"}) {
        const ivec2 at = WorldManager::tileOf(farmAnimalNamed(name)->object().position());
        const ivec2 t = findTile(at + ivec2(0, 4), [&](ivec2 c) {
            return std::find(feeders.begin(), feeders.end(), c) == feeders.end() && world.onTileMap(c.x, c.y) == -1 &&
                   !world.waterMap(c.x, c.y) && world.heightMap(c.x, c.y) >= 1;
        });
        ASSERT_NE(t, ivec2(-1));
        feeders.push_back(t);
        NetworkMapSharer::Instance->RpcUpdateOnTileObject(trough, t.x, t.y);
        NetworkMapSharer::Instance->RpcOpenCloseTile(t.x, t.y, 1);
    }
    for (int i = 0; i < 5; ++i) frame();
    const ivec2 feeder = feeders[0];
    ASSERT_EQ(world.onTileStatusMap(feeder.x, feeder.y), 1);

    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "awake"); }, 6000));
    EXPECT_EQ(group.value("guest", "seenName"), "Marigold");
    EXPECT_EQ(group.value("guest", "inFront"), "yes");
    EXPECT_EQ(group.value("guest", "answered"), "yes") << "the hop, call and hearts come with the press";
    EXPECT_EQ(group.value("guest", "seenPatted"), "yes") << group.value("guest", "why");
    const FarmAnimalDetails& record = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
    EXPECT_TRUE(record.hasBeenPatted) << "the host's record counts the guest's pat";

    const int nights = nightsPassed();
    NetworkMapSharer::Instance->RpcAddADay(NetworkMapSharer::Instance->mineSeed.get() + 1);
    ASSERT_TRUE(sleepThroughNight([&] { group.round(); }, nights));
    // A new day makes them hungry again: still they stand, for the guest to reach.
    for (const char* name : {"Marigold", "Peep", "Bluebell"})
        if (FarmAnimal* animal = farmAnimalNamed(name)) holdStill(*animal);
    // The hen steps off the egg it laid.
    if (FarmAnimal* layer = farmAnimalNamed("Marigold"); layer && layer->myAi && layer->myAi->myAgent) {
        const vec3 off = layer->object().position() + vec3(0, 0, 6);
        layer->myAi->myAgent->warp(off);
        layer->object().setPosition(off);
    }
    // Each fed hen laid its egg at the night's check, by its feet.
    const int egg = Inventory::instance()->idOfKey("speckledEgg"),
              golden = Inventory::instance()->idOfKey("goldenYolkEgg");
    int eggs = 0;
    for (DroppedItem* drop : DroppedItem::allOnThisPeer())
        eggs += drop->isSpawned() && (drop->myItemId.get() == egg || drop->myItemId.get() == golden);
    EXPECT_EQ(eggs, 2) << "one egg a night from each fed hen, the one grown from the chick among them";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "readyAgain"); }, 6000));
    const FarmAnimalDetails& fed = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Marigold"))];
    EXPECT_EQ(fed.animalRelationShip, 5) << "fed and patted: +5, under the cap of 75";
    EXPECT_TRUE(fed.ateYesterDay);
    EXPECT_FALSE(fed.hasBeenPatted) << "a new day, a new pat";
    for (const ivec2 t : feeders) {
        EXPECT_EQ(world.onTileStatusMap(t.x, t.y), 0) << "each feeder was eaten empty";
        EXPECT_EQ(world.onTileMap(t.x, t.y), trough) << "a feeder is emptied, never taken away";
    }
    EXPECT_EQ(group.value("guest", "hearts"), "5");
    EXPECT_EQ(group.value("guest", "pattedAfter"), "no");
    const FarmAnimalDetails& cow = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Bluebell"))];
    EXPECT_TRUE(cow.ateYesterDay) << "the cow ate from its own feeder";
    const FarmAnimalDetails& chick = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Peep"))];
    EXPECT_EQ(chick.animalId, kHen) << "of age, the chick grows up";
    EXPECT_EQ(chick.animalRelationShip, 3) << "fed but unpatted: +5 - 2";
    EXPECT_EQ(group.value("guest", "grownKind"), std::to_string(kHen));
    EXPECT_EQ(farm.agentInSlot(chick.agentListId), farmAnimalNamed("Peep")) << "the hen in the chick's slot";
    EXPECT_EQ(group.value("guest", "cowInFront"), "yes");
    EXPECT_EQ(group.value("guest", "milked"), "yes") << "the pail takes the milk";
    EXPECT_EQ(group.value("guest", "readyAgain"), "no") << "one product a day, whatever is asked";
    const FarmAnimalDetails& milkedCow = farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed("Bluebell"))];
    EXPECT_TRUE(milkedCow.harvestedToday) << "taken today stays taken through a trip away";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "eggPickedUp"); }, 6000));
    EXPECT_EQ(group.value("guest", "eggPickedUp"), "yes") << "the guest gathers an egg";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
