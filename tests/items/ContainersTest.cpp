// Containers on the host: which requests change a container and which are turned away, the house
// and level a record belongs to, crafting draws, the stored forms and the older per-container files,
// generated crates and the auto-sorter.
#include "ItemsFixture.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/storage/Files.h"
#include "items/containers/ContainerManager.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "support/TempFolder.h"
#include "time/RealWorldTimeLight.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

namespace fm::test {
namespace {

// Hosts a session with one container manager on an empty map, so requests run as they would on the
// host. Records live in the manager, tiles on the world map, and the clock decides whether a
// lookup means the island, the mine or the visiting island.
class ContainersTest : public ItemsTest {
protected:
    // The order matters: the base fixture comes first, the map layers exist before tiles are
    // written, and the template is registered before hosting and spawning. The assertions stop the
    // setup before a missing object is used.
    void SetUp() override {
        ItemsTest::SetUp();
        world->allocateLayers();
        for (int x = 0; x < WorldManager::mapSize; ++x)
            for (int y = 0; y < WorldManager::mapSize; ++y) world->onTileMap(x, y) = -1;
        Object* shared = Scene::current().createTemplate("Containers");
        shared->add<NetworkIdentity>();
        shared->add<ContainerManager>()->autoSorterObjects = {"sortingHopper"};
        Network::registerTemplate("Containers");
        ASSERT_TRUE(Network::host(0));
        Object* spawned = Network::spawnNew("Containers", {0, 0, 0});
        ASSERT_NE(spawned, nullptr);
        manager = spawned->get<ContainerManager>();
        clock = Scene::current().create("Clock")->add<RealWorldTimeLight>();
        RealWorldTimeLight::time = clock;
        Engine::frame(1.0f / 60);
        stone = id("stone");
        axe = id("roughAxe");
        chestObject = ObjectTables::objectId("pineChest");
        ASSERT_GE(chestObject, 0);
    }
    // The clock pointer and the save folder are static and would carry over into the next test;
    // the pointer is cleared before the base fixture tears down, because the clock belongs to the
    // scene.
    void TearDown() override {
        Network::stop();
        RealWorldTimeLight::time = nullptr;
        ContainerManager::saveSlotFolder.clear();
        ItemsTest::TearDown();
    }
    // Puts the object on the tile as well as making the record, since opening is refused for bare
    // tiles. The two -1 arguments mean outdoors, in no house. The reference is to the manager's
    // own record, so changes through it are seen by the manager.
    Chest& chestAt(int x, int y) {
        world->onTileMap(x, y) = chestObject;
        return manager->findOrMake(x, y, -1, -1);
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Engine::frame(1.0f / 60);
    }

    ContainerManager* manager = nullptr;
    RealWorldTimeLight* clock = nullptr;
    int stone = -1, axe = -1, chestObject = -1;
};

// A request carries the content the player saw, and it applies if the slot still holds exactly
// that. This keeps two players from taking one stack twice.
TEST_F(ContainersTest, APlayersSlotChangeAppliesOnlyOverWhatItSawAndOnlyWithSoundContent) {
    Chest& chest = chestAt(10, 10);
    chest.setSlot(0, stone, 10);
    struct Case {
        const char* what;
        int slot, id, amount, seenId, seenAmount;
        int expectId, expectAmount;
    };
    // The cases share one chest and run in order. The first empties the slot, so the second and
    // third, which still claim to see 10 stones, change nothing; the fourth saw it empty and puts
    // 4 there, which the last three must leave alone.
    const Case cases[] = {
        {"a stack taken whole", 0, -1, 0, stone, 10, -1, 0},
        {"the same stack taken again by a second player", 0, -1, 0, stone, 10, -1, 0},
        {"a late player's put over the stack it no longer sees", 0, stone, 15, stone, 10, -1, 0},
        {"a put over the empty slot it saw", 0, stone, 4, -1, 0, stone, 4},
        {"a slot past the last", 24, stone, 1, -1, 0, stone, 4},
        {"an id the catalogue does not have", 0, 100000, 1, stone, 4, stone, 4},
        {"a negative amount", 0, stone, -3, stone, 4, stone, 4},
    };
    for (const Case& c : cases) {
        manager->changeSlotFromPlayer(kHostConnection, 10, 10, c.slot, c.id, c.amount, c.seenId, c.seenAmount, -1, -1);
        EXPECT_EQ(chest.idAt(0), c.expectId) << c.what;
        EXPECT_EQ(chest.stackAt(0), c.expectAmount) << c.what;
    }
    EXPECT_FALSE(manager->changeSlotInChest(10, 10, -1, stone, 1, -1, -1));
}

TEST_F(ContainersTest, OpeningNeedsAContainerOnTheGridAndCountsViewersUpToThePlayers) {
    manager->openChestFromServer(kHostConnection, 20, 20, -1, -1);
    manager->openChestFromServer(kHostConnection, -4, 2000, -1, -1);
    EXPECT_TRUE(manager->activeChests.empty()) << "a request for a bare tile or one off the map made a record";

    world->onTileMap(20, 20) = chestObject;
    manager->openChestFromServer(kHostConnection, 20, 20, -1, -1);
    // The same connection opens twice, but the count is capped at the number of connected players,
    // here one.
    manager->openChestFromServer(kHostConnection, 20, 20, -1, -1);
    ASSERT_EQ(manager->activeChests.size(), 1u);
    EXPECT_EQ(manager->activeChests.front().playingLookingInside, 1) << "one player is connected";
    manager->playerCloseChestBy(kHostConnection, 20, 20, -1, -1);
    manager->playerCloseChestBy(kHostConnection, 20, 20, -1, -1);
    // The count stops at 0 when extra closes arrive, so a repeated close cannot cancel a later
    // viewer.
    manager->playerCloseChestBy(kHostConnection, 20, 20, -1, -1);
    EXPECT_EQ(manager->activeChests.front().playingLookingInside, 0);
}

TEST_F(ContainersTest, AHouseAndALevelKeepTheirOwnRecordsAtTheSameCell) {
    Chest& outdoors = chestAt(3, 4);
    outdoors.setSlot(0, stone, 1);
    Chest indoors(3, 4);
    // A record is found by cell and house position together, so 512, 498 keeps this one apart from
    // the outdoor record at 3, 4. push_back stores a copy.
    indoors.SetNewChestPosition(3, 4, 512, 498);
    indoors.setSlot(0, axe, 1);
    manager->activeChests.push_back(indoors);
    EXPECT_EQ(manager->findChest(3, 4, -1, -1)->idAt(0), stone);
    EXPECT_EQ(manager->findChest(3, 4, 512, 498)->idAt(0), axe);
    EXPECT_EQ(manager->findChest(3, 4, 100, 100), nullptr);

    // In the mine the island's record at that tile is never the one used.
    clock->underGround = true;
    // Underground the same call looks among another level's records: nothing is found until a
    // crate is generated there, and that one carries level 1.
    EXPECT_EQ(manager->findChest(3, 4, -1, -1), nullptr);
    manager->generateUndergroundChest(3, 4, manager->undergroundCrateTable, false);
    ASSERT_NE(manager->findChest(3, 4, -1, -1), nullptr);
    EXPECT_EQ(manager->findChest(3, 4, -1, -1)->placedInWorldLevel, 1);
    clock->underGround = false;
    EXPECT_EQ(manager->findChest(3, 4, -1, -1)->idAt(0), stone);
    manager->forgetLevel(ChestLevel::Mine);
    EXPECT_TRUE(manager->nonSavedChests.empty());
}

TEST_F(ContainersTest, CraftingDrawsTakeFromSlotsInOrderAndNeverMoreThanAsked) {
    Chest& chest = chestAt(30, 30);
    chest.setSlot(2, stone, 5);
    chest.setSlot(9, stone, 5);
    chest.setSlot(4, axe, 80);
    chest.setSlot(7, axe, 80);
    EXPECT_EQ(manager->GetAmountOfItemsInChestForTable(stone, 30, 30), 10);
    EXPECT_EQ(manager->GetAmountOfItemsInChestForTable(axe, 30, 30), 2) << "tools count one a slot";
    // Seven stones: all 5 from slot 2, then 2 from slot 9, which leaves 3.
    manager->RemoveAmountOfItemsInChestForTable(stone, 7, 30, 30, -1, -1);
    EXPECT_TRUE(chest.slotEmpty(2));
    EXPECT_EQ(chest.stackAt(9), 3);
    // For a tool the number in the slot is not a count, so drawing one axe clears the whole slot,
    // 80 included.
    manager->RemoveAmountOfItemsInChestForTable(axe, 1, 30, 30, -1, -1);
    EXPECT_TRUE(chest.slotEmpty(4));
    EXPECT_EQ(chest.idAt(7), axe);
    manager->RemoveAmountOfItemsInChestForTable(stone, 50, 30, 30, -1, -1);
    EXPECT_TRUE(chest.slotEmpty(9));
}

TEST_F(ContainersTest, StoredContainersLoadOnlyWhenSoundAndACarriedOneIsSavedToo) {
    Chest& kept = chestAt(5, 5);
    kept.setSlot(3, stone, 7);
    Chest carried(6, 6);
    carried.setSlot(0, axe, 50);
    // The manager is given the address of this local, so it has to be released before the test
    // ends.
    manager->holdCarried(&carried);
    AllChestSaves saved = manager->saveAllChests();
    ASSERT_EQ(saved.allChests.size(), 2u) << "the container on the trolley was left out of the save";
    manager->releaseCarried(&carried);

    // Both spoiled copies come from a sound save: one has an item list too short, the other an id
    // the catalogue lacks. Of the four saves, two are loaded.
    ChestSave shortOne = saved.allChests[0];
    shortOne.itemId.pop_back();
    ChestSave unknown = saved.allChests[0];
    unknown.itemId[1] = 100000;
    saved.allChests.push_back(shortOne);
    saved.allChests.push_back(unknown);
    EXPECT_EQ(manager->loadAllChests(saved), 2);
    ASSERT_EQ(manager->activeChests.size(), 2u);
    EXPECT_EQ(manager->findChest(5, 5, -1, -1)->stackAt(3), 7);
    EXPECT_EQ(manager->findChest(6, 6, -1, -1)->idAt(0), axe);
}

// Reads try .dat, then .bak, then .es3. The steps spoil or remove them in that order, so that each
// read has to be answered by the next one.
TEST_F(ContainersTest, OlderChestFilesFallBackToTheBackupAndAMoveDeletesAllThree) {
    TempFolder slot;
    ContainerManager::saveSlotFolder = slot.path();
    Chest chest(40, 41);
    chest.setSlot(1, stone, 9);
    manager->saveChest(chest);
    const std::string dat = ContainerManager::oldChestPath(40, 41, -1, -1);
    ASSERT_TRUE(files::exists(dat));
    EXPECT_EQ(manager->getChestSaveOrCreateNewOne(40, 41, -1, -1).stackAt(1), 9);
    EXPECT_TRUE(files::exists(dat.substr(0, dat.size() - 4) + ".bak")) << "a good read makes the backup";

    files::writeText(dat, "not a chest");
    EXPECT_EQ(manager->getChestSaveOrCreateNewOne(40, 41, -1, -1).stackAt(1), 9) << "the backup was not used";

    files::remove(dat);
    files::remove(dat.substr(0, dat.size() - 4) + ".bak");
    EXPECT_EQ(manager->getChestSaveOrCreateNewOne(40, 41, -1, -1).stackAt(1), 9) << "the key/value copy was not used";

    clock->underGround = true;
    EXPECT_TRUE(manager->getChestSaveOrCreateNewOne(40, 41, -1, -1).slotEmpty(1)) << "the mine reads no file";
    clock->underGround = false;
    clock->offIsland = true;
    EXPECT_TRUE(manager->getChestSaveOrCreateNewOne(40, 41, -1, -1).slotEmpty(1)) << "the visiting island neither";
    clock->offIsland = false;

    manager->saveChest(chest);
    // Takes the house position first and the cell after it, the reverse of the other calls.
    manager->deleteOldChestSaveIfFound(-1, -1, 40, 41);
    for (const char* suffix : {".dat", ".bak", ".es3"})
        EXPECT_FALSE(files::exists(dat.substr(0, dat.size() - 4) + suffix)) << suffix;
    EXPECT_TRUE(manager->getChestSaveOrCreateNewOne(40, 41, -1, -1).slotEmpty(1));
}

TEST_F(ContainersTest, GeneratedCratesHoldFourOrFiveDrawsAndSkipDrawsOfNothing) {
    // Alternates the flag: false makes a mine crate of level 1, true one of level 2.
    for (int i = 0; i < 20; ++i) {
        manager->generateUndergroundChest(50 + i, 50, manager->undergroundCrateTable, i % 2 == 0);
        const Chest& crate = manager->nonSavedChests.back();
        int filled = 0;
        for (int s = 0; s < Chest::slots; ++s) filled += !crate.slotEmpty(s);
        EXPECT_GE(filled, 1);
        EXPECT_LE(filled, 5);
        EXPECT_EQ(crate.placedInWorldLevel, i % 2 == 0 ? 2 : 1);
    }
    InventoryItemLootTable* table = LootTables::table(manager->undergroundCrateTable);
    ASSERT_NE(table, nullptr);
    // The table is shared with later draws, so it is copied, emptied and put back before anything
    // is checked. Both lists are emptied because they must stay equal in length.
    const InventoryItemLootTable kept = *table;
    table->itemsInLootTable.clear();
    table->rarityPercentage.clear();
    manager->generateUndergroundChest(90, 90, manager->undergroundCrateTable, false);
    *table = kept;
    const Chest& empty = manager->nonSavedChests.back();
    for (int s = 0; s < Chest::slots; ++s) EXPECT_TRUE(empty.slotEmpty(s)) << "a draw of nothing filled slot " << s;
}

TEST_F(ContainersTest, TheSorterSendsEachStackToAChestInReachThatKeepsItsKind) {
    world->onTileMap(100, 100) = ObjectTables::objectId("sortingHopper");
    Chest& sorter = manager->findOrMake(100, 100, -1, -1);
    // The distances test the reach: near is ten tiles off, far eleven. The far chest keeps an axe,
    // so its kind would match and its distance is the reason it gets none.
    Chest& near = chestAt(110, 100);
    Chest& far = chestAt(100, 111);
    near.setSlot(4, stone, 1);
    far.setSlot(0, axe, 80);
    sorter.setSlot(0, stone, 20);
    sorter.setSlot(1, axe, 60);
    sorter.setSlot(2, id("softLog"), 3);
    ASSERT_TRUE(sorter.IsAutoSorter());
    // Sorting begins when the sorter is closed and works through the stacks over time, which is
    // why frames are run before the results are read.
    manager->playerOpenedChest(100, 100, -1, -1);
    manager->playerCloseChest(100, 100, -1, -1);
    frames(0.6f);
    EXPECT_EQ(near.stackAt(4), 21);
    EXPECT_TRUE(sorter.slotEmpty(0));
    frames(2);
    EXPECT_EQ(sorter.idAt(1), axe) << "a chest eleven tiles away is out of reach";
    EXPECT_EQ(sorter.stackAt(2), 3) << "nothing in reach keeps soft logs";
}

TEST_F(ContainersTest, APondTakesFiveFishGivesUpItsLastFirstAndItsTextNamesThem) {
    const int perch = id("mudPerch"), trout = id("moonTrout");
    EXPECT_EQ(manager->GetFirstFishFromPond(30, 30), -1) << "a pond without a record";
    EXPECT_EQ(manager->GetAmountOfFishInPond(30, 30), 0);
    // A chest object serves as the pond here; the calls work on its container record, and the fish
    // live in slots 0 to 4.
    world->onTileMap(30, 30) = chestObject;
    manager->AddFishToPond(perch, 30, 30);
    ASSERT_EQ(manager->activeChests.size(), 1u) << "the first fish makes the record";
    const Chest& pond = manager->activeChests.front();
    // The text has one field for each of the five places, with the item id or -1 for an empty
    // place.
    EXPECT_EQ(ContainerManager::pondSignText(pond), fmt::format("<{}> <-1> <-1> <-1> <-1> ", perch));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(manager->AddFishToPond(trout, 30, 30));
    EXPECT_FALSE(manager->AddFishToPond(trout, 30, 30)) << "a sixth fish is refused";
    EXPECT_EQ(manager->GetAmountOfFishInPond(30, 30), 5);
    EXPECT_TRUE(pond.slotEmpty(5)) << "nothing waits past the fish places";
    // Takes the fish out as well as returning it, hence the count of 4 below.
    EXPECT_EQ(manager->GetFirstFishFromPond(30, 30), trout);
    EXPECT_TRUE(pond.slotEmpty(4)) << "the highest filled fish slot goes first";
    EXPECT_EQ(manager->GetAmountOfFishInPond(30, 30), 4);
}

// Breeding comes before laying: with 16 roe, 15 are spent on a third fish and 1 is left, then the
// fed pond may add more, up to the cap of 15.
TEST_F(ContainersTest, AtNightListedPondsBreedFromFifteenRoeAndLayRoeOnlyWhenFed) {
    const int perch = id("mudPerch"), roe = id("fishRoe");
    ASSERT_GE(roe, 0);
    struct Case {
        const char* what;
        int fish, roeHeld, nurseryId;
        bool fed;
        int expectFish;
        int nurseryLow, nurseryHigh; // what the nursery holds after the night
        bool listed = true;
    };
    const Case cases[] = {
        {"two fed fish and sixteen roe breed, then lay", 2, 16, roe, true, 3, 1, 15},
        {"fifteen roe are spent whole", 1, 15, roe, false, 2, 0, 0},
        {"five fish never breed but lay up to the cap", 5, 15, roe, true, 5, 15, 15},
        {"an unfed pond lays nothing", 3, 4, roe, false, 3, 4, 4},
        {"a nursery holding something else takes no roe", 3, 6, -2, true, 3, 6, 6},
        {"a pond the night's pass missed stays as it was", 2, 16, roe, true, 2, 16, 16, false},
    };
    int x = 40;
    for (const Case& c : cases) {
        // Each case gets a new pond. The earlier ones remain but are off the list, so the night
        // does not touch them.
        x += 4;
        Chest& pond = chestAt(x, 40);
        for (int i = 0; i < c.fish; ++i) pond.setSlot(i, perch, 1);
        // -2 in the table stands for something other than roe, here stone.
        const int nurseryId = c.nurseryId == -2 ? stone : c.nurseryId;
        pond.setSlot(FishPondManager::kRoeSlot, nurseryId, c.roeHeld);
        if (c.fed) pond.setSlot(FishPondManager::kFoodSlot, stone, 1);
        if (c.listed) manager->fishPondManager.AddToPondToEndOfDayList(x, 40);
        manager->fishPondManager.DoFishPondNextDay();
        EXPECT_EQ(manager->GetAmountOfFishInPond(x, 40), c.expectFish) << c.what;
        if (c.fed) {
            EXPECT_EQ(pond.slotEmpty(FishPondManager::kFoodSlot), c.listed) << c.what << ": the food eaten";
        }
        const int held = pond.slotEmpty(FishPondManager::kRoeSlot) ? 0 : pond.stackAt(FishPondManager::kRoeSlot);
        EXPECT_GE(held, c.nurseryLow) << c.what;
        EXPECT_LE(held, c.nurseryHigh) << c.what;
        if (held > 0) {
            EXPECT_EQ(pond.idAt(FishPondManager::kRoeSlot), nurseryId) << c.what;
        }
        EXPECT_TRUE(manager->fishPondManager.fishPondPositions.empty()) << "the night's list is emptied";
    }
}

} // namespace
} // namespace fm::test
