// Stored settings as the options page reads them: defaults for an empty store, damaged view
// distances and text speeds brought back to the page's choices, and switches kept inverted.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "ui/options/OptionsMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Puts values into the preference store, lets the options page load them and reads the page's
// fields, or changes the page and looks at the store. The store is shared static state backed by a
// file in the persistent folder, so each test points that folder at its own temporary one and
// reloads. Loading is where damaged numbers are brought into range and first-start keys are
// written; the page's change methods store their new values for the next load.
class OptionsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        // The folder has to be set before the reload, or the reload would read preferences from
        // the previous place.
        Platform::setPersistentFolder(home.path());
        Preferences::reload();
        menu = Scene::current().create("Options")->add<OptionsMenu>();
        // The page offers four distances, 4 to 7, and three speeds, 0 to 2. The entries can be
        // null because no button is drawn here.
        for (int i = 0; i < 4; ++i) menu->chunkViewDistanceButtons.emplace_back(nullptr);
        for (int i = 0; i < 3; ++i) menu->voiceSpeedButtons.emplace_back(nullptr);
    }
    void TearDown() override {
        Scene::current().clear();
        Preferences::reload();
    }
    test::FaultWatch faults;
    test::TempFolder home;
    OptionsMenu* menu = nullptr;
};

TEST_F(OptionsLoad, AnEmptyStoreGivesTheStartValues) {
    menu->loadSettings();
    EXPECT_EQ(menu->chunkViewDistance, 4);
    EXPECT_EQ(menu->textSpeed, 0);
    EXPECT_FLOAT_EQ(menu->masterVolume, 3);
    EXPECT_FLOAT_EQ(Preferences::getFloat("masterVolume"), 3) << "the master volume is written at once";
    EXPECT_TRUE(menu->voiceOn && menu->rumbleOn && menu->animateJournalOpen && menu->autoDetectOn);
    EXPECT_FALSE(menu->nameTagsOn || menu->mapFacesNorth || menu->staminaWheelHidden);
}

TEST_F(OptionsLoad, DamagedChoicesComeBackToWhatThePageOffers) {
    struct Case {
        int storedDistance, distance, storedSpeed, speed;
    };
    // Out-of-range numbers go to the nearest end: 900 becomes 7, -3 and 0 become 4, a speed of 7
    // or 3 becomes 2 and -1 becomes 0. A 6 and a 2 are valid and stay.
    for (const Case& c : {Case{6, 6, 2, 2}, Case{900, 7, 7, 2}, Case{-3, 4, -1, 0}, Case{0, 4, 3, 2}}) {
        Preferences::setInt("chunkDistance", c.storedDistance);
        Preferences::setInt("textSpeed", c.storedSpeed);
        menu->loadSettings();
        EXPECT_EQ(menu->chunkViewDistance, c.distance) << "stored " << c.storedDistance;
        EXPECT_EQ(menu->textSpeed, c.speed) << "stored " << c.storedSpeed;
    }
    Preferences::setString("chunkDistance", "far");
    menu->loadSettings();
    EXPECT_EQ(menu->chunkViewDistance, 4) << "a value of the wrong kind reads as the nearest choice";
}

TEST_F(OptionsLoad, ChangesAreStoredAndReadBackAfterARestart) {
    menu->loadSettings();
    // The argument is the distance itself, not a button's position: 6 is read back as 6.
    menu->setChunkDistanceButton(6);
    menu->ChangeTextSpeed(1);
    menu->swapRumble();
    menu->mapFaceNorth();
    menu->changeMasterVolume(5);
    // reload reads the file again, so changes not yet flushed would be missing after the restart
    // below.
    Preferences::flush();
    EXPECT_EQ(Preferences::getInt("rumbleOn"), 1) << "inverted: 1 means off";
    EXPECT_FLOAT_EQ(menu->masterVolume, 4) << "volumes stop at 4";
    Scene::current().clear();
    Preferences::reload();
    menu = Scene::current().create("Options")->add<OptionsMenu>();
    menu->loadSettings();
    EXPECT_EQ(menu->chunkViewDistance, 6);
    EXPECT_EQ(menu->textSpeed, 1);
    EXPECT_FALSE(menu->rumbleOn);
    EXPECT_TRUE(menu->mapFacesNorth);
    EXPECT_FLOAT_EQ(menu->masterVolume, 4);
}

TEST_F(OptionsLoad, ADamagedPreferenceFileGivesDefaults) {
    // The text breaks off inside the second key. The distance of 6 before the break is whole, yet
    // it is not used either: a file that does not parse counts as empty.
    files::writeText(Preferences::path(), "{\"chunkDistance\": 6, \"textSp");
    Preferences::reload();
    menu->loadSettings();
    EXPECT_EQ(menu->chunkViewDistance, 4);
    EXPECT_EQ(menu->textSpeed, 0);
    EXPECT_TRUE(menu->rumbleOn);
}

TEST_F(OptionsLoad, AFirstStartWritesTheCameraAndVoiceKeys) {
    menu->loadSettings();
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(Preferences::getInt("invertYFree", -1), 1) << "up-down is inverted at first";
    EXPECT_EQ(Preferences::getInt("toggleLook", -1), 1);
    EXPECT_FALSE(Preferences::has("invertXFree")) << "left-right keeps the camera's own sign";
    EXPECT_FLOAT_EQ(Preferences::getFloat("voiceChatVolume", -1), 1);
    EXPECT_TRUE(Preferences::has("cameraXSpeed") && Preferences::has("cameraYSpeed"));
    EXPECT_EQ(Preferences::getInt("refreshRate", -1), 0) << "a 60 Hz screen rewrites the default rate";
    EXPECT_TRUE(menu->invertY && menu->cameraToggle && menu->isUsingSnapCursor && menu->hostAllowVoiceChat);
    EXPECT_FALSE(menu->invertX || menu->voiceChatButtonIsToggle);
}

TEST_F(OptionsLoad, CameraSpeedsAndVoiceVolumeStayInTheirRanges) {
    struct Case {
        float storedX, x, storedY, y;
    };
    for (const Case& c : {Case{9, 6, -1, 0.25f}, Case{0.1f, 0.5f, 7, 3}, Case{2, 2, 1, 1}}) {
        Preferences::setFloat("cameraXSpeed", c.storedX);
        Preferences::setFloat("cameraYSpeed", c.storedY);
        // The voice volume borrows the horizontal speed's number, so the 9 must come down to 4 or
        // less.
        Preferences::setFloat("voiceChatVolume", c.storedX);
        // Horizontal speed is held between 0.5 and 6 and vertical speed between 0.25 and 3, so 9
        // becomes 6 and -1 becomes 0.25.
        menu->loadSettings();
        EXPECT_FLOAT_EQ(menu->cameraXSpeed, c.x) << c.storedX;
        EXPECT_FLOAT_EQ(menu->cameraYSpeed, c.y) << c.storedY;
        EXPECT_LE(menu->savedVoiceChatVolume, 4);
    }
    EXPECT_EQ(OptionsMenu::speedLabel(2, true), "Default");
    EXPECT_EQ(OptionsMenu::speedLabel(3, false), "3") << "the tilt label shows twice a stored 1.5";
    EXPECT_EQ(OptionsMenu::speedLabel(2.5f, false), "2.5");
}

TEST_F(OptionsLoad, ThePickerWrapsAtBothEnds) {
    menu->resolutions = {{1920, 1080}, {1600, 900}, {1280, 720}};
    menu->showingNo = 0;
    // With three entries, 0 - 1 comes round to 2 and 2 + 1 to 0. A step of 7 from 0 goes round
    // twice and stops at 1.
    menu->ChangeResolutions(-1);
    EXPECT_EQ(menu->showingNo, 2);
    menu->ChangeResolutions(1);
    EXPECT_EQ(menu->showingNo, 0);
    menu->ChangeResolutions(7);
    EXPECT_EQ(menu->showingNo, 1);
    EXPECT_TRUE(menu->isResolutionInList({1600, 900}));
    // Width and height are compared in order, so a turned screen is a different resolution.
    EXPECT_FALSE(menu->isResolutionInList({900, 1600}));
    EXPECT_EQ(OptionsMenu::ResToString({1280, 720}), "1280 x 720");
}

} // namespace
} // namespace fm
