// Traps by real play. The player sets a critter trap with the use button; a Dartlet that walks onto it
// is caught in a crate on the trap's tile, which the player lifts with Interact, carries to the
// trapper's pen and puts down there: "Delivered a Dartlet" shows, and the crate is gone. A stick
// trap's Dartlet, put down away from the pen, runs free where the crate opens and the trap comes back.
// A strong Burrowump caught fresh breaks out by itself. A guest far from the host sets a trap there, away
// from anything the host has on screen, and the Dartlet that walks onto it is caught all the same; the
// guest lifts its crate, carries it to the trapper's pen and puts it down there, and it is delivered.
// A guest's trap sprung by a strong one shows the guest the crate bucking and bursting, and the trap
// back.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/traps/TrapActivate.h"
#include "animals/traps/TrappedAnimal.h"
#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TrapYard.h"
#include "trade/weight/AnimalDropOffSpot.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kDartlet = 7, kBurrowump = 14;

TEST(Traps, ACreatureBreaksOutOnlyWhenStrongerThanTheTrapAndStillFresh) {
    struct Case {
        bool stick;
        int maxHealth, health;
        float runAway;
        bool breaks;
    };
    for (const Case c : {Case{false, 35, 35, 0, false}, Case{false, 36, 36, 0, true}, Case{false, 36, 24, 0, false},
                         Case{true, 16, 16, 14, false}, Case{true, 16, 16, 13, true}, Case{true, 15, 15, 0, false}})
        EXPECT_EQ(TrappedAnimal::breaksOut(c.stick, c.maxHealth, c.health, c.runAway), c.breaks)
            << (c.stick ? "stick " : "box ") << c.maxHealth << "/" << c.health << " flees at " << c.runAway;
}

/// A cleared yard by the dock on an island of its own, and the player's moves in it: a trap set by hand
/// that a creature of a kind walks onto, a crate lifted with Interact.
class TrapYard : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(island.ready());
        yard = openYard(CreatureIsland::dockGrass(), ivec2(0), 14, 8);
        ASSERT_NE(yard, ivec2(-1));
        clearMaterials(yard, yard + ivec2(13, 7));
        sendCreaturesOffPlot(yard + ivec2(7, 4));
    }

    void pressInteract() { pressInteractKey(frame); }

    /// Sets the trap by hand on the tile, lets a creature of the kind walk onto it and gives the crate
    /// that holds it, or null.
    TrappedAnimal* catchIn(ivec2 tile, const char* item, const char* placed, int species) {
        if (!putByHand(frame, player, tile, item, placed)) return nullptr;
        island.stage.placeOnTile(tile + ivec2(-3, 0));
        island.stage.viewOnPlayer();
        for (int i = 0; i < 5; ++i) frame();
        if (!NetworkNavMesh::nav->SpawnAnAnimalOnTile(species * 10, tile.x, tile.y)) return nullptr;
        TrappedAnimal* crate = nullptr;
        stepUntil(
            frame, [&] { return (crate = crateHolding(species)) != nullptr; }, 300);
        return crate;
    }

    bool liftCrate(TrappedAnimal& crate) { return fm::test::liftCrate(frame, player, crate); }

    FaultWatch faults;
    CreatureIsland island{false};
    CharMovement& player = island.player();
    const Frame frame = [this] { island.game().stepUnseen(1); };
    WorldManager& w = *WorldManager::instance();
    ivec2 yard{-1};
};

TEST_F(TrapYard, ACrateHoldsOnlyAKindOfThisIslandInOneOfItsCoats) {
    // A saved crate or a crate put down frees and earns only for these; anything else is an empty crate,
    // never a creature of some other kind picked by the number.
    const AnimalVariation* coats = AnimalManager::manage->templateOf(kDartlet)->get<AnimalVariation>();
    const int dartletCoats = coats && coats->looks() > 0 ? coats->looks() : 1;
    struct Case {
        int species, variation;
        bool known;
    };
    for (const Case c :
         {Case{kDartlet, 0, true}, Case{kDartlet, dartletCoats - 1, true}, Case{kDartlet, dartletCoats, false},
          Case{kDartlet, -1, false}, Case{kDartlet, 10, false}, Case{-1, 0, false}, Case{4000, 0, false}})
        EXPECT_EQ(TrappedAnimal::isKnownCreature(c.species, c.variation), c.known)
            << "kind " << c.species << " coat " << c.variation;
}

TEST_F(TrapYard, ACaughtCreatureCarriedToTheTrappersPenIsDelivered) {
    // A critter trap set by hand catches the Dartlet that steps on it; the trap leaves its tile.
    const ivec2 trapTile = yard + ivec2(4, 2);
    TrappedAnimal* crate = catchIn(trapTile, "critterTrap", "critterTrapPlaced", kDartlet);
    ASSERT_TRUE(crate) << "no crate on the trap's tile";
    EXPECT_EQ(w.onTileMap(trapTile.x, trapTile.y), -1) << "the sprung trap left its tile";
    EXPECT_TRUE(crate->caught.get()) << "a Dartlet is no match for a critter trap";
    EXPECT_TRUE(crate->object().findDeep("Caught")) << "the Dartlet shows inside";

    // Carried to the trapper's pen and put down there, it is delivered.
    ASSERT_TRUE(liftCrate(*crate));
    const Ref<TrappedAnimal> delivered(crate);
    standFacingEast(frame, player, player.object().position());
    const vec3 ahead = player.object().position() + vec3(0.4f, 0, 0);
    AnimalDropOffSpot::placeTrapDropOff(
        nullptr,
        vec3(ahead.x, static_cast<float>(w.heightMap(WorldManager::tileOf(ahead).x, WorldManager::tileOf(ahead).y)),
             ahead.z),
        quat(1, 0, 0, 0));
    for (int i = 0; i < 5; ++i) frame();
    pressInteract();
    EXPECT_TRUE(stepUntil(
        frame, [&] { return chatSays("Delivered a Dartlet"); }, 300))
        << "no word of the delivery";
    EXPECT_TRUE(stepUntil(
        frame, [&] { return !delivered; }, 300))
        << "the delivered crate stays";
}

TEST_F(TrapYard, ACrateSetDownElsewhereLetsItsCreatureGoAndAStrongOneBreaksOut) {
    // A stick trap's Dartlet, put down away from the pen: the crate opens, the Dartlet runs free, the
    // trap comes back.
    const ivec2 stickTile = yard + ivec2(4, 2);
    TrappedAnimal* second = catchIn(stickTile, "stickTrap", "stickTrapPlaced", kDartlet);
    ASSERT_TRUE(second);
    ASSERT_TRUE(liftCrate(*second));
    const Ref<TrappedAnimal> opened(second);
    standFacingEast(frame, player, vec3(2.0f * (yard.x + 8), 0, 2.0f * (yard.y + 6)));
    pressInteract();
    vec3 openedAt = second->object().position();
    EXPECT_TRUE(stepUntil(
        frame,
        [&] {
            if (opened) openedAt = opened->object().position();
            return !opened;
        },
        600))
        << "the crate put down stays shut";
    bool free = false;
    for (AnimalAI* a : creaturesNear(openedAt, 8)) free = free || (a->animalId == kDartlet && !a->isDead());
    EXPECT_TRUE(free) << "the Dartlet runs free where its crate opened";
    const int stickItem = Inventory::instance()->idOfKey("stickTrap");
    bool trapBack = false;
    stepUntil(
        frame,
        [&] {
            for (DroppedItem* drop : DroppedItem::allOnThisPeer())
                if (drop->isSpawned() && drop->myItemId.get() == stickItem) trapBack = true;
            return trapBack;
        },
        120);
    EXPECT_TRUE(trapBack) << "the stick trap comes back as an item";

    // A Burrowump, stronger than the critter trap and unhurt, breaks out by itself.
    TrappedAnimal* strong = catchIn(yard + ivec2(12, 5), "critterTrap", "critterTrapPlaced", kBurrowump);
    ASSERT_TRUE(strong);
    EXPECT_FALSE(strong->caught.get());
    const Ref<TrappedAnimal> bursting(strong);
    ASSERT_TRUE(strong->anim && strong->obs);
    stepUntil(
        frame, [&] { return bursting && bursting->anim->currentState() == "Struggle"; }, 60);
    EXPECT_EQ(bursting ? bursting->anim->currentState() : "", "Struggle") << "the crate bucks as it breaks out";
    EXPECT_TRUE(bursting && bursting->obs->enabled()) << "until it opens it stands in creatures' way";
    bool burst = false, aside = false;
    EXPECT_TRUE(stepUntil(
        frame,
        [&] {
            if (bursting && bursting->anim->currentState() == "Open") {
                burst = true;
                aside = !bursting->obs->enabled() && !bursting->get<PickUpAndCarry>()->canBePickedUp.get();
            }
            return !bursting;
        },
        8 * 60))
        << "the strong one stays caught";
    EXPECT_TRUE(burst) << "the crate bursts open";
    EXPECT_TRUE(aside) << "an opening crate is out of the way and cannot be lifted";
}

/// The guest walks to the tile named TRAP and sets a critter trap there by hand; the tile, or (-1, -1).
ivec2 guestSetsTrap(Guest& guest) {
    const ivec2 trap = settingTile("TRAP");
    if (!guest.standAt(trap + ivec2(-3, 0)) ||
        !putByHand(guest.frame, guest.player, trap, "critterTrap", "critterTrapPlaced"))
        return ivec2(-1);
    guest.me.report("set");
    return trap;
}

void runFarTrapper(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 trap = guestSetsTrap(guest);
    ASSERT_NE(trap, ivec2(-1));
    // The guest sees the crate on its trap's tile and the trap gone from it.
    me.report("seenCrate", yes(me.stepUntil(
                               [&] {
                                   const TrappedAnimal* crate = crateHolding(kDartlet);
                                   return crate && w.onTileMap(trap.x, trap.y) == -1 &&
                                          WorldManager::tileOf(crate->object().position()) == trap;
                               },
                               900)));
    // Lifted, carried to the pen a few tiles east and put down inside it.
    TrappedAnimal* crate = crateHolding(kDartlet);
    ASSERT_TRUE(crate);
    const bool lifted = liftCrate(frame, player, *crate);
    me.report("lifted", yes(lifted));
    ASSERT_TRUE(lifted);
    const ivec2 penTile = settingTile("PEN");
    putUpTrapperPen(penTile);
    const vec3 pen(2.0f * penTile.x, static_cast<float>(w.heightMap(penTile.x, penTile.y)), 2.0f * penTile.y);
    const Ref<TrappedAnimal> delivered(crate);
    setCrateDown(frame, player, pen - vec3(2.0f, 0, 0));
    me.report("told", yes(me.stepUntil([] { return chatSays("Delivered a Dartlet"); }, 600)));
    // Gone from the guest's island (its copy put away unseen).
    me.report("crateGone",
              yes(me.stepUntil([&] { return !delivered || !delivered->object().activeInHierarchy(); }, 600)));
    me.report("done");
}

void runStrongOneWatcher(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 trap = guestSetsTrap(guest);
    ASSERT_NE(trap, ivec2(-1));
    TrappedAnimal* crate = nullptr;
    me.report("seenCrate", yes(me.stepUntil([&] { return (crate = crateHolding(kBurrowump)) != nullptr; }, 900)));
    ASSERT_TRUE(crate);
    const Ref<TrappedAnimal> bursting(crate);
    bool bucked = false;
    me.report("opened", yes(me.stepUntil(
                            [&] {
                                bucked = bucked ||
                                         (bursting && bursting->anim && bursting->anim->currentState() == "Struggle");
                                // Gone from the guest's island, or its copy put away unseen.
                                return !bursting || !bursting->object().activeInHierarchy();
                            },
                            900)));
    me.report("bucked", yes(bucked));
    bool free = false;
    me.stepUntil(
        [&] {
            for (AnimalAI* a : creaturesNear(vec3(2.0f * trap.x, 0, 2.0f * trap.y), 10))
                free = free || (a->animalId == kBurrowump && !a->isDead());
            return free;
        },
        300);
    me.report("free", yes(free));
    const int trapItem = Inventory::instance()->idOfKey("critterTrap");
    me.report("trapBack", yes(me.stepUntil(
                              [&] {
                                  for (DroppedItem* drop : DroppedItem::allOnThisPeer())
                                      if (drop->isSpawned() && drop->myItemId.get() == trapItem) return true;
                                  return false;
                              },
                              300)));
    me.report("done");
}

// A guest sets a critter trap by hand and a Burrowump, too strong for it and unhurt, walks onto it: on
// the guest's screen its crate bucks and bursts, the Burrowump stands free by the trap's tile and the
// trap lies there to be taken back; on the host the crate was never holding it and is gone.
TEST(Traps, AStrongCreatureBreaksOutOfAGuestsTrapSeenByTheGuest) {
    FaultWatch faults;
    if (playedAsGuest(runStrongOneWatcher)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 yard = openYard(dock + ivec2(6, 6), ivec2(0), 10, 6);
    ASSERT_NE(yard, ivec2(-1));
    clearMaterials(yard, yard + ivec2(9, 5));
    const ivec2 trap = yard + ivec2(5, 3);
    auto& w = *WorldManager::instance();
    PeerGroup group(frame);
    startGuest(group, {{"TRAP", trap}});
    const int placed = ObjectTables::objectId("critterTrapPlaced");
    ASSERT_TRUE(
        group.runUntil([&] { return group.reported("guest", "set") && w.onTileMap(trap.x, trap.y) == placed; }, 6000));
    ASSERT_TRUE(group.runUntil(
        [&] { return NetworkNavMesh::nav->SpawnAnAnimalOnTile(kBurrowump * 10, trap.x, trap.y) != nullptr; }, 600));
    TrappedAnimal* crate = nullptr;
    ASSERT_TRUE(group.runUntil([&] { return (crate = crateHolding(kBurrowump)) != nullptr; }, 900))
        << "the Burrowump walked over the guest's trap";
    EXPECT_FALSE(crate->caught.get()) << "too strong for a critter trap";
    const Ref<TrappedAnimal> hostsCrate(crate);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 3000));
    EXPECT_EQ(group.value("guest", "seenCrate"), "yes");
    EXPECT_EQ(group.value("guest", "bucked"), "yes") << "the guest sees the crate buck";
    EXPECT_EQ(group.value("guest", "opened"), "yes") << "and burst";
    EXPECT_EQ(group.value("guest", "free"), "yes") << "the Burrowump stands free on the guest's screen";
    EXPECT_EQ(group.value("guest", "trapBack"), "yes") << "the trap comes back";
    EXPECT_FALSE(hostsCrate) << "the burst crate is gone on the host";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

TEST(Traps, AGuestsTrapFarFromTheHostCatchesACreatureThatTheGuestDelivers) {
    FaultWatch faults;
    if (playedAsGuest(runFarTrapper)) return;
    ASSERT_TRUE(hostMainScene());
    runNavigationArea();
    auto& w = *WorldManager::instance();
    // Far enough from the host, who stays by the dock, that its own view of the island never reaches.
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 yard = openYard(dock + ivec2(-60, 80), ivec2(0), 14, 6);
    ASSERT_NE(yard, ivec2(-1));
    const ivec2 trap = yard + ivec2(5, 3);
    ASSERT_GT(glm::length(vec2(trap - dock)), 60.0f);

    // The trapper's pen stands a few tiles east of the trap, on the host as on the guest.
    const ivec2 penTile = yard + ivec2(11, 3);
    putUpTrapperPen(penTile);
    PeerGroup group(frame);
    startGuest(group, {{"TRAP", trap}, {"PEN", penTile}});
    const int placed = ObjectTables::objectId("critterTrapPlaced");
    ASSERT_TRUE(
        group.runUntil([&] { return group.reported("guest", "set") && w.onTileMap(trap.x, trap.y) == placed; }, 6000));
    for (TrapActivate* shown : Scene::current().findObjectsOfType<TrapActivate>())
        ASSERT_GT(glm::length(shown->object().position() - vec3(2.0f * trap.x, 0, 2.0f * trap.y)), 4.0f)
            << "the host has the guest's trap on screen";

    AnimalAI* dartlet = nullptr;
    ASSERT_TRUE(group.runUntil(
        [&] { return (dartlet = NetworkNavMesh::nav->SpawnAnAnimalOnTile(kDartlet * 10, trap.x, trap.y)) != nullptr; },
        600));
    TrappedAnimal* crate = nullptr;
    EXPECT_TRUE(group.runUntil([&] { return (crate = crateHolding(kDartlet)) != nullptr; }, 900))
        << "the Dartlet walked over the guest's trap uncaught";
    EXPECT_EQ(w.onTileMap(trap.x, trap.y), -1) << "the sprung trap left its tile";
    const Ref<TrappedAnimal> guestsCrate(crate);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 3000));
    EXPECT_EQ(group.value("guest", "seenCrate"), "yes");
    EXPECT_EQ(group.value("guest", "lifted"), "yes");
    EXPECT_EQ(group.value("guest", "told"), "yes") << "the guest hears of its delivery";
    EXPECT_EQ(group.value("guest", "crateGone"), "yes");
    EXPECT_FALSE(guestsCrate) << "the delivered crate is gone on the host";
    EXPECT_TRUE(chatSays("Delivered a Dartlet")) << "the host hears of it too";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
