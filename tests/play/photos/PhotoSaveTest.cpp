// The album and the host's frames through a save and two loads: photos taken by real input, one
// titled and one hung in a museum frame, and a damaged record that names a file outside "Photos".
// The island loads with the album, its titles and the framed painting, the damaged record shows an
// empty picture, and a slot left with only its older files ("photoDetails.dat") loads the same album.
#include "../saves/SaveStage.h"
#include "engine/storage/Files.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "presentation/photos/PhotoManager.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "townlife/museum/MuseumManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fm::test {
namespace {

constexpr int kFrame = 2;

SaveAndLoad& saver() { return *SaveLoad::saveOrLoad->newFileSaver; }

void shootThroughTheViewfinder(Game& game) {
    const int before = PhotoManager::savedPhotoCount();
    ASSERT_TRUE(PhotoManager::cameraViewOpen());
    game.press("o");
    ASSERT_EQ(PhotoManager::savedPhotoCount(), before + 1);
    ASSERT_TRUE(game.waitFor([] { return PhotoManager::canMoveCam(); }, 120));
    game.step(5);
}

/// What every load must show of the album and the frames.
void expectAlbumAndFrames(const std::string& hungName) {
    PhotoManager& photos = *PhotoManager::manage;
    ASSERT_EQ(photos.savedPhotos.size(), 2u);
    EXPECT_EQ(photos.savedPhotos[0].photoNickname, "Dawn");
    EXPECT_EQ(photos.savedPhotos[1].photoName, "../Player");
    ASSERT_EQ(photos.invPhotoFrames.size(), 2u) << "every photo has its button";
    EXPECT_FALSE(photos.invPhotoFrames[0]->showsPicture()) << "a closed album holds no pictures";
    PhotoManager::openPhotoTab(false, -1);
    EXPECT_TRUE(photos.invPhotoFrames[0]->showsPicture());
    EXPECT_FALSE(photos.invPhotoFrames[1]->showsPicture()) << "a name outside Photos loads as a missing picture";
    EXPECT_EQ(photos.invPhotoFrames[0]->titleText->text, "Dawn");
    EXPECT_EQ(photos.displayedPhotos[kFrame].photoName, hungName);
    EXPECT_TRUE(MuseumManager::paintingsOnDisplay[kFrame]) << "the framed painting is back";
    for (int frame : {0, 1, 3}) EXPECT_TRUE(photos.displayedPhotos[frame].isBlank());
    PhotoManager::closePhotoTab();
    EXPECT_FALSE(photos.invPhotoFrames[0]->showsPicture()) << "closing the album keeps its pictures";
}

TEST(PhotoSave, TheAlbumAndFramesComeBackInTheCurrentAndTheOlderFiles) {
    FaultWatch faults;
    TempFolder home;
    const std::string folder = files::join(home.path(), "Slot0");
    std::string hungName;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startNewIsland(game, "Tamsin"));
        game.step(5);
        PhotoManager::openViewfinder();
        game.step(3);
        ASSERT_NO_FATAL_FAILURE(shootThroughTheViewfinder(game));
        ASSERT_NO_FATAL_FAILURE(shootThroughTheViewfinder(game));
        game.press("e");
        PhotoManager& photos = *PhotoManager::manage;
        photos.savedPhotos[0].photoNickname = "Dawn";
        hungName = photos.savedPhotos[1].photoName;
        MuseumManager::donatePhoto(kFrame, 1);
        PhotoDetails damaged;
        damaged.photoName = "../Player";
        photos.addToAlbum(damaged);
        ASSERT_TRUE(game.waitFor([] { return !SaveLoad::savingInProgress(); }, 60 * 20));
        const auto before = saver().savesWritten;
        NetworkPlayersManager::manage->saveButton();
        ASSERT_TRUE(game.waitFor([&] { return saver().savesWritten > before; }, 60 * 20));
        EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
        EXPECT_TRUE(files::exists(folder + "/photoDetails.dat"));
        EXPECT_FALSE(files::exists(folder + "/photos.es3")) << "the album keeps no key/value file of the older kind";
    }
    // A load in the current format clears the older files away: the slot as saved is kept aside for
    // the older load after it.
    const std::string kept = home.path() + "/kept";
    std::filesystem::copy(folder, kept, std::filesystem::copy_options::recursive);
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(loadFromTitle(game, 0));
        game.step(10);
        ASSERT_NO_FATAL_FAILURE(expectAlbumAndFrames(hungName));
    }
    std::filesystem::remove_all(folder);
    std::filesystem::rename(kept, folder);
    // Only the older files are left, as an older game would have left them.
    leaveOnlyOlderFiles(folder);
    ASSERT_TRUE(SaveLoad::isOlderSlot(0));
    Game game({.home = home.path()});
    ASSERT_TRUE(loadFromTitle(game, 0));
    game.step(10);
    ASSERT_NO_FATAL_FAILURE(expectAlbumAndFrames(hungName));
    EXPECT_TRUE(files::exists(folder + "/photoDetails.bak")) << "a read of the older file backs it up";
}

} // namespace
} // namespace fm::test
