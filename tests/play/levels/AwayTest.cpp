// A host alone on a new island, saved to its slot: the window closing again and again through a ride
// down writes nothing of the mine over the island, midnight in the mine costs a point of health every
// little while and none back on the island, a second ride down waits for the save that is writing the
// island, and the slot still holds the island as it was once everyone is home.
#include "../saves/SaveStage.cpp"
#include "LevelStage.h"

#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/MapStorer.h"
#include "world/levels/MineEnterExit.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

SaveAndLoad& saver() { return *SaveLoad::saveOrLoad->newFileSaver; }

std::vector<std::uint8_t> mapFile(int slot) {
    return files::readBytes(SaveLoad::slotFolder(slot) + SaveAndLoad::mapSaveName);
}

int health() { return NetworkMapSharer::Instance->localChar->get<Damageable>()->health.get(); }

/// Health lost over `frames` frames at midnight on the level the players are on.
int lostAtMidnight(const Frame& frame, int frames) {
    RealWorldTimeLight::time->currentHour = 0;
    const int before = health();
    for (int i = 0; i < frames; ++i) frame();
    return before - health();
}

TEST(TripAway, AWindowCloseWritesNoMineMidnightHurtsOnlyAwayAndTheRideWaitsForTheSave) {
    FaultWatch faults;
    TempFolder home;
    Game game({.home = home.path()});
    ASSERT_TRUE(startNewIsland(game, "Tern"));
    const Frame frame = [&] { game.step(); };
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    CharPickUp& hands = *player.get<CharPickUp>();
    const int slot = SaveLoad::saveOrLoad->saveSlotToLoad;
    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));
    ASSERT_TRUE(standInside(frame, player, lift));
    ASSERT_TRUE(stepUntil(
        frame, [] { return NetworkMapSharer::Instance->canUseMineControls; }, 600));

    markState(4);
    Platform::deliverAppPause(true);
    Platform::deliverAppPause(false);
    ASSERT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
    const std::vector<std::uint8_t> islandFile = mapFile(slot);
    ASSERT_FALSE(islandFile.empty());
    const std::uint64_t islandLayers = levelPrint();

    // The window closes (and opens again) every few frames of the ride down: each time either the
    // island is written as it is, or nothing.
    givePockets("minePass", 2);
    hands.ConfirmUseMineElevator();
    int pauses = 0;
    ASSERT_TRUE(stepUntil(
        frame,
        [&] {
            if (++pauses % 3 == 0) {
                Platform::deliverAppPause(true);
                Platform::deliverAppPause(false);
            }
            return arrivedOn(1);
        },
        3000));
    EXPECT_EQ(mapFile(slot), islandFile) << "nothing of the mine reached the slot";
    EXPECT_EQ(slotState(slot), 4);

    // Midnight in the mine: a point every 1.8 s outdoors (five seconds take two or three).
    const int lostInMine = lostAtMidnight(frame, 300);
    EXPECT_GE(lostInMine, 2);
    EXPECT_LE(lostInMine, 3);
    EXPECT_TRUE(RealWorldTimeLight::time->lateRoutineRunning());
    if (Object* spores = RealWorldTimeLight::time->mineSporeParticles.get()) EXPECT_TRUE(spores->activeSelf());

    const ivec2 mineLift = findObject("mineLift");
    ASSERT_TRUE(standInside(frame, player, mineLift));
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(stepUntil(
        frame, [] { return arrivedOn(0); }, 3000));
    EXPECT_EQ(lostAtMidnight(frame, 300), 0) << "midnight on the island does no harm";
    EXPECT_FALSE(RealWorldTimeLight::time->lateRoutineRunning());
    if (Object* spores = RealWorldTimeLight::time->mineSporeParticles.get()) EXPECT_FALSE(spores->activeSelf());
    RealWorldTimeLight::time->currentHour = 10;

    // The second ride down the same day swaps the stored mine in as soon as the doors have shut. An
    // autosave spread over frames starts writing the island in the frame before: the island stays in
    // the grids until it is written.
    ASSERT_TRUE(standInside(frame, player, lift));
    const auto written = saver().savesWritten;
    hands.ConfirmUseMineElevator();
    const double confirmed = Time::time();
    ASSERT_TRUE(stepUntil(
        frame, [&] { return Time::time() - confirmed >= 1.5 - 1.5 * Time::delta(); }, 200));
    ASSERT_FALSE(RealWorldTimeLight::time->underGround.get());
    saver().SaveGame(true, false, false, true);
    ASSERT_TRUE(SaveLoad::savingInProgress());
    bool swappedUnderTheSave = false;
    int savingFrames = 0;
    while (SaveLoad::savingInProgress() && savingFrames < 600) {
        const MapStorer& store = *MapStorer::instance();
        swappedUnderTheSave |= RealWorldTimeLight::time->underGround.get() || store.waitingForMapToStore;
        frame();
        ++savingFrames;
    }
    EXPECT_GT(savingFrames, 1) << "the save outlasted the doors";
    EXPECT_FALSE(swappedUnderTheSave) << "the ride waits for the save writing the island";
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
    EXPECT_GT(saver().savesWritten, written);
    ASSERT_TRUE(stepUntil(
        frame, [] { return arrivedOn(1); }, 3000));
    EXPECT_EQ(slotState(slot), 4);

    ASSERT_TRUE(standInside(frame, player, mineLift));
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(stepUntil(
        frame, [] { return arrivedOn(0); }, 3000));
    EXPECT_EQ(levelPrint(), islandLayers);
    Platform::deliverAppPause(true);
    Platform::deliverAppPause(false);
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
    EXPECT_EQ(slotState(slot), 4) << "the island is saved as it was left";
}

} // namespace
} // namespace fm::test
