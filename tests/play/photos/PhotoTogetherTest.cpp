// A guest raises the camera, zooms with the wheel, tilts with the mouse and photographs a resident and two creatures by
// real input, then shoots again within the game minute: the host sees the camera raised and put away and hears the
// shutter where the shot was taken, and both of the guest's files land in its own slot. Then the host hangs a photo of
// its own in a museum frame through the keeper; the guest, walking in for the first time, sees it as a painting, and
// when the host hangs another in the same frame the old photo comes back to the host's album with its button while the
// guest's frame follows. A player who joins after that sees the painting on first walking in, once however often it
// asks. The guest's album, titled, goes home with it as it leaves and comes back when it joins again as itself.
#include "../player/PlayerStage.h"
#include "../talk/ResidentDayStage.h"
#include "../townlife/MuseumStage.h"
#include "PhotoStage.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/render/Jpeg.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "presentation/photos/CameraHandHeld.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/LoadGameWindow.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/museum/MuseumDisplay.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/museum/MuseumPieces.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace fm::test {
namespace {

constexpr int kFrame = 1;

MuseumPainting* frameOnWall(int number) {
    for (MuseumPainting* p : Scene::current().findObjectsOfType<MuseumPainting>())
        if (p->paintingNo == number) return p;
    return nullptr;
}

/// The other player's body as this peer sees it.
CharMovement* othersBody() {
    for (CharMovement* body : Scene::current().findObjectsOfType<CharMovement>())
        if (!body->isLocalPlayer()) return body;
    return nullptr;
}

/// The remote copy of the other player's held camera, if it holds one.
CameraHandHeld* othersCamera() {
    CharMovement* body = othersBody();
    return body ? body->object().getInChildren<CameraHandHeld>() : nullptr;
}

bool shutterPlayedAt(vec3 at) {
    return PhotoManager::lastShutterHeardFrame != 0 && glm::distance(PhotoManager::lastShutterHeardAt, at) < 0.05f;
}

/// Tells the host why the guest's part failed, and ends it.
void failGuest(PeerChild& me, const std::string& why) {
    me.report("failed", why);
    me.finish();
}

/// A guest's stage joined to the host on the ports it shared; none (the host told) when it could not.
std::unique_ptr<ChestStage> joinedGuest(PeerChild& me) {
    auto stage = std::make_unique<ChestStage>(true, std::stoi(peerSetting("GAME_PORT")),
                                              std::stoi(peerSetting("DISCOVERY_PORT")));
    if (joinAsGuest(*stage, me)) return stage;
    failGuest(me, "join");
    return nullptr;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const std::unique_ptr<ChestStage> joined = joinedGuest(me);
    if (!joined) return;
    ChestStage& stage = *joined;
    const auto fail = [&](const std::string& why) { failGuest(me, why); };
    const ivec2 open = sharedTile("OPEN");
    const ivec2 museum = museumFor(open);
    faceNorthInTheOpen(stage, open + ivec2(3, -7));
    if (!holdCamera(stage)) return fail("the camera is not in the guest's hand");
    stage.step(30);
    if (!raiseCamera(stage)) return fail("Use did not open the guest's viewfinder");
    me.report("raised");
    // The host brings a resident and two creatures before the lens; the wheel closes in a little.
    const vec3 standing = stage.player()->object().position();
    const auto near = [&](const Object& o, float within) { return glm::distance(o.position(), standing) < within; };
    const auto subjectsInFront = [&] {
        int creatures = 0;
        for (AnimalAI* creature : Scene::current().findObjectsOfType<AnimalAI>())
            creatures += near(creature->object(), 16);
        const NPCAI* resident = liveResident(0);
        return creatures >= 2 && resident && near(resident->object(), 12);
    };
    if (!stage.waitFor(subjectsInFront, 1500)) return fail("the resident and the creatures never came before the lens");
    PhotoManager& photos = *PhotoManager::manage;
    Input::simulateWheel({0, 2});
    stage.step(1);
    Input::simulateWheel({0, 0});
    stage.step(60);
    if (photos.zoom < 7 || photos.photoCamera->fieldOfView > 63)
        return fail(fmt::format("the wheel did not zoom the guest's lens ({})", photos.zoom));
    // The guest's mouse tips the lens: moved up, it looks higher; moved back down, level again.
    {
        // The pointer first jumps to its starting place; the tilt is measured from there.
        vec2 at(320, 180);
        Input::simulateMouse(at);
        stage.step(2);
        const float level = photos.tilt;
        const float levelLook = photos.photoCamera->object().forward().y;
        const auto moveMouse = [&](float up) {
            for (int i = 0; i < 20; ++i) {
                at.y -= up / 20;
                Input::simulateMouse(at);
                stage.step(1);
            }
        };
        moveMouse(160);
        if (std::abs(photos.tilt - (level - 10)) > 0.5f)
            return fail(fmt::format("the guest's mouse did not tilt the lens ({} from {})", photos.tilt, level));
        if (photos.photoCamera->object().forward().y < levelLook + 0.1f)
            return fail("the guest's lens tilted but does not look higher");
        moveMouse(-160);
        if (std::abs(photos.tilt - level) > 0.5f) return fail("the guest's lens did not tilt back");
        stage.step(5);
    }
    const vec3 lens = photos.photoCamera->object().position();
    me.report("aim", fmt::format("{} {} {}", lens.x, lens.y, lens.z));
    stage.step(5);
    if (!shoot(stage)) return fail("Use took no photo");
    me.report("shot");
    const PhotoDetails& shot = photos.savedPhotos.back();
    const auto creaturesIn = std::count_if(shot.inThisPhoto.begin(), shot.inThisPhoto.end(), [](const auto& subject) {
        return subject.objectType == static_cast<std::int32_t>(PhotographedKind::Animal);
    });
    if (!shot.checkIfNPCIsInPhoto({0}) || creaturesIn < 2)
        return fail("the guest's photo does not hold the resident and two creatures: " + shot.getListOfPhotoContents());
    // A second shot in the same minute (the clock set back to it) keeps both photos and files.
    const std::string firstName = shot.photoName;
    RealWorldTimeLight::time->currentMinute = shot.minuteTaken;
    if (!shoot(stage)) return fail("Use took no second photo");
    if (photos.savedPhotos.size() != 2 || photos.savedPhotos[1].photoName == firstName)
        return fail("the second shot in the minute took the first one's name");
    const std::string firstPath = PhotoManager::slotFolder() + "/Photos/" + firstName + ".png";
    if (!stage.waitFor([&] { return files::exists(firstPath); }, 300)) return fail("the first shot's file is gone");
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

    // The album goes home with the guest: titled, written into its slot as it leaves for the title,
    // and back with its pictures when it joins again as the same character.
    photos.savedPhotos[0].photoNickname = "Harbour";
    const std::size_t albumSize = photos.savedPhotos.size();
    if (!stage.waitFor([] { return !SaveLoad::savingInProgress(); }, 600)) return fail("a save never ended");
    SaveLoad::returnToMenu();
    if (!stage.waitFor([] { return !Network::isActive() && TitleMenu::menu && TitleIslandWait::islandReady(); }, 3000))
        return fail("leaving did not come back to the title");
    if (!stage.tapUntil("JoinGame", [&] { return stage.game().find("JoinMenu") != nullptr; }))
        return fail("no join menu the second time");
    Object* card = stage.game().find("JoinMenu")->find("Card");
    Object* character = card ? card->find("Character") : nullptr;
    Object* search = card ? card->find("Search") : nullptr;
    if (!character || !search)
        return fail(fmt::format("the join menu offers no character (slot 0 saved: {})",
                                SaveAndLoad::CheckIfNewSaveAvaliableWithId(0)));
    stage.tapObject(*character);
    if (!stage.waitFor([] { return LoadGameWindow::window && LoadGameWindow::window->object().activeInHierarchy(); },
                       60))
        return fail("no list of characters");
    stage.game().tap("Row0");
    stage.step(5);
    stage.tapObject(*search);
    if (!stage.waitFor([] { return CustomNetworkManager::manage->bFind || Network::isActive(); }, 120))
        return fail("the search did not start the second time");
    if (!stage.waitFor(
            [&] {
                const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
                const GenerateMap* generator = GenerateMap::instance();
                return sharer && sharer->joinFinished && stage.player() && generator && !generator->generating &&
                       generator->seed == sharer->seed.get() && PhotoManager::manage &&
                       PhotoManager::manage->savedPhotos.size() == albumSize;
            },
            1500))
        return fail(fmt::format("the album did not come back: {} photos",
                                PhotoManager::manage ? PhotoManager::manage->savedPhotos.size() : 0));
    stage.step(150); // the arrival on the landing
    PhotoManager& back = *PhotoManager::manage;
    if (back.savedPhotos[0].photoNickname != "Harbour") return fail("the title was lost on the way");
    PhotoManager::openPhotoTab(false, -1);
    stage.step(2);
    if (back.invPhotoFrames.size() != albumSize || !back.invPhotoFrames[0]->showsPicture() ||
        !back.invPhotoFrames[1]->showsPicture())
        return fail("the album's buttons did not come back with their pictures");
    PhotoManager::closePhotoTab();
    me.report("done");
    leaveTogether(me);
}

/// A guest who joins once the painting hangs: it sees it on first walking in, and asking the host for
/// the museum again and again brings no second copy.
void runLateGuest() {
    PeerChild& me = PeerChild::get();
    const std::unique_ptr<ChestStage> joined = joinedGuest(me);
    if (!joined) return;
    ChestStage& stage = *joined;
    if (MuseumManager::paintingsOnDisplay[kFrame]) return failGuest(me, "the painting came before the first visit");
    if (!walkIntoMuseum(stage, sharedTile("OPEN")))
        return failGuest(me, "the museum's door did not take the late guest in");
    if (!stage.waitFor([] { return MuseumManager::paintingsOnDisplay[kFrame] != nullptr; }, 600))
        return failGuest(me, "a late joiner did not get the painting on its first visit");
    if (PhotoManager::manage->displayedPhotos[kFrame].photoName != PhotoDetails::uploadedName)
        return failGuest(me, "the late guest's frame record is not the uploaded one");
    const Texture* received = MuseumManager::paintingsOnDisplay[kFrame].get();
    for (int ask = 0; ask < 3; ++ask) {
        stage.player()->CmdRequestMuseumInterior();
        stage.step(20);
    }
    stage.step(200);
    if (MuseumManager::paintingsOnDisplay[kFrame].get() != received)
        return failGuest(me, "asking again brought the paintings again");
    me.report("lateSaw");
    leaveTogether(me);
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
    if (peerRole() == "late") return runLateGuest();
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
    shareHostPorts(group, gamePort, discoveryPort);
    shareTile(group, "OPEN", open);
    group.start("guest");
    const auto reached = [&](const char* key) { return guestReached(group, key, 8000); };
    ASSERT_TRUE(reached("raised")) << group.value("guest", "failed");
    {
        // A resident and two calm creatures in front of the guest's lens.
        CharMovement* guest = othersBody();
        ASSERT_TRUE(guest);
        const vec3 g = guest->object().position();
        ASSERT_TRUE(freeResidentAt(0, g + vec3(0, 0, 7), [&] { stage.step(); })) << whyNotFree(0);
        const int kind = calmLandCreature();
        ASSERT_GE(kind, 0);
        ASSERT_TRUE(AnimalManager::manage->spawnFreeAnimal(kind, g + vec3(-2, 0, 9)));
        ASSERT_TRUE(AnimalManager::manage->spawnFreeAnimal(kind, g + vec3(2, 0, 10)));
    }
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

    // Someone joins only now, with the painting hanging.
    group.start("late");
    EXPECT_TRUE(guestReached(group, "lateSaw", 8000, "late")) << group.value("late", "failed");
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
