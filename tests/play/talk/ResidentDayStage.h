#pragma once
// Helpers of the residents' day scenarios: the hosted island in a window big enough to look at,
// residents brought to life on free land, dry crops and benches set down where everyone sees them,
// and pictures of the moment.
#include "../residents/ResidentStage.h"
#include "engine/core/Engine.h"
#include "engine/core/SourceDir.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCHoldsItems.h"
#include "residents/schedule/NPCSchedual.h"
#include "support/ChunkViews.h"
#include "support/IslandSpots.h"
#include "world/objects/ObjectTables.h"
#include "world/terrain/ChunkLoader.h"

#include <functional>
#include <optional>
#include <string>

namespace fm::test {

/// The shipped scene hosted in a 640 by 360 window with the local player by the dock; null when the
/// player never comes.
inline CharMovement* hostForPictures() {
    startMainScene(640, 360);
    if (testing::Test::HasFatalFailure() || !hostSharedIsland()) return nullptr;
    Network::spawn(NetworkNavMesh::nav->object());
    if (!runFor(300, [] { return localPlayer() != nullptr; })) return nullptr;
    putPlayer(*localPlayer(), dock() + vec3(0, 1, 0));
    localPlayer()->unlockClientOnLoad();
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    return localPlayer();
}

/// Sets the local player down at `at` with the ground round it ready under its feet.
inline void setDown(CharMovement& player, vec3 at) {
    putPlayer(player, at);
    if (ChunkLoader* loader = ChunkLoader::instance()) loader->forceInstantUpdateAtPos();
}

/// Writes what the screen shows now as build/shots/<name>.png.
inline void shot(const std::string& name) {
    // The ground round the player is shown whole, not over the next frames: the loader follows the
    // camera, which may still be on its way from where the player was set down.
    if (CharMovement* player = localPlayer()) showChunksAt(player->object().position());
    Engine::redraw();
    const std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    Renderer::screenshot(files::join(folder, name + ".png"));
}

/// A picture of what happens at `subject`: the local player stands a few steps short of it for the
/// camera to come round, and goes back to where it stood once the picture is taken, so the scene
/// goes on as it was.
inline void shotOf(const std::string& name, vec3 subject, const std::function<void()>& step) {
    CharMovement* player = localPlayer();
    if (!player) return;
    const vec3 was = player->object().position();
    setDown(*player, subject + vec3(1.5f, 1, -1.5f));
    for (int i = 0; i < 45; ++i) step();
    shot(name);
    setDown(*player, was);
}

inline NPCDoesTasks& tasksOf(NPCAI& resident) { return *resident.get<NPCDoesTasks>(); }
inline NPCHoldsItems& handsOf(NPCAI& resident) { return *resident.get<NPCHoldsItems>(); }

/// A level, dry, empty tile of open land `skip` free tiles out from `from`, or nothing.
inline std::optional<ivec2> openLand(ivec2 from, int skip = 0) {
    const WorldManager& w = *WorldManager::instance();
    int passed = 0;
    const auto found = nearestWhere(from, 30, [&](ivec2 t) {
        if (!WorldManager::isPositionOnMap(t.x, t.y) || w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1 ||
            w.onTileMap(t.x, t.y) != -1)
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (w.heightMap(t.x + dx, t.y + dy) != w.heightMap(t.x, t.y) || w.onTileMap(t.x + dx, t.y + dy) != -1)
                    return false;
        return passed++ >= skip;
    });
    if (!found) return std::nullopt;
    return *found;
}

inline vec3 worldOf(ivec2 t) { return {2.f * t.x, float(WorldManager::instance()->heightMap(t.x, t.y)), 2.f * t.y}; }

/// A crop planted on dry tilled soil at `t`, on every peer.
inline void plantDryCrop(ivec2 t) {
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    sharer.RpcUpdateTileType(7, t.x, t.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("sunpodCrop"), t.x, t.y);
}

/// A two-place bench set down at `t`, on every peer.
inline void placeBench(ivec2 t) {
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(ObjectTables::objectId("gardenBenchPlaced"), t.x, t.y);
}

/// A resident moved in and alive at `at`, free for its own pursuits; null when it never gets there.
/// `step` runs one frame of everyone taking part.
inline NPCAI* freeResidentAt(int npcNo, vec3 at, const std::function<void()>& step = frame) {
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(npcNo);
    // A day with nowhere to be: every hour its own.
    if (NPCSchedual* plan = NPCSchedual::of(npcNo)) {
        plan->todaysSchedual.fill(Locations::Wonder);
        plan->dayOffSchedule.fill(Locations::Wonder);
    }
    roster.getMapAgentForNPC(npcNo)->currentPosition = at;
    const auto ready = [npcNo] {
        NPCAI* live = liveResident(npcNo);
        return live && live->agentReady() && live->myManager && live->myManager->checkIfNPCIsFree();
    };
    for (int i = 0; i < 1500 && !ready(); ++i) step();
    if (!ready()) return nullptr;
    // These days are about the residents' pursuits, not the island's hunters: it takes no fright.
    NPCAI* live = liveResident(npcNo);
    tasksOf(*live).myEnemies = 0;
    return live;
}

/// What keeps a resident from its own pursuits, for a failure's message.
inline std::string whyNotFree(int npcNo) {
    NPCAI* live = liveResident(npcNo);
    if (!live) return "not alive";
    const NPCMapAgent* agent = live->myManager;
    return fmt::format("ready {} agent {} location {} inside {}", live->agentReady(), agent != nullptr,
                       agent ? int(agent->desire.desiredLocation) : -1, agent ? agent->isInsideABuilding() : false);
}

} // namespace fm::test
