// Bugs and sea creatures alive on the island, hosted by a lone player: each species builds its own
// model with its manner (a stinger stands its ground, a glow-bug lights up), an id that is no species
// of the kind is never built, a crawler that walks into water drowns while a flier over it does not,
// a diver takes a sea creature by hand with the Interact key, and the host takes out of the world only
// a live bug or a live sea creature whatever id a peer sends.
#include "../player/PlayerStage.h"
#include "BugStage.h"

#include "animals/AnimalManager.h"
#include "animals/bugs/BugAppearance.h"
#include "animals/bugs/ReleaseBug.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "player/CharMovement.h"
#include "progression/pedia/PediaManager.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

ivec2 seaNear(ivec2 from, int depth) {
    const WorldManager& world = *WorldManager::instance();
    return PlayerStage::nearestTile(
        from, 3, [&](ivec2 n, ivec2) { return world.waterMap(n.x, n.y) && world.heightMap(n.x, n.y) <= -depth; });
}

vec3 tileCentre(ivec2 t, float y) { return vec3(2.0f * t.x, y, 2.0f * t.y); }

TEST(BugsLive, EverySpeciesBuildsItsModelAndManner) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    const vec3 at = stage.player().object().position() + vec3(4, 0, 0);
    const std::vector<int> bugs = shippedSpecies(false), sea = shippedSpecies(true);
    BugTypes* bug = letOut(bugs.front(), at);
    BugTypes* shell = letOut(sea.front(), at, true);
    ASSERT_TRUE(bug && shell);
    stage.game().step(2);
    for (int id : bugs) {
        bug->bugType = id;
        const BugIdentity& kind = *Inventory::instance()->item(id)->bug;
        ASSERT_TRUE(bug->myBugModel) << id;
        EXPECT_TRUE(bug->myBugModel->getInChildren<BugAppearance>(true)) << id;
        EXPECT_EQ(bug->bugLight->activeSelf(), kind.glows) << id;
        EXPECT_EQ(bug->myAttackBox->object().activeSelf(), kind.attacksWhenClose) << id;
        EXPECT_EQ(bug->myAttackBox->poisonDamage, kind.poisonOnAttack) << id;
        EXPECT_EQ(bug->myAi->isSkiddish, !kind.attacksWhenClose) << id << ": only a stinger stands its ground";
        EXPECT_EQ(bug->myAi->baseSpeed, kind.bugBaseSpeed) << id;
        // A crawler watches its feet for water; a flier has none to watch.
        EXPECT_EQ(bool(bug->groundBugTrans), !kind.isFlyingBug) << id;
    }
    for (int id : sea) {
        shell->bugType = id;
        ASSERT_TRUE(shell->myBugModel) << id;
        EXPECT_EQ(shell->myAi->baseSpeed, Inventory::instance()->item(id)->underwaterCreature->baseSpeed) << id;
    }
    // Ids that are no species of the kind leave the creature as it was, on every peer alike.
    Object* before = bug->myBugModel.get();
    const int fishId = Inventory::instance()->idOfKey("mudPerch");
    for (int wrong : {sea.front(), fishId, -7, 99999}) {
        bug->bugType = wrong;
        EXPECT_EQ(bug->myBugModel.get(), before) << wrong;
        EXPECT_EQ(bug->bugInvItem(), nullptr) << wrong;
    }
    shell->bugType = bugs.front();
    EXPECT_EQ(shell->bugInvItem(), nullptr) << "a bug is no sea creature";
    stage.game().step(30);
}

TEST(BugsLive, WhileTheBugBookIsOpenABugShowsItsNameOnceItIsInTheGuide) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    const int species = shippedSpecies(false).front();
    BugTypes* bug = letOut(species, stage.player().object().position() + vec3(3, 0, 0));
    ASSERT_TRUE(bug);
    stage.game().step(2);
    AnimalManager& animals = *AnimalManager::manage;
    const auto label = [&] { return bug->myNameTag && bug->myNameTag->nameText ? bug->myNameTag->nameText->text : ""; };
    const auto shown = [&] { return bug->myNameTag && bug->myNameTag->object().activeSelf(); };
    animals.bugBookOpen = true;
    animals.lookAtBugBook.raise();
    EXPECT_TRUE(shown());
    EXPECT_EQ(label(), "<sprite=11>????\n?????") << "a bug not yet in the guide keeps its name to itself";
    PediaManager::addCaughtToList(species);
    animals.lookAtBugBook.raise();
    const InventoryItem& item = *Inventory::instance()->item(species);
    EXPECT_EQ(label(), fmt::format("<sprite=11>{}\n{}", item.value, item.getInvItemName()));
    animals.bugBookOpen = false;
    animals.lookAtBugBook.raise();
    EXPECT_FALSE(shown()) << "the book closed, the names go";
}

TEST(BugsLive, ACrawlerThatWalksIntoWaterDrownsAndAFlierOverItDoesNot) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    const WorldManager& world = *WorldManager::instance();
    const ivec2 shallow = PlayerStage::nearestTile(WorldManager::tileOf(stage.player().object().position()), 1,
                                                   [&](ivec2 n, ivec2) { return world.waterMap(n.x, n.y); });
    ASSERT_NE(shallow, ivec2(-1));
    int crawler = -1, flier = -1;
    for (int id : shippedSpecies(false)) {
        const BugIdentity& kind = *Inventory::instance()->item(id)->bug;
        if (kind.isFlyingBug && flier < 0) flier = id;
        if (!kind.isFlyingBug && crawler < 0) crawler = id;
    }
    const vec3 land = stage.player().object().position() + vec3(3, 0, 0);
    BugTypes* walker = letOut(crawler, land);
    BugTypes* hoverer = letOut(flier, land + vec3(0, 0, 2));
    ASSERT_TRUE(walker && hoverer);
    stage.game().step(5);
    ASSERT_TRUE(walker->isSpawned());
    // Over the water: the flier hovers well above it, the crawler's feet go under.
    hoverer->object().setPosition(tileCentre(shallow, 2.5f));
    stage.game().step(30);
    EXPECT_TRUE(hoverer->isSpawned()) << "a bug high over water does not fall in";
    walker->object().setPosition(tileCentre(shallow, 0.2f));
    EXPECT_TRUE(stage.game().waitFor([&] { return !walker->isSpawned(); }, 30)) << "the crawler drowns";
    EXPECT_FALSE(walker->object().activeSelf());
    int recorded = 0;
    for (const AnimalChunk& chunk : AnimalManager::manage->levelChunks())
        recorded += chunk.checkAmountAlreadyInChunk(20);
    EXPECT_EQ(recorded, 0) << "a drowned bug is not kept for its chunk";
}

TEST(BugsLive, ADiverTakesASeaCreatureAndTheHostTakesOnlyWhatIsAlive) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(2);
    CharMovement& player = stage.player();
    Game& game = stage.game();
    const ivec2 sea = seaNear(WorldManager::tileOf(player.object().position()), 3);
    ASSERT_NE(sea, ivec2(-1));
    const ivec2 shore = WorldManager::tileOf(player.object().position());
    BugTypes* bug =
        letOut(shippedSpecies(false).front(), vec3(2.0f * shore.x, player.object().position().y + 2, 2.0f * shore.y));
    ASSERT_TRUE(stage.placeOnTile(sea));
    game.press("e");
    ASSERT_TRUE(player.underWater);
    game.step(60 * 4);
    const int species = shippedSpecies(true).front();
    const vec3 ahead = player.object().position() + player.object().forward() * 1.3f;
    BugTypes* creature = letOut(species, ahead, true);
    ASSERT_TRUE(creature && bug);
    game.step(2);
    creature->object().setPosition(ahead);
    CharPickUp& hands = *player.object().get<CharPickUp>();
    ASSERT_EQ(hands.underwaterCreatureAhead(), creature);

    // A request naming a bug, or anything but a live sea creature, takes nothing.
    hands.CmdCatchUnderwater(bug->netId());
    hands.CmdCatchUnderwater(player.netId());
    player.CmdCatchBug(creature->netId());
    game.step(2);
    EXPECT_TRUE(bug->isSpawned());
    EXPECT_TRUE(creature->isSpawned());

    Inventory& pockets = *Inventory::instance();
    const int before = pockets.getAmountOfItemInAllSlots(species);
    creature->object().setPosition(player.object().position() + player.object().forward() * 1.3f);
    ASSERT_EQ(hands.underwaterCreatureAhead(), creature);
    // Interact answers once the button has been held a moment.
    game.hold("<Keyboard>/f", true);
    game.waitFor([&] { return !creature->isSpawned(); }, 60);
    game.hold("<Keyboard>/f", false);
    game.step(2);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(species), before + 1) << "the catch goes into the pockets";
    EXPECT_FALSE(creature->isSpawned()) << "and out of the sea";
}

TEST(BugsLive, AReleasedCrawlerRunsOffTheMapEdgeOnItsLastHeight) {
    FaultWatch faults;
    PlayerStage stage;
    ASSERT_TRUE(stage.ready());
    EXPECT_EQ(ReleaseBug::groundHeightAt(vec3(-30, 0, 5), 1.25f), 1.25f);
    EXPECT_EQ(ReleaseBug::groundHeightAt(vec3(5, 0, 2.0f * WorldManager::mapSize + 9), -2.0f), -2.0f);
    int crawler = -1;
    for (int id : shippedSpecies(false))
        if (ReleaseBug::crawls(Inventory::instance()->item(id)->bug->insectType)) crawler = id;
    ASSERT_GE(crawler, 0);
    // Let go at the map's west edge, facing out to sea: it scurries off the edge and is gone.
    Object& body = *Scene::current().create("Releaser");
    body.setPosition(vec3(0.5f, 0, 6));
    body.setRotation(glm::angleAxis(glm::radians(-90.0f), vec3(0, 1, 0)));
    ReleaseBug* release = ReleaseBug::releaseInFrontOf(body, crawler);
    ASSERT_TRUE(release);
    Ref<ReleaseBug> alive(release);
    EXPECT_TRUE(stage.game().waitFor([&] { return !alive; }, 60 * 3)) << "the release ends by itself";
}

} // namespace
} // namespace fm::test
