// Saves that are never lost: play, quit, start again and load; a saving process killed, or its writes
// failing, at every file operation of a save; damaged files; and an older slot that is converted.
#include "SaveStage.h"

#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "engine/storage/BinaryRecord.h"
#include "engine/storage/FileSet.h"
#include "engine/storage/Files.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/LoadGameWindow.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "ui/title/TitleMenu.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleSave.h"
#include "vehicles/VehicleStorage.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fm::test {
namespace {
namespace stdfs = std::filesystem;

SaveAndLoad& saver() { return *SaveLoad::saveOrLoad->newFileSaver; }

/// The app goes to the background (the window minimised): a whole save at once.
void pauseApp() { Platform::deliverAppPause(true); }

std::vector<std::uint8_t> bytesOf(const std::string& path) { return files::readBytes(path); }

/// Every file of a folder with its bytes, to tell whether anything changed.
std::map<std::string, std::vector<std::uint8_t>> snapshot(const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const std::string& name : files::list(folder)) out[name] = bytesOf(files::join(folder, name));
    return out;
}

TEST(Saves, PlayQuitStartAgainAndLoadBringsBackLayersPocketsAndDate) {
    FaultWatch faults;
    TempFolder home;
    const bool drawing = std::getenv("FENMOOR_SHOTS") != nullptr;
    {
        Game game({.drawing = drawing, .home = home.path()});
        // With no slot at all the title offers no list to load from, only its greyed stand-in.
        ASSERT_TRUE(game.waitFor([] { return TitleMenu::menu && TitleMenu::menu->loadButton; }, 600));
        game.step(2);
        EXPECT_FALSE(TitleMenu::menu->loadButton->object().activeSelf());
        Object* dummy = TitleMenu::menu->object().find("MenuButtons/LoadGameDummy");
        ASSERT_NE(dummy, nullptr);
        EXPECT_TRUE(dummy->activeSelf());
        ASSERT_TRUE(startNewIsland(game, "Wren"));
        EXPECT_EQ(SaveLoad::saveOrLoad->saveSlotToLoad, 0) << "a new island takes the first free slot";
        markState(7);
        // The autosave clock writes the island within its 15 s, spread over frames.
        const auto before = saver().savesWritten;
        ASSERT_TRUE(game.waitFor([&] { return saver().savesWritten > before + 1; }, 60 * 40));
        EXPECT_EQ(slotState(0), 7);
        markState(8);
        pauseApp();
        EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
        EXPECT_EQ(slotState(0), 8);
        // The pause menu's button: the same records, with the slot's portrait when there is a picture.
        const auto pauseMenuSave = saver().savesWritten;
        NetworkPlayersManager::manage->saveButton();
        ASSERT_TRUE(game.waitFor([&] { return saver().savesWritten > pauseMenuSave; }, 30));
        EXPECT_EQ(slotState(0), 8);
        EXPECT_EQ(files::exists(SaveLoad::slotFolder(0) + SaveAndLoad::portraitName), drawing);
        // Back to the title: what was done since the last save is kept as well.
        saver().nextSaveTime = 1e12;
        markState(9);
        SaveLoad::returnToMenu();
        ASSERT_TRUE(game.waitFor([] { return !Network::isActive() && TitleMenu::menu && SaveLoad::saveOrLoad; }, 600));
        EXPECT_EQ(slotState(0), 9);
    }
    // Pictures only when asked for (FENMOOR_SHOTS=1): drawing is slow without a GPU.
    Game game({.drawing = drawing, .home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    EXPECT_EQ(liveState(), 9) << "pockets, wallet, every layer of the changed tiles and the date";
    EXPECT_EQ(Inventory::instance()->playerName, "Wren");
    EXPECT_TRUE(WorldManager::instance()->chunkChangedMap(30, 40)) << "a chunk once changed stays changed";
    EXPECT_EQ(SaveLoad::saveOrLoad->saveSlotToLoad, 0);
    // Quitting to the desktop from the game is closing the window: it saves first.
    saver().nextSaveTime = 1e12;
    markState(10);
    SaveLoad::quitGame();
    EXPECT_TRUE(Engine::quitting());
    EXPECT_EQ(slotState(0), 10);
}

TEST(Saves, KilledOrFailingAtEveryFileOperationTheSlotHoldsOneWholeSave) {
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(startNewIsland(game));
    game.step(5);
    markState(1);
    pauseApp();
    ASSERT_EQ(slotState(0), 1);
    const std::string folder = SaveLoad::slotFolder(0);

    int operations = 0;
    files::setOperationHook([&](std::string_view, const std::string&) { ++operations; });
    markState(2);
    pauseApp();
    files::setOperationHook({});
    ASSERT_EQ(slotState(0), 2);
    ASSERT_GE(operations, 12) << "three files, a list and the moves";

    int committed = 2, kept = 0, replaced = 0;
    for (int cut = 1; cut <= operations; ++cut) {
        const int next = 10 + cut;
        markState(next);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            files::setOperationHook([&](std::string_view, const std::string&) {
                if (++seen == cut) _exit(0);
            });
            pauseApp();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const int found = slotState(0);
        EXPECT_TRUE(found == committed || found == next) << "killed at operation " << cut << ": " << found;
        (found == next ? replaced : kept) += 1;
        committed = found;
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);

    kept = replaced = 0;
    // A failing write of the preferences after the save is reported as a fault; that is expected here.
    const auto faultsBefore = faultCount();
    for (int failing = 1; failing <= operations; ++failing) {
        const int next = 100 + failing;
        markState(next);
        int seen = 0;
        files::setOperationHook([&](std::string_view op, const std::string& path) {
            if (++seen == failing) throw StorageError(path, fmt::format("the disk is full ({})", op));
        });
        pauseApp();
        files::setOperationHook({});
        const int found = slotState(0);
        EXPECT_TRUE(found == committed || found == next) << "failing at operation " << failing << ": " << found;
        if (saver().lastResult == SaveAndLoad::Result::Written) {
            EXPECT_EQ(found, next) << failing;
        }
        if (found == committed) {
            EXPECT_NE(saver().lastResult, SaveAndLoad::Result::Written) << failing;
        }
        (found == next ? replaced : kept) += 1;
        committed = found;
    }
    EXPECT_GT(kept, 0);
    for (const std::string& name : files::list(folder))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a failed write leaves no stray file: " << name;
    faults.expect(faultCount() - faultsBefore);
}

struct Damage {
    const char* file;
    const char* how;
};

void damage(const std::string& path, const std::string& how) {
    auto bytes = bytesOf(path);
    if (how == "truncated") bytes.resize(bytes.size() / 2);
    if (how == "emptied") bytes.clear();
    if (how == "bit-flipped") bytes[bytes.size() / 2] ^= 0x10;
    stdfs::remove(path);
    files::writeBytes(path, bytes);
}

TEST(Saves, DamagedFilesLoadFromTheBackupOrSayWhyAndTheSlotIsNeverOverwritten) {
    FaultWatch faults;
    TempFolder home;
    const std::string folder = files::join(home.path(), "Slot0");
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game));
        game.step(5);
        markState(1);
        pauseApp();
        markState(2);
        pauseApp();
        ASSERT_EQ(slotState(0), 2);
        const auto whole = snapshot(folder);
        const Damage cases[] = {{"Player.es3", "truncated"},   {"Player.es3", "emptied"},
                                {"Player.es3", "bit-flipped"}, {"MapSave.dat", "truncated"},
                                {"MapSave.dat", "emptied"},    {"MapSave.dat", "bit-flipped"},
                                {"Container.es3", "emptied"},  {"Container.es3", "bit-flipped"}};
        for (const Damage& d : cases) {
            damage(files::join(folder, d.file), d.how);
            EXPECT_EQ(slotState(0), 1) << d.file << " " << d.how << " loads the save before it";
            for (const auto& [name, bytes] : whole) files::writeBytes(files::join(folder, name), bytes);
        }
    }
    {
        // The map file lost altogether: loading from the title brings back the save before it, whole.
        files::remove(files::join(folder, "MapSave.dat"));
        Game game({.home = home.path()});
        ASSERT_TRUE(loadFromTitle(game, 0));
        EXPECT_EQ(liveState(), 1);
        // The current player file and its backup both cut short: nothing to load.
        damage(files::join(folder, "Player.es3"), "truncated");
        damage(files::join(folder, "Player.es3.bak"), "bit-flipped");
        EXPECT_THROW(slotState(0), Fault);
        Network::stop();
    }
    const auto damaged = snapshot(folder);
    Game game({.home = home.path()});
    EXPECT_FALSE(loadFromTitle(game, 0)) << "a failed load starts no host";
    EXPECT_FALSE(Network::isActive());
    ASSERT_NE(LoadGameWindow::window, nullptr);
    EXPECT_TRUE(LoadGameWindow::window->object().activeInHierarchy()) << "the list stays, with the reason";
    EXPECT_EQ(LoadGameWindow::window->statusText->text, "This save is damaged, and so is its backup.");
    game.step(60 * 20);
    EXPECT_EQ(snapshot(folder), damaged) << "nothing writes over the damaged slot";
    // The title still works: back, then a new island, which goes into a slot of its own.
    game.tap("Close");
    ASSERT_TRUE(startNewIsland(game));
    EXPECT_EQ(SaveLoad::saveOrLoad->saveSlotToLoad, 1);
    pauseApp();
    EXPECT_EQ(snapshot(folder), damaged);
}

struct PlacedObject {
    int x, y, object;
};

/// Writes the map file of an island whose seed is `seed` with tile objects changed in one chunk.
std::vector<std::uint8_t> olderMapFile(std::int32_t seed, const std::vector<PlacedObject>& placed) {
    const int x = placed.front().x, y = placed.front().y;
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(seed) >> (8 * i)));
    for (int cy = 0; cy < 100; ++cy)
        for (int cx = 0; cx < 100; ++cx) {
            const bool changed = cx == x / 10 && cy == y / 10;
            out.push_back(changed ? 1 : 0);
            if (!changed) continue;
            for (int flag : {0, 0, 1, 0}) out.push_back(static_cast<std::uint8_t>(flag));
            for (int dy = 0; dy < 10; ++dy)
                for (int dx = 0; dx < 10; ++dx) {
                    int object = -1;
                    for (const PlacedObject& p : placed)
                        if (p.x == cx * 10 + dx && p.y == cy * 10 + dy) object = p.object;
                    for (int v : {object, 0, 0}) {
                        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
                        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
                    }
                }
        }
    return out;
}

/// The island's vehicles (not the farm's ridden animals).
std::vector<Vehicle*> islandVehicles() {
    std::vector<Vehicle*> out;
    for (Vehicle* v : Scene::current().findObjectsOfType<Vehicle>())
        if (v->isSpawned() && !v->object().destroyPending() && !v->myAi) out.push_back(v);
    return out;
}

/// The farm's animals that took the place of the retired ride.
int mounts() {
    const FarmAnimalManager* farm = FarmAnimalManager::manage;
    if (!farm) return 0;
    return static_cast<int>(std::count_if(
        farm->farmAnimalDetails.begin(), farm->farmAnimalDetails.end(), [](const FarmAnimalDetails& animal) {
            return animal.animalId == VehicleSave::mountAnimalId && animal.animalName == "Mu";
        }));
}

/// The one vehicle of the older slot: a pickup of kind 0 at tile (520, 490), painted 5, slot 2 of its
/// storage holding 4 of the first real item.
void expectTheOlderSlotsPickup() {
    const std::vector<Vehicle*> vehicles = islandVehicles();
    ASSERT_EQ(vehicles.size(), 1u) << "the slot holds one vehicle";
    const Vehicle& pickup = *vehicles.front();
    EXPECT_EQ(pickup.saveId, 0);
    EXPECT_EQ(pickup.getVariation(), 5);
    const vec3 at = pickup.object().position();
    EXPECT_LT(glm::length(vec2(at.x, at.z) - vec2(1040, 980)), 1.0f) << "the pickup stands where it was parked";
    const auto* storage = pickup.object().get<VehicleStorage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->invSlots.at(2), firstRealItem());
    EXPECT_EQ(storage->invSlotStacks.at(2), 4);
}

/// How many of the first real item the container standing on a tile holds; -1 without a container.
int chestItems(int x, int y) {
    for (const Chest& chest : ContainerManager::manage->activeChests)
        if (chest.isAt(x, y, -1, -1)) return chest.idAt(0) == firstRealItem() ? chest.stackAt(0) : 0;
    return -1;
}

TEST(Saves, AnOlderSlotLoadsAndIsConvertedByItsFirstSave) {
    FaultWatch faults;
    TempFolder home;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(game.waitFor([] { return SaveLoad::saveOrLoad != nullptr; }, 60));
        const std::string folder = files::join(home.path(), "Slot4");
        PlayerInv inv;
        inv.playerName = "Marram";
        inv.islandName = "Old Reef";
        inv.money = 4321;
        inv.itemsInInvSlots.assign(44, -1);
        inv.stacksInSlots.assign(44, 0);
        inv.itemsInInvSlots[0] = 5;
        inv.stacksInSlots[0] = 3;
        inv.savedTime = 1'700'000'000;
        files::writeBytes(folder + "/playerInfo.dat", toBinary(inv));
        DateSave date{.day = 3, .week = 2, .month = 2, .year = 4, .hour = 14, .minute = 35};
        files::writeBytes(folder + "/date.dat", toBinary(date));
        // A chest on the map kept its contents in a file of its own.
        int chestObject = -1;
        const WorldManager& world = *WorldManager::instance();
        for (int id = 0; id < static_cast<int>(world.allObjectSettings.size()) && chestObject < 0; ++id)
            if (const TileObjectSettings* rules = world.settingsOf(id); rules && rules->hasChest) chestObject = id;
        ASSERT_GE(chestObject, 0);
        files::writeBytes(folder + "/savefile.dat",
                          olderMapFile(4242, {{512, 488, objectFor(3)}, {515, 488, chestObject}}));
        ChestSave chest;
        chest.xPos = 515;
        chest.yPos = 488;
        chest.itemId.assign(Chest::slots, -1);
        chest.itemStack.assign(Chest::slots, 0);
        chest.itemId[0] = firstRealItem();
        chest.itemStack[0] = 9;
        files::writeBytes(folder + "/Chests/chest515+488.dat", toBinary(chest));
        // The vehicle file was damaged after its last read; its backup holds the pickup.
        VehicleSave vehicles;
        VehicleSavable& pickup = vehicles.allVehicles.emplace_back();
        pickup.vehicleId = 0;
        pickup.colourVaration = 5;
        pickup.position = {1040, 12, 980};
        pickup.rotation = {0, 30, 0};
        pickup.chestItems = std::vector<std::int32_t>(24, -1);
        pickup.chestItemStack = std::vector<std::int32_t>(24, 0);
        (*pickup.chestItems)[2] = firstRealItem();
        (*pickup.chestItemStack)[2] = 4;
        // The retired ride of kind 3, which comes back as the farm animal that replaced it.
        VehicleSavable& ride = vehicles.allVehicles.emplace_back();
        ride.vehicleId = VehicleSave::retiredMountKind;
        ride.position = {1044, 12, 980};
        std::vector<std::uint8_t> damagedVehicles = toBinary(vehicles);
        damagedVehicles.resize(damagedVehicles.size() / 2);
        files::writeBytes(folder + "/vehicleInfo.dat", damagedVehicles);
        files::writeBytes(folder + "/vehicleInfo.bak", toBinary(vehicles));
        ASSERT_TRUE(loadFromTitle(game, 0));
        EXPECT_EQ(Inventory::instance()->playerName, "Marram");
        EXPECT_EQ(Inventory::instance()->wallet, 4321);
        EXPECT_EQ(Inventory::instance()->invSlots.at(0).stack, 3);
        EXPECT_EQ(WorldManager::instance()->onTileMap(512, 488), objectFor(3));
        EXPECT_EQ(WorldManager::instance()->year, 4);
        EXPECT_TRUE(files::exists(folder + "/playerInfo.bak")) << "a record read from its file keeps a backup";
        EXPECT_EQ(chestItems(515, 488), 9) << "the chest's own file was read";
        ASSERT_TRUE(game.waitFor([] { return !islandVehicles().empty() && mounts() == 1; }, 240))
            << "the retired ride did not come back as its animal";
        expectTheOlderSlotsPickup();
        pauseApp();
        EXPECT_TRUE(SaveAndLoad::CheckIfNewSaveAvaliableWithId(4));
        EXPECT_TRUE(files::exists(folder + "/MapSave.dat"));
    }
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    EXPECT_EQ(Inventory::instance()->playerName, "Marram");
    EXPECT_EQ(WorldManager::instance()->onTileMap(512, 488), objectFor(3));
    const std::string folder = files::join(home.path(), "Slot4");
    EXPECT_FALSE(files::exists(folder + "/playerInfo.dat"))
        << "a slot loaded in the current format keeps no older files";
    EXPECT_FALSE(files::exists(folder + "/savefile.dat"));
    EXPECT_FALSE(files::isFolder(folder + "/Chests"));
    EXPECT_EQ(chestItems(515, 488), 9) << "the chest came back from the container file";
    ASSERT_TRUE(game.waitFor([] { return !islandVehicles().empty(); }, 120));
    game.step(90);
    expectTheOlderSlotsPickup();
    EXPECT_EQ(mounts(), 1) << "the animal is kept with the farm's, once";
    EXPECT_FALSE(files::exists(folder + "/vehicleInfo.bak"));
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST(Saves, NothingIsWrittenFromTheMineOrAcrossLevelTravelAndANewIslandNeedsAFreeSlot) {
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(startNewIsland(game));
    game.step(5);
    ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 600));
    markState(1);
    pauseApp();
    ASSERT_EQ(slotState(0), 1);

    // In the mine the grids, drops and vehicles are the mine's: the host writes nothing at all.
    WorldManager& world = *WorldManager::instance();
    MapStorer& store = *MapStorer::instance();
    store.createUnderworldMapArrays();
    const Grid<std::int32_t> island = world.onTileMap;
    markState(2);
    world.onTileMap = store.underWorld.onTile;
    pauseApp();
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Skipped);
    EXPECT_EQ(slotState(0), 1);
    world.onTileMap = island;

    // The level changes while an autosave is spread over frames: that save is dropped uncommitted.
    // Enough changed chunks that the map file takes the autosave several frames.
    for (int cy = 60; cy < 80; ++cy)
        for (int cx = 0; cx < 100; ++cx) world.heightChunkHasChanged(cx * 10, cy * 10);
    markState(3);
    saver().nextSaveTime = Time::unscaledTime() - 0.01;
    ASSERT_TRUE(game.waitFor([] { return SaveLoad::savingInProgress(); }, 10));
    world.onTileMap = world.onTileMap.clone();
    ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 600));
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Abandoned);
    EXPECT_EQ(slotState(0), 1);

    // With every slot taken a new island does not start and the current slot stays as it is.
    for (int slot = 1; slot < SaveLoad::slotCount; ++slot) files::makeFolder(SaveLoad::slotFolder(slot));
    EXPECT_FALSE(SaveLoad::saveOrLoad->startNewIsland());
    EXPECT_EQ(SaveLoad::saveOrLoad->saveSlotToLoad, 0);
    files::removeAll(SaveLoad::slotFolder(57));
    EXPECT_TRUE(SaveLoad::saveOrLoad->startNewIsland());
    EXPECT_EQ(SaveLoad::saveOrLoad->saveSlotToLoad, 57);
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST(Saves, OnlyTheDayChangesOwnSaveLetsTheNewDayBegin) {
    FaultWatch faults;
    Game game;
    ASSERT_TRUE(startNewIsland(game));
    ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 600));
    // The day change has begun: everyone waits for the host's save of the night.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.nextDayIsReady = false;
    const auto before = saver().savesWritten;
    saver().nextSaveTime = Time::unscaledTime() - 0.01;
    ASSERT_TRUE(game.waitFor([&] { return saver().savesWritten > before; }, 600));
    pauseApp();
    EXPECT_EQ(saver().savesWritten, before + 2);
    EXPECT_FALSE(sharer.nextDayIsReady.get()) << "an autosave or a pause save mid-change releases nobody";
    saver().SaveGame(true, false, true, true);
    ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 600));
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
    EXPECT_TRUE(sharer.nextDayIsReady.get());
}

} // namespace
} // namespace fm::test
