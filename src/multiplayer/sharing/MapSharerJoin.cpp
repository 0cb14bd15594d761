// The join routine: runs on every peer when its client side starts. A client rebuilds the level the
// host is on from the shared seed and shows its chunks again, which asks the host for each of them;
// every peer then waits for its own character and holds it until there is ground under it.
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/RenderMap.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "townlife/mail/MailManager.h"
#include "townlife/museum/MuseumManager.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

namespace {
/// How long a character may hang without ground before it is lifted onto its tile.
constexpr float kGroundWaitHost = 10, kGroundWaitClient = 15;

/// The loader starts close and widens one chunk every 2 s back to its setting, so joining costs
/// little at first.
Routine widenView(ChunkLoader* loader, int setting) {
    for (int distance = std::min(2, setting); distance <= setting; ++distance) {
        if (!loader->alive()) co_return;
        loader->setChunkDistance(distance);
        if (distance < setting) co_await seconds(2);
    }
}

void showChunksAgain() {
    if (auto* loader = ChunkLoader::instance()) {
        loader->resetChunksViewing();
        loader->forceInstantUpdateAtPos();
    }
}
} // namespace

Routine NetworkMapSharer::joinRoutine() {
    joinFinished = false;
    if (auto* loader = ChunkLoader::instance(); loader && !TownManager::firstConnectPending())
        startRoutine(widenView(loader, loader->getChunkDistance()), "widenView");
    if (!serverActive()) {
        levelRebuilt = false;
        co_await regenerateLevel();
        levelRebuilt = true;
        showChunksAgain();
        TownManager::unlockJournalAndMap();
        SaveLoad::loadPhotosAsClient();
    } else {
        showChunksAgain();
    }
    RealWorldTimeLight::setDayTint();
    co_await until([this] { return bool(localChar); });
    if (!serverActive()) {
        // The joining player is set on the rebuilt level's spawn point here, before the ground wait
        // lets it move, so nothing puts it back there once the join has finished.
        CustomNetworkManager::placeLocalPlayerOnSpawn();
        NPCManager::requestVillagerInventories();
        if (auto* camera = CameraController::control; camera && !camera->isFreeCamOn()) camera->swapFreeCam();
        // Chunks shown before the character existed were not asked for yet.
        if (auto* loader = ChunkLoader::instance())
            for (Chunk* shown : loader->chunksInUse())
                if (shown) requestChunk(shown->showingChunkX, shown->showingChunkY);
    }
    RealWorldTimeLight::reapplyWeather();
    MailManager::loadMail();
    DailyTaskGenerator::generateNewDailyTasks();
    craftsmanWorkingChange(craftsmanWorking.get(), craftsmanWorking.get());
    co_await until([] { return !TownManager::firstConnectPending(); });
    co_await waitForGround();
    joinFinished = true;
}

Routine NetworkMapSharer::regenerateLevel() {
    GenerateMap* generator = mapGenerator ? mapGenerator.get() : GenerateMap::instance();
    if (!generator) fail("a joining client has no island generator");
    // The scene builds a title island of its own first; a run started before it ends, or before it
    // begins, would be overwritten by it.
    co_await until([generator] { return !generator->generating && generator->progress >= 1; });
    auto* loader = ChunkLoader::instance();
    if (loader) loader->inside = true;
    generator->seed = seed.get();
    co_await generator->generateNewMap(seed.get());
    RenderMap::placeTowerMarkers();
    MuseumManager::resetClientTables();
    // Away from the island the host's level is built from the day's seed over the island just made,
    // whose entrance and airship mast fix where the lift and the landing lie.
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && clock->underGround) {
        if (GenerateUndergroundMap* mine = GenerateUndergroundMap::generate)
            co_await mine->generateMineForClient(mineSeed.get());
    } else if (clock && clock->offIsland) {
        if (GenerateVisitingIsland* visit = GenerateVisitingIsland::Instance)
            co_await visit->GenerateOffIslandForClient(mineSeed.get());
    }
    // A player joining away from the island arrives where the others did: in the mine's lift or on
    // the landed airship, not at the island's spawn point over rock or open sea.
    if (const std::optional<vec3> arrival = awayArrivalPoint())
        if (WorldManager* world = WorldManager::instance()) world->spawnPos = *arrival;
    if (loader && loader->alive()) loader->inside = false;
}

Routine NetworkMapSharer::waitForGround() {
    const float limit = serverActive() ? kGroundWaitHost : kGroundWaitClient;
    float waited = 0;
    while (localChar) {
        const unsigned ground = localChar->jumpLayers ? localChar->jumpLayers : Layers::mask({"Default"});
        Object& body = localChar->object();
        const vec3 at = body.position();
        if (Physics::raycast(at + vec3(0, 12, 0), vec3(0, -1, 0), 17, ground, Triggers::Ignore)) {
            localChar->unlockClientOnLoad();
            if (serverActive() && nonLocalSpawnPos)
                if (auto* world = WorldManager::instance()) world->spawnPos = nonLocalSpawnPos->position();
            co_return;
        }
        const auto* world = WorldManager::instance();
        const int tx = math::roundHalfEven(at.x / 2), ty = math::roundHalfEven(at.z / 2);
        const float tileHeight = world && WorldManager::isPositionOnMap(tx, ty) ? float(world->heightMap(tx, ty)) : 0;
        if (at.y < tileHeight || at.y > tileHeight + 3) {
            waited += Time::delta();
            if (waited > limit) body.setPosition({at.x, tileHeight + 2, at.z});
        }
        co_await nextFrame();
    }
}

void NetworkMapSharer::sendChunkRequest(int chunkX, int chunkY) {
    if (localChar) localChar->CmdRequestMapChunk(chunkX, chunkY);
}

void NetworkMapSharer::requestTileRotation(int xPos, int yPos) {
    if (localChar && Network::isClientConnected()) localChar->CmdRequestTileRotation(xPos, yPos);
}

void NetworkMapSharer::requestItemsOnTop(int chunkX, int chunkY) {
    if (localChar && !serverActive()) localChar->CmdRequestItemOnTopForChunk(chunkX, chunkY);
}

} // namespace fm
