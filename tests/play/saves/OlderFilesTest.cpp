// The pause menu's Save also writes the slot in the older one-file-a-record form, after the current
// files: a slot left with only those older files loads the same island, pockets, date and buried
// records, and its first save converts it.
#include "SaveStage.h"

#include "engine/storage/Files.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "world/grid/BuriedManager.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

SaveAndLoad& saver() { return *SaveLoad::saveOrLoad->newFileSaver; }

TEST(OlderFiles, TheVersionFileKeepsTheLowSixteenBits) {
    const struct {
        int version;
        std::vector<std::uint8_t> bytes;
        int readBack;
    } cases[] = {{4, {4, 0}, 4}, {70000, {0x70, 0x11}, 4464}, {40000, {0x40, 0x9c}, -25536}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveLoad::versionFileBytes(c.version), c.bytes) << c.version;
        EXPECT_EQ(SaveLoad::readVersionFile(c.bytes), c.readBack) << c.version;
    }
    EXPECT_EQ(SaveLoad::readVersionFile({7}), -1) << "a short file";
}

TEST(OlderFiles, APauseMenuSaveLeavesAnOlderSlotThatLoadsTheSameIsland) {
    FaultWatch faults;
    TempFolder home;
    const std::string folder = files::join(home.path(), "Slot0");
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Tamsin"));
        game.step(5);
        markState(5);
        BuriedManager::manage->buryNewItem(Inventory::instance()->idOfKey("tidewornKey"), 1, 420, 380);
        // The button is refused while the autosave writes; it is pressed once that is done.
        ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 60 * 20));
        const auto before = saver().savesWritten;
        NetworkPlayersManager::manage->saveButton();
        ASSERT_TRUE(SaveLoad::savingInProgress());
        ASSERT_TRUE(game.waitFor([&] { return saver().savesWritten > before; }, 60 * 20));
        EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
        for (const char* name : {"playerInfo.dat", "playerInfo.es3", "date.dat", "date.es3", "buried.es3",
                                 "savefile.dat", "versionCheck.dat"})
            EXPECT_TRUE(files::exists(folder + "/" + name)) << name;
        EXPECT_EQ(files::readBytes(folder + "/savefile.dat"), files::readBytes(folder + "/MapSave.dat"));
    }
    // Only the older files are left, as an older game would have left them.
    leaveOnlyOlderFiles(folder);
    ASSERT_TRUE(SaveLoad::isOlderSlot(0));
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    EXPECT_EQ(liveState(), 5) << "pockets, wallet, the changed tiles and the date";
    EXPECT_EQ(Inventory::instance()->playerName, "Tamsin");
    const BuriedItem* key = BuriedManager::manage->checkIfBuriedItem(420, 380);
    ASSERT_NE(key, nullptr) << "a record of the world came back from its own file";
    EXPECT_EQ(key->itemId, Inventory::instance()->idOfKey("tidewornKey"));
}

} // namespace
} // namespace fm::test
