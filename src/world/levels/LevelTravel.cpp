// Level travel: the island, the day's mine and the visiting island share the world grids, one at a
// time; the level store keeps the others whole. Everyone travels together. The host builds the day's
// mine or visiting island once, then only swaps stored levels in and out; a guest rebuilds every level
// it goes to from the shared seeds, waits for the host to report it loaded, and then asks the host for
// the chunks it changed. Each peer finally sets its own player down on the arrival side.
#include "engine/core/Fault.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/RenderMap.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "world/grid/MapStorer.h"
#include "world/grid/WorldManager.h"
#include "world/levels/Aboard.h"
#include "world/levels/AirportEntranceExit.h"
#include "world/levels/MineEnterExit.h"

namespace fm {
using Level = MapStorer::LoadMapType;

namespace {
/// How long the doors take to close before the level changes.
constexpr double kDoorsCloseSeconds = 1.5;

RealWorldTimeLight* clock() { return RealWorldTimeLight::time; }

MapStorer& store() {
    MapStorer* levels = MapStorer::instance();
    if (!levels) fail("level travel needs the level store in the scene");
    return *levels;
}

/// Copies the active level into the store, then puts another in its place, a frame at a time.
Routine swapLevels(Level away, Level next) {
    store().storeMap(away);
    co_await until([] { return !store().waitingForMapToStore; });
    store().loadStoredMap(next);
    co_await until([] { return !store().waitForMapToLoad; });
}

/// The character holds still through the swap: no attacks, and a body that physics leaves alone.
void lock(CharMovement& character) {
    character.attackLockOn(true);
    const CharPickUp* seat = character.get<CharPickUp>();
    if (character.MyRigidBody && !(seat && seat->sitting)) character.MyRigidBody->kinematic = true;
}

/// Sets the character down at a height on the new level, keeping its x and z.
void setDown(CharMovement& character, float height) {
    if (character.MyRigidBody) character.MyRigidBody->kinematic = false;
    const vec3 at = character.object().position();
    character.object().setPosition({at.x, height, at.z});
    character.attackLockOn(false);
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
}

void unlockInPlace(CharMovement& character) {
    if (character.MyRigidBody) character.MyRigidBody->kinematic = false;
    character.attackLockOn(false);
    if (CameraController* camera = CameraController::control) camera->moveToFollowing(false);
}

void stopWeather() {
    if (WeatherManager* weather = WeatherManager::Instance) weather->StopWeather();
}

/// Where the level is left from: the departure point's position when it is shown, else the player's.
vec3 departurePoint(const Object* point, const CharMovement* character) {
    if (point) return point->position();
    return character ? character->object().position() : vec3(1000, 0, 1000);
}

GenerateUndergroundMap& mineGenerator() {
    GenerateUndergroundMap* generator = GenerateUndergroundMap::generate;
    if (!generator) fail("the scene has no mine generator");
    return *generator;
}

GenerateVisitingIsland& visitGenerator() {
    GenerateVisitingIsland* generator = GenerateVisitingIsland::Instance;
    if (!generator) fail("the scene has no visiting island generator");
    return *generator;
}
} // namespace

// --- The calls that start a trip on every peer

void NetworkMapSharer::onMoveUnderGround() {
    canUseMineControls = false;
    tripUnderWay = true;
    startRoutine(moveDownMines(), "moveDownMines");
    stopWeather();
}

void NetworkMapSharer::onMoveAboveGround() {
    canUseMineControls = false;
    tripUnderWay = true;
    startRoutine(moveUpMines(true), "moveUpMines");
    RealWorldTimeLight::reapplyWeather();
}

void NetworkMapSharer::onMoveOffIsland() {
    canUseMineControls = false;
    tripUnderWay = true;
    startRoutine(MoveOffIslandRoutine(), "MoveOffIslandRoutine");
    RealWorldTimeLight::reapplyWeather();
}

void NetworkMapSharer::onReturnHomeFromOffIsland() {
    canUseMineControls = false;
    tripUnderWay = true;
    startRoutine(ReturnFromOffIsland(true), "ReturnFromOffIsland");
    RealWorldTimeLight::reapplyWeather();
}

// --- A guest's side of a swap

namespace {
/// A guest forgets what it asked of the host on the level it leaves: the same chunk coordinates on
/// the new level must be asked for again, and answers still on their way belong to the old level.
void forgetRequests(NetworkMapSharer& sharer) {
    sharer.levelRebuilt = false;
    sharer.chunkRequested.clear();
    sharer.chunksReceived = 0;
    if (WorldManager* world = WorldManager::instance())
        world->clientRequestedMap = Grid<bool>(WorldManager::chunksPerSide, WorldManager::chunksPerSide, false);
}

/// A guest coming home rebuilds the island from its seed into grids of its own; the old ones belong
/// to the level store's copy of the level just left.
Routine rebuildIslandOnGuest(NetworkMapSharer& sharer) {
    GenerateMap* generator = sharer.mapGenerator ? sharer.mapGenerator.get() : GenerateMap::instance();
    if (!generator) fail("a guest coming home has no island generator");
    co_await until([generator] { return !generator->generating; });
    // Nothing of the level just left is asked for or taken in while the island is rebuilt: an answer
    // of the mine landing on rows already made would stay in the island, and since the rebuild clears
    // every chunk mark, the host's later answer of "no change" would never mend it.
    forgetRequests(sharer);
    WorldManager::instance()->allocateLayers();
    generator->seed = sharer.seed.get();
    co_await generator->generateNewMap(sharer.seed.get());
    RenderMap::placeTowerMarkers();
    forgetRequests(sharer);
    sharer.onChangeMaps.raise();
}
} // namespace

// --- The trips

Routine NetworkMapSharer::moveDownMines() {
    tripUnderWay = true;
    if (MineEnterExit* lift = MineEnterExit::mineEntrance) lift->closeDoors();
    const vec3 leaving = departurePoint(
        MineEnterExit::mineEntrance ? MineEnterExit::mineEntrance->position.get() : nullptr, localChar.get());
    co_await seconds(kDoorsCloseSeconds);
    WorldManager& world = *WorldManager::instance();
    if (serverActive()) {
        // A save that is writing the island finishes first; one started meanwhile skips itself.
        co_await until([] { return !SaveLoad::savingInProgress(); });
        islandSpawnPoint_ = world.spawnPos;
        GenerateUndergroundMap& mine = mineGenerator();
        if (!mine.mineGeneratedToday) {
            mine.mineGeneratedToday = true;
            co_await mine.generateNewMinesForDay();
        }
        co_await nextFrame();
        co_await swapLevels(Level::Overworld, Level::Underworld);
        returnAgents.raise();
        if (RealWorldTimeLight* time = clock()) time->underGround = true;
        onChangeMaps.raise();
        serverUndergroundIsLoaded = true;
        showDroppedItemsForLevel();
    } else {
        forgetRequests(*this);
        co_await mineGenerator().generateMineForClient(mineSeed.get());
        forgetRequests(*this);
        co_await until([this] { return serverUndergroundIsLoaded.get(); });
        levelRebuilt = true;
    }
    world.refreshAllChunksForSwitch(leaving);
    if (localChar) lock(*localChar);
    co_await until([] { return MineEnterExit::mineExit && MineEnterExit::mineExit->activeInScene(); });
    co_await nextFrame();
    MineEnterExit& exit = *MineEnterExit::mineExit;
    const float floor = exit.position ? exit.position->position().y : exit.object().position().y;
    // The lift's view stands on its origin tile; players revive and join at its floor's centre.
    const vec3 centre = exit.boxCentre();
    world.spawnPos = {centre.x, floor, centre.z};
    exit.startElevatorTimer();
    if (localChar) setDown(*localChar, floor);
    DailyTaskGenerator::doATask(DailyTaskGenerator::EnterMines, 1);
    RenderMap::ClearMapForUnderground();
    tripUnderWay = false;
}

Routine NetworkMapSharer::moveUpMines(bool needsMineEntry) {
    tripUnderWay = true;
    if (MineEnterExit* lift = MineEnterExit::mineExit) lift->closeDoors();
    const vec3 leaving =
        departurePoint(MineEnterExit::mineExit ? MineEnterExit::mineExit->position.get() : nullptr, localChar.get());
    co_await bringIslandBack(true, leaving);
    WorldManager& world = *WorldManager::instance();
    if (needsMineEntry)
        co_await until([] { return MineEnterExit::mineEntrance && MineEnterExit::mineEntrance->activeInScene(); });
    co_await nextFrame();
    MineEnterExit* entrance = MineEnterExit::mineEntrance;
    if (entrance && needsMineEntry)
        entrance->startElevatorTimer();
    else if (entrance)
        entrance->openDoorOnDeath();
    else
        MineEnterExit::doorsClosed = false;
    world.spawnPos = nonLocalSpawnPos ? nonLocalSpawnPos->position() : islandSpawn();
    const bool shown = entrance && entrance->activeInScene() && entrance->position;
    if (localChar) {
        if (shown)
            setDown(*localChar, entrance->position->position().y);
        else
            unlockInPlace(*localChar);
    }
    RenderMap::ReturnMapToMainIslandView();
    tripUnderWay = false;
}

Routine NetworkMapSharer::MoveOffIslandRoutine() {
    tripUnderWay = true;
    if (AirportEntranceExit* stand = AirportEntranceExit::entrance) stand->closeDoors();
    const vec3 leaving = departurePoint(
        AirportEntranceExit::entrance ? &AirportEntranceExit::entrance->object() : nullptr, localChar.get());
    co_await seconds(kDoorsCloseSeconds);
    WorldManager& world = *WorldManager::instance();
    if (serverActive()) {
        co_await until([] { return !SaveLoad::savingInProgress(); });
        islandSpawnPoint_ = world.spawnPos;
        GenerateVisitingIsland& visit = visitGenerator();
        if (!visit.offIslandGeneratedToday) {
            visit.offIslandGeneratedToday = true;
            co_await visit.GenerateReefIslands(false);
        }
        co_await nextFrame();
        co_await swapLevels(Level::Overworld, Level::OffIsland);
        returnAgents.raise();
        if (RealWorldTimeLight* time = clock()) time->offIsland = true;
        co_await nextFrame();
        onChangeMaps.raise();
        serverOffIslandIsLoaded = true;
        showDroppedItemsForLevel();
    } else {
        forgetRequests(*this);
        co_await visitGenerator().GenerateReefIslands(false);
        store().getStoredOffIslandMapForConnect();
        forgetRequests(*this);
        co_await until([this] { return serverOffIslandIsLoaded.get(); });
        levelRebuilt = true;
    }
    if (localChar) lock(*localChar);
    world.refreshAllChunksForSwitch(leaving);
    co_await until([] { return AirportEntranceExit::exit && AirportEntranceExit::exit->activeInScene(); });
    co_await nextFrame();
    co_await nextFrame();
    AirportEntranceExit& arrival = *AirportEntranceExit::exit;
    const vec3 spot =
        arrival.offIslandSpawnPoint ? arrival.offIslandSpawnPoint->position() : arrival.object().position();
    world.spawnPos = spot;
    arrival.StartFlyingAnimation();
    if (localChar) setDown(*localChar, spot.y);
    RenderMap::ClearMapForOffIsland();
    tripUnderWay = false;
}

Routine NetworkMapSharer::ReturnFromOffIsland(bool needsMineEntry) {
    tripUnderWay = true;
    if (AirportEntranceExit* stand = AirportEntranceExit::exit) stand->closeDoors();
    const vec3 leaving =
        departurePoint(AirportEntranceExit::exit ? &AirportEntranceExit::exit->object() : nullptr, localChar.get());
    co_await bringIslandBack(false, leaving);
    WorldManager& world = *WorldManager::instance();
    if (needsMineEntry)
        co_await until([] { return AirportEntranceExit::entrance && AirportEntranceExit::entrance->activeInScene(); });
    co_await nextFrame();
    AirportEntranceExit* home = AirportEntranceExit::entrance;
    if (home && needsMineEntry) home->StartFlyingAnimation();
    world.spawnPos = nonLocalSpawnPos ? nonLocalSpawnPos->position() : islandSpawn();
    const bool shown = home && home->activeInScene() && home->offIslandSpawnPoint;
    if (localChar) {
        if (shown)
            setDown(*localChar, home->offIslandSpawnPoint->position().y);
        else
            unlockInPlace(*localChar);
    }
    if (!home || !needsMineEntry) canUseMineControls = true;
    RenderMap::ReturnMapToMainIslandView();
    tripUnderWay = false;
}

Routine NetworkMapSharer::bringIslandBack(bool fromMine, vec3 leaving) {
    SyncVar<bool>& awayLoaded = fromMine ? serverUndergroundIsLoaded : serverOffIslandIsLoaded;
    co_await seconds(kDoorsCloseSeconds);
    if (serverActive()) {
        co_await nextFrame();
        co_await swapLevels(fromMine ? Level::Underworld : Level::OffIsland, Level::Overworld);
        returnAgents.raise();
        if (RealWorldTimeLight* time = clock()) (fromMine ? time->underGround : time->offIsland) = false;
        onChangeMaps.raise();
        awayLoaded = false;
        showDroppedItemsForLevel();
    } else {
        co_await rebuildIslandOnGuest(*this);
        co_await until([&awayLoaded] { return !awayLoaded.get(); });
        levelRebuilt = true;
    }
    WorldManager::instance()->refreshAllChunksForSwitch(leaving);
    if (localChar) lock(*localChar);
}

Routine NetworkMapSharer::moveAboveGroundOnSinglePlayerDeath() {
    canUseMineControls = false;
    if (localChar && localChar->MyRigidBody) localChar->MyRigidBody->kinematic = true;
    if (CameraController* camera = CameraController::control; camera && camera->blackFadeAnim)
        camera->blackFadeAnim->fadeIn();
    co_await moveUpMines(false);
    RealWorldTimeLight::reapplyWeather();
    if (CameraController* camera = CameraController::control; camera && camera->blackFadeAnim)
        camera->blackFadeAnim->fadeOut();
    if (localChar && localChar->MyRigidBody) localChar->MyRigidBody->kinematic = false;
    canUseMineControls = true;
}

vec3 NetworkMapSharer::islandSpawn() const {
    if (islandSpawnPoint_) return *islandSpawnPoint_;
    const GenerateMap* generator = mapGenerator ? mapGenerator.get() : GenerateMap::instance();
    return generator ? generator->originalSpawnPoint : vec3(1000, 2, 1000);
}

std::optional<vec3> NetworkMapSharer::awayArrivalPoint() const {
    const RealWorldTimeLight* time = clock();
    if (!time) return std::nullopt;
    if (time->underGround) {
        const GenerateUndergroundMap* mine = GenerateUndergroundMap::generate;
        if (!mine) return std::nullopt;
        return footprintCentreOnMap(ivec2(mine->entrancePosition), MineEnterExit::kFloorAbove);
    }
    if (time->offIsland) {
        const GenerateVisitingIsland* visit = GenerateVisitingIsland::Instance;
        if (!visit) return std::nullopt;
        return footprintCentreOnMap(ivec2(visit->entrancePosition), AirportEntranceExit::kDeckAbove);
    }
    return std::nullopt;
}

// --- What the host shows of each level

void NetworkMapSharer::showDroppedItemsForLevel() {
    WorldManager* world = WorldManager::instance();
    if (!serverActive() || !world) return;
    for (const Ref<DroppedItem>& drop : world->itemsOnGround) {
        if (!drop || drop->object().destroyPending()) continue;
        Object& shown = drop->object();
        const bool here = drop->IsDropOnCurrentLevel();
        if (here && !shown.activeSelf()) {
            shown.setActive(true);
            spawnSharedObject(shown);
        } else if (!here && shown.activeSelf()) {
            unSpawnSharedObject(shown);
            shown.setActive(false);
        }
    }
    PickUpAndCarry::showCarryablesForLevel();
}

} // namespace fm
