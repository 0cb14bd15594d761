// A guest raises the camera and takes a photo by real input: the host sees the camera raised and put
// away and hears the shutter where the shot was taken, and the guest's file lands in its own slot.
// Then the host hangs a photo of its own in a museum frame through the keeper; the guest, walking in
// for the first time, sees it as a painting, and when the host hangs another in the same frame the
// old photo comes back to the host's album with its button while the guest's frame follows.
#include "../player/PlayerStage.h"
#include "../townlife/MuseumStage.h"
#include "PhotoStage.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Jpeg.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "presentation/photos/CameraHandHeld.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "townlife/museum/MuseumDisplay.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/museum/MuseumPieces.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kFrame = 1;

MuseumPainting* frameOnWall(int number) {
    for (MuseumPainting* p : Scene::current().findObjectsOfType<MuseumPainting>())
        if (p->paintingNo == number) return p;
    return nullptr;
}

/// The remote copy of the other player's held camera, if it holds one.
CameraHandHeld* othersCamera() {
    for (CharMovement* body : Scene::current().findObjectsOfType<CharMovement>())
        if (!body->isLocalPlayer())
            if (auto* camera = body->object().getInChildren<CameraHandHeld>()) return camera;
    return nullptr;
}

bool shutterPlayedAt(vec3 at) {
    return PhotoManager::lastShutterHeardFrame != 0 && glm::distance(PhotoManager::lastShutterHeardAt, at) < 0.05f;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto fail = [&](const std::string& why) {
        me.report("failed", why);
        me.finish();
    };
    ChestStage stage(true, std::stoi(peerSetting("GAME_PORT")), std::stoi(peerSetting("DISCOVERY_PORT")));
    if (!stage.join([&](const std::function<bool()>& done, int max) { return me.stepUntil(done, max); }))
        return fail("join");
    stage.stepWith([&] { me.step(); });
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    const ivec2 open(std::stoi(peerSetting("OPEN_X")), std::stoi(peerSetting("OPEN_Y")));
    const ivec2 museum = museumFor(open);
    faceNorthInTheOpen(stage, open + ivec2(3, -7));
    if (!holdCamera(stage)) return fail("the camera is not in the guest's hand");
    stage.step(30);
    if (!raiseCamera(stage)) return fail("Use did not open the guest's viewfinder");
    me.report("raised");
    stage.step(60);
    PhotoManager& photos = *PhotoManager::manage;
    const vec3 lens = photos.photoCamera->object().position();
    me.report("aim", fmt::format("{} {} {}", lens.x, lens.y, lens.z));
    stage.step(5);
    if (!shoot(stage)) return fail("Use took no photo");
    me.report("shot");
    const std::string name = photos.savedPhotos.back().photoName;
    const std::string path = PhotoManager::slotFolder() + "/Photos/" + name + ".png";
    if (!stage.waitFor([&] { return files::exists(path); }, 300)) return fail("no file in the guest's slot");
    if (!jpeg::looksLike(files::readBytes(path))) return fail("the guest's file is no JPEG");
    if (photos.savedPhotos.back().takenAtHome) return fail("a guest's photo says it was taken at home");
    tapKey(stage, "e");
    if (PhotoManager::cameraViewOpen()) return fail("Other did not close the viewfinder");
    me.report("closed");
    stage.step(60);

    // The host's painting, on the first visit.
    if (!stage.waitFor(
            [&] { return WorldManager::instance()->onTileMap(museum.x, museum.y) == ObjectTables::objectId("museum"); },
            600))
        return fail("the museum is not on the guest's map");
    if (!walkIntoMuseum(stage, open)) return fail("the museum's door did not take the guest in");
    if (!stage.waitFor([] { return MuseumManager::paintingsOnDisplay[kFrame] != nullptr; }, 600))
        return fail("the host's painting did not come on the first visit");
    if (photos.displayedPhotos[kFrame].photoName != PhotoDetails::uploadedName)
        return fail("the guest's frame record is not the uploaded one");
    MuseumPainting* painting = frameOnWall(kFrame);
    if (!painting) return fail("no frame on the guest's wall");
    // Beside the frame, so that the guest's own head does not hide it from the camera behind.
    if (MuseumPainting* beside = frameOnWall(kFrame + 1)) standBefore(stage, beside->object(), 3.0f);
    stage.step(30);
    stage.game().screenshot("photo-painting-guest");
    const Texture* first = MuseumManager::paintingsOnDisplay[kFrame].get();
    me.report("sawPainting");
    // The host hangs another photo in the same frame while the guest is inside.
    if (!stage.waitFor([&] { return MuseumManager::paintingsOnDisplay[kFrame].get() != first; }, 1500))
        return fail("the new painting did not reach the guest");
    me.report("sawNewPainting");
    me.report("done");
    me.stepUntil([] { return false; }, 30);
    Network::stop();
    me.finish();
}

/// The host takes a photo of its own by input.
void hostTakesAPhoto(ChestStage& stage) {
    ASSERT_TRUE(holdCamera(stage));
    ASSERT_TRUE(raiseCamera(stage));
    stage.step(20);
    ASSERT_TRUE(shoot(stage));
    tapKey(stage, "e");
    stage.step(20);
}

/// Talks to the keeper about a frame and hangs the album's newest photo there.
void hangNewestIn(ChestStage& stage, int frame) {
    MuseumPainting* painting = frameOnWall(frame);
    ASSERT_TRUE(painting);
    standBefore(stage, painting->object(), 1.5f);
    ASSERT_EQ(MuseumReadable::ahead(stage.player()->object()), painting) << "the frame is not the piece in front";
    stage.pressInteract();
    ASSERT_TRUE(stage.waitFor([] { return ConversationManager::IsConversationActive(); }, 120));
    readAndChoose(stage, 0);
    ASSERT_TRUE(stage.waitFor([] { return PhotoManager::photoTabOpen() && PhotoManager::givingToNpc(); }, 120))
        << "the keeper did not open the album to choose";
    PhotoManager& photos = *PhotoManager::manage;
    stage.step(20);
    ASSERT_TRUE(stage.game().tap(&photos.invPhotoFrames.back()->object()));
    ASSERT_TRUE(stage.waitFor([] { return PhotoManager::enlargedPhotoOpen(); }, 30));
    stage.step(5);
    ASSERT_TRUE(stage.game().tap("AlbumGive"));
    stage.step(10);
    EXPECT_FALSE(PhotoManager::photoTabOpen());
}

TEST(PhotoTogether, AGuestsShotIsHeardAndAHostsPhotoHangsForEveryone) {
    if (!peerRole().empty()) return runGuest();
    FaultWatch faults;
    const int gamePort = freeLoopbackPort(), discoveryPort = freeLoopbackPort(true);
    ChestStage stage(false, gamePort, discoveryPort);
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    const auto [open, museum] = raiseMuseum(stage);
    faceNorthInTheOpen(stage, open + ivec2(0, -7));
    stage.step(10);

    PeerGroup group([&] { stage.game().step(); });
    vec3 shotAt(1e9f);
    stage.stepWith([&] { group.round(); });
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
    group.setSetting("OPEN_X", std::to_string(open.x));
    group.setSetting("OPEN_Y", std::to_string(open.y));
    group.start("guest");
    const auto reached = [&](const char* key) {
        const bool ok =
            group.runUntil([&] { return group.reported("guest", key) || group.reported("guest", "failed"); }, 8000);
        return ok && !group.reported("guest", "failed");
    };
    ASSERT_TRUE(reached("raised")) << group.value("guest", "failed");
    ASSERT_TRUE(stage.waitFor([] { return othersCamera() && othersCamera()->raisedWanted(); }, 60))
        << "the host does not see the guest's camera raised";
    ASSERT_TRUE(reached("aim")) << group.value("guest", "failed");
    {
        std::istringstream at(group.value("guest", "aim"));
        at >> shotAt.x >> shotAt.y >> shotAt.z;
    }
    ASSERT_TRUE(reached("shot")) << group.value("guest", "failed");
    EXPECT_TRUE(shutterPlayedAt(shotAt)) << "the host did not hear the shutter where it clicked";
    EXPECT_EQ(PhotoManager::savedPhotoCount(), 0) << "a guest's photo stays in the guest's album";
    ASSERT_TRUE(reached("closed")) << group.value("guest", "failed");
    ASSERT_TRUE(stage.waitFor([] { return othersCamera() && !othersCamera()->raisedWanted(); }, 60))
        << "the host does not see the guest's camera put away";

    // The host's own photos, hung through the keeper.
    hostTakesAPhoto(stage);
    hostTakesAPhoto(stage);
    PhotoManager& photos = *PhotoManager::manage;
    ASSERT_EQ(photos.savedPhotos.size(), 2u);
    const std::string firstHung = photos.savedPhotos[1].photoName;
    ASSERT_TRUE(walkIntoMuseum(stage, open));
    hangNewestIn(stage, kFrame);
    ASSERT_TRUE(MuseumManager::paintingsOnDisplay[kFrame]);
    EXPECT_EQ(photos.displayedPhotos[kFrame].photoName, firstHung);
    ASSERT_EQ(photos.savedPhotos.size(), 1u) << "the hung photo leaves the album";
    EXPECT_EQ(photos.invPhotoFrames.size(), 1u);
    // Out of the guest's view while it looks at the painting.
    if (MuseumPainting* aside = frameOnWall(3)) standBefore(stage, aside->object(), 1.5f);
    ASSERT_TRUE(reached("sawPainting")) << group.value("guest", "failed");

    hangNewestIn(stage, kFrame);
    ASSERT_EQ(photos.savedPhotos.size(), 1u) << "the frame's former photo comes back to the album";
    EXPECT_EQ(photos.savedPhotos[0].photoName, firstHung);
    ASSERT_EQ(photos.invPhotoFrames.size(), 1u);
    EXPECT_EQ(photos.invPhotoFrames[0]->frameNo, 0);
    ASSERT_TRUE(reached("done")) << group.value("guest", "failed");
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
