// A player raises the camera by real input, zooms with the wheel, tilts with the mouse, photographs a resident and two
// creatures, and finds the photos first in the journal's album with island, date and time; the files
// are JPEG, named from the clock, and a second shot in the same minute keeps the first. Titling,
// enlarging and deleting keep the album's buttons matched with its photos.
#include "../talk/ResidentDayStage.h"
#include "PhotoStage.h"
#include "engine/render/Camera.h"
#include "engine/render/Jpeg.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "engine/ui/TextField.h"
#include "presentation/photos/PhotoFiles.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "ui/journal/MenuButtonsTop.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

std::vector<std::uint8_t> waitForFile(ChestStage& stage, const std::string& name) {
    const std::string path = PhotoManager::slotFolder() + "/Photos/" + name + ".png";
    stage.waitFor([&] { return files::exists(path) && files::readBytes(path).size() > 1000; }, 300);
    return files::exists(path) ? files::readBytes(path) : std::vector<std::uint8_t>{};
}

TEST(PhotoCamera, AShotThroughTheViewfinderLandsFirstInTheAlbum) {
    FaultWatch faults;
    ChestStage stage(true, freeLoopbackPort(), freeLoopbackPort(true));
    ASSERT_TRUE(stage.host("Wren")) << stage.failure();
    const ivec2 open = PlayerStage::landNear(stage.crate() + ivec2(-8, 0), 6);
    faceNorthInTheOpen(stage, open);
    const vec3 me = stage.player()->object().position();
    NPCAI* resident = freeResidentAt(0, me + vec3(0, 0, 7), [&] { stage.step(); });
    ASSERT_TRUE(resident) << whyNotFree(0);
    const int kind = calmLandCreature();
    ASSERT_GE(kind, 0);
    AnimalManager& animals = *AnimalManager::manage;
    ASSERT_TRUE(animals.spawnFreeAnimal(kind, me + vec3(-2, 0, 9)));
    ASSERT_TRUE(animals.spawnFreeAnimal(kind, me + vec3(2, 0, 10)));
    faceNorthInTheOpen(stage, open);
    ASSERT_TRUE(holdCamera(stage));

    ASSERT_TRUE(raiseCamera(stage)) << "Use raises the camera and opens the viewfinder";
    PhotoManager& photos = *PhotoManager::manage;
    EXPECT_TRUE(Inventory::instance()->quickBarIsLocked);
    stage.step(30);
    stage.game().screenshot("photo-viewfinder");
    {
        // The frame shows the lens's picture of the island, not the dark matting around it.
        const Image screen = Renderer::readScreen();
        int lit = 0, looked = 0;
        for (int gx = 1; gx < 8; ++gx)
            for (int gy = 1; gy < 8; ++gy, ++looked) {
                const glm::u8vec4 c = screen.at(screen.width * (15 + gx * 10) / 100, screen.height * gy / 8);
                lit += c.x + c.y + c.z > 180;
            }
        EXPECT_GT(lit, looked / 2) << "the viewfinder's picture is dark";
    }

    // The wheel asks for a closer view and the lens glides there over several frames.
    Input::simulateWheel({0, 3});
    stage.step(1);
    Input::simulateWheel({0, 0});
    stage.step(1);
    const float asked = photos.wantedZoom;
    EXPECT_GT(asked, 0);
    EXPECT_LT(photos.zoom, asked) << "the zoom glides, it does not jump";
    stage.step(60);
    EXPECT_NEAR(photos.zoom, asked, 1.0f);
    EXPECT_NEAR(photos.photoCamera->fieldOfView, 70 - photos.zoom, 0.01f);
    for (int i = 0; i < 40; ++i) {
        Input::simulateWheel({0, 5});
        stage.step(1);
    }
    Input::simulateWheel({0, 0});
    stage.step(40);
    EXPECT_LE(photos.wantedZoom, 60) << "the zoom stops at its closest";
    for (int i = 0; i < 80; ++i) {
        Input::simulateWheel({0, -5});
        stage.step(1);
    }
    Input::simulateWheel({0, 0});
    stage.step(80);
    EXPECT_GE(photos.zoom, 0);
    EXPECT_NEAR(photos.photoCamera->fieldOfView, 70, 0.5f);

    // The hand-held lens stands 1.75 ahead of the rig along its forward, and the mouse tilts it: moved
    // well up, the lens looks into the sky and its far blur clears; moved back, the blur returns.
    {
        const Object& rig = CameraController::control->object();
        const vec3 lens = photos.photoCamera->object().position(), ahead = rig.position() + rig.forward() * 1.75f;
        EXPECT_LT(glm::distance(vec2(lens.x, lens.z), vec2(ahead.x, ahead.z)), 0.05f) << "the lens is not ahead";
    }
    EXPECT_GT(photos.photoCamera->farBlur, 0) << "the lens looking ahead has no far blur";
    vec2 at(320, 180);
    Input::simulateMouse(at);
    stage.step(2);
    const auto moveMouse = [&](float up) {
        for (int i = 0; i < 40; ++i) {
            at.y -= up / 40;
            Input::simulateMouse(at);
            stage.step(1);
        }
    };
    const float level = photos.tilt;
    moveMouse(600);
    EXPECT_NEAR(photos.tilt, -25, 0.01f) << "the mouse moved up does not tip the lens up to its stop";
    EXPECT_GT(photos.photoCamera->object().forward().y, 0.4f);
    stage.step(70);
    EXPECT_EQ(photos.photoCamera->farBlur, 0) << "looking up keeps the far blur";
    moveMouse(-600 * (level + 25) / 37.5f);
    EXPECT_NEAR(photos.tilt, level, 0.5f);
    stage.step(70);
    EXPECT_GT(photos.photoCamera->farBlur, 2.9f) << "the far blur did not come back";

    // The shot: a flash that fades over a second, a record of who is in it, a JPEG file by the clock.
    const RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    // The resident wanders off while the lens is tried out; it is called back in front of the lens for the shot.
    ASSERT_TRUE(callInFrontOfLens(stage, *resident, 7));
    tapKey(stage, "o");
    ASSERT_EQ(PhotoManager::savedPhotoCount(), 1);
    EXPECT_FALSE(PhotoManager::canMoveCam()) << "the view holds still while the flash shows";
    stage.step(4);
    stage.game().screenshot("photo-flash");
    ASSERT_TRUE(stage.waitFor([] { return PhotoManager::canMoveCam(); }, 90));
    const PhotoDetails first = photos.savedPhotos[0];
    EXPECT_EQ(first.photoNickname, "Untitled");
    EXPECT_EQ(first.hourTaken, clock.currentHour.get());
    EXPECT_TRUE(first.checkIfNPCIsInPhoto({0})) << first.getListOfPhotoContents();
    EXPECT_TRUE(first.checkIfListOfAnimalsIsInPhoto({kind, kind})) << first.getListOfPhotoContents();
    const WorldManager& world = *WorldManager::instance();
    EXPECT_EQ(first.photoName.rfind(
                  fmt::format("{}.{}.{}.{}.{}.", world.year, world.month, world.week, world.day, first.hourTaken), 0),
              0u)
        << first.photoName;
    const std::vector<std::uint8_t> firstFile = waitForFile(stage, first.photoName);
    ASSERT_TRUE(jpeg::looksLike(firstFile)) << "the file is JPEG whatever its name says";
    EXPECT_EQ(jpeg::sizeOf(firstFile), glm::ivec2(640, 512));

    // A second shot in the same minute keeps both (the clock is set back to that minute).
    RealWorldTimeLight::time->currentMinute = first.minuteTaken;
    ASSERT_TRUE(shoot(stage));
    const PhotoDetails second = photos.savedPhotos[1];
    EXPECT_NE(second.photoName, first.photoName);
    EXPECT_EQ(first.minuteTaken, second.minuteTaken);
    EXPECT_FALSE(waitForFile(stage, second.photoName).empty());
    EXPECT_EQ(files::readBytes(PhotoManager::slotFolder() + "/Photos/" + first.photoName + ".png"), firstFile);

    // Hiding the interface: Use only brings it back.
    tapKey(stage, "c");
    EXPECT_TRUE(photos.hidingHud);
    stage.step(2);
    stage.game().screenshot("photo-clean-view");
    tapKey(stage, "o");
    EXPECT_FALSE(photos.hidingHud);
    EXPECT_EQ(PhotoManager::savedPhotoCount(), 2) << "Use with the interface hidden takes no photo";

    // Other closes the viewfinder and the camera comes down.
    tapKey(stage, "e");
    EXPECT_FALSE(PhotoManager::cameraViewOpen());
    EXPECT_FALSE(Inventory::instance()->quickBarIsLocked);
    stage.step(30);

    // The album: newest first, with the enlarged view's island, date and time.
    tapKey(stage, "j");
    ASSERT_TRUE(stage.waitFor([] { return MenuButtonsTop::menu && MenuButtonsTop::menu->subMenuOpen; }, 120));
    stage.step(20);
    ASSERT_TRUE(stage.game().tap("PhotosTab"));
    ASSERT_TRUE(stage.waitFor([] { return PhotoManager::photoTabOpen(); }, 60));
    stage.step(20);
    stage.game().screenshot("photo-album");
    ASSERT_EQ(photos.invPhotoFrames.size(), 2u);
    Object& newest = photos.invPhotoFrames[1]->object();
    EXPECT_EQ(newest.siblingIndex(), 0) << "the newest photo comes first";
    ASSERT_TRUE(stage.game().tap(&newest));
    ASSERT_TRUE(stage.waitFor([] { return PhotoManager::enlargedPhotoOpen(); }, 30));
    EXPECT_EQ(photos.showingBlowUp, 1);
    stage.step(10);
    stage.game().screenshot("photo-enlarged");

    // A title typed into the field reaches the photo and its button.
    Object* field = stage.game().find("AlbumTitleField");
    ASSERT_TRUE(field);
    ASSERT_TRUE(stage.game().tap(field));
    stage.step(2);
    Input::simulateText("Meadow friends");
    stage.step(2);
    tapKey(stage, "enter");
    stage.step(2);
    EXPECT_EQ(photos.savedPhotos[1].photoNickname, "Meadow friends");
    EXPECT_EQ(photos.invPhotoFrames[1]->titleText->text, "Meadow friends");

    // Deleting the older photo keeps the other matched with its button; its file stays.
    ASSERT_TRUE(stage.game().tap("AlbumBack"));
    stage.step(5);
    ASSERT_FALSE(PhotoManager::enlargedPhotoOpen());
    ASSERT_TRUE(stage.game().tap(&photos.invPhotoFrames[0]->object()));
    ASSERT_TRUE(stage.waitFor([] { return PhotoManager::enlargedPhotoOpen(); }, 30));
    ASSERT_EQ(photos.showingBlowUp, 0);
    ASSERT_TRUE(stage.game().tap("AlbumDelete"));
    stage.step(5);
    ASSERT_EQ(photos.savedPhotos.size(), 1u);
    ASSERT_EQ(photos.invPhotoFrames.size(), 1u);
    EXPECT_EQ(photos.invPhotoFrames[0]->frameNo, 0);
    EXPECT_EQ(photos.invPhotoFrames[0]->titleText->text, "Meadow friends");
    EXPECT_TRUE(files::exists(PhotoManager::slotFolder() + "/Photos/" + first.photoName + ".png"));
}

} // namespace
} // namespace fm::test
