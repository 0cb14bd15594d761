// A host alone on a new island, saved to its slot: the window closing again and again through a ride
// down or a flight out writes nothing of the mine or the visiting island over the island, midnight
// away costs a point of health every little while and none back on the island, a second ride down
// waits for the save that is writing the island, and the slot still holds the island as it was once
// everyone is home.
#include "../saves/SaveStage.cpp"
#include "LevelStage.h"

#include "animals/AnimalAILookForFood.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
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
#include "world/levels/AirportEntranceExit.h"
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

/// The window closes and opens again: the game saves as it goes to the background.
void closeAndReopenWindow() {
    Platform::deliverAppPause(true);
    Platform::deliverAppPause(false);
}

/// The island's creatures are kept fed: a grazer finishing a tuft by the lift would change the island
/// under the comparisons of what the slot holds, which are about the trips, not about meals.
void keepCreaturesFed() {
    for (AnimalAILookForFood* food : Scene::current().findObjectsOfType<AnimalAILookForFood>()) food->isHungry = false;
}

/// A new island saved to its slot with a marked state, its player standing in the lift or at the
/// airship stand whose origin is given, the controls ready.
struct SavedIsland {
    TempFolder home;
    Game game{{.home = home.path()}};
    Frame frame = [this] {
        keepCreaturesFed();
        game.step();
    };
    int slot = -1;
    std::vector<std::uint8_t> islandFile;
    std::uint64_t islandLayers = 0;

    bool start(const std::string& name, const std::string& standAt, int state) {
        if (!startNewIsland(game, name)) return false;
        slot = SaveLoad::saveOrLoad->saveSlotToLoad;
        const ivec2 origin = findObject(standAt);
        if (origin == ivec2(-1) || !standInside(frame, player(), origin)) return false;
        if (!stepUntil(
                frame, [] { return NetworkMapSharer::Instance->canUseMineControls; }, 600))
            return false;
        markState(state);
        closeAndReopenWindow();
        islandFile = mapFile(slot);
        islandLayers = levelPrint();
        return saver().lastResult == SaveAndLoad::Result::Written && !islandFile.empty();
    }
    CharMovement& player() { return *NetworkMapSharer::Instance->localChar; }
    CharPickUp& hands() { return *player().get<CharPickUp>(); }

    /// Waits for the trip to reach `level` while the window closes and opens every few frames:
    /// each time either the island is written as it is, or nothing.
    bool arriveThroughWindowCloses(int level) {
        int frames = 0;
        return stepUntil(
            frame,
            [&] {
                if (++frames % 3 == 0) closeAndReopenWindow();
                return arrivedOn(level);
            },
            // Long enough for the airship's flight of over half a minute.
            6000);
    }
};

TEST(TripAway, AWindowCloseWritesNoMineMidnightHurtsOnlyAwayAndTheRideWaitsForTheSave) {
    FaultWatch faults;
    SavedIsland stage;
    ASSERT_TRUE(stage.start("Tern", "mineEntrance", 4));
    const Frame& frame = stage.frame;
    CharMovement& player = stage.player();
    CharPickUp& hands = stage.hands();
    const int slot = stage.slot;
    const ivec2 lift = findObject("mineEntrance");
    const std::vector<std::uint8_t>& islandFile = stage.islandFile;
    const std::uint64_t islandLayers = stage.islandLayers;

    // The window closes (and opens again) every few frames of the ride down.
    givePockets("minePass", 2);
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(stage.arriveThroughWindowCloses(1));
    EXPECT_EQ(mapFile(slot), islandFile) << "nothing of the mine reached the slot";
    EXPECT_EQ(slotState(slot), 4);

    // Midnight in the mine: a point every 1.8 s outdoors (five seconds take two or three).
    const int lostInMine = lostAtMidnight(frame, 300);
    EXPECT_GE(lostInMine, 2);
    EXPECT_LE(lostInMine, 3);
    EXPECT_TRUE(RealWorldTimeLight::time->lateRoutineRunning());
    if (Object* spores = RealWorldTimeLight::time->mineSporeParticles.get()) {
        EXPECT_TRUE(spores->activeSelf());
    }

    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));
    EXPECT_EQ(lostAtMidnight(frame, 300), 0) << "midnight on the island does no harm";
    EXPECT_FALSE(RealWorldTimeLight::time->lateRoutineRunning());
    if (Object* spores = RealWorldTimeLight::time->mineSporeParticles.get()) {
        EXPECT_FALSE(spores->activeSelf());
    }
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

    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));
    EXPECT_EQ(levelPrint(), islandLayers);
    closeAndReopenWindow();
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
    EXPECT_EQ(slotState(slot), 4) << "the island is saved as it was left";
}

TEST(TripAway, AWindowCloseThroughTheFlightWritesNoVisitingIslandAndMidnightThereHurts) {
    FaultWatch faults;
    SavedIsland stage;
    ASSERT_TRUE(stage.start("Gull", "airshipMast", 6));
    CharPickUp& hands = stage.hands();

    givePockets("boardingPass", 1);
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(stage.arriveThroughWindowCloses(2));
    EXPECT_EQ(mapFile(stage.slot), stage.islandFile) << "nothing of the visiting island reached the slot";
    EXPECT_EQ(slotState(stage.slot), 6);

    const int lostThere = lostAtMidnight(stage.frame, 300);
    EXPECT_GE(lostThere, 2) << "midnight away from the island hurts on the visiting island too";
    EXPECT_LE(lostThere, 3);
    RealWorldTimeLight::time->currentHour = 10;

    // Home again, with the window closing through that flight too.
    ASSERT_TRUE(standInside(stage.frame, stage.player(), findObject("landedAirship")));
    hands.ConfirmUseAirshipTakeOff();
    ASSERT_TRUE(stage.arriveThroughWindowCloses(0));
    EXPECT_EQ(levelPrint(), stage.islandLayers);
    closeAndReopenWindow();
    EXPECT_EQ(saver().lastResult, SaveAndLoad::Result::Written);
    EXPECT_EQ(slotState(stage.slot), 6) << "the island is saved as it was left";
}

} // namespace
} // namespace fm::test
