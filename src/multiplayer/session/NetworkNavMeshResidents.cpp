// The host's hand-over of residents between their map agents and live residents on the network.
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "time/RealWorldTimeLight.h"
#include "town/market/MarketPlaceManager.h"

namespace fm {

namespace {

// With no clock in the scene this answers false, so a missing clock does not block a spawn.
bool awayFromIsland() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return clock && (clock->underGround.get() || clock->offIsland.get());
}

// Sets myManager before the network spawn, so the resident is already tied to its map agent when
// Network::spawn runs. A resident that is already on the network is linked again without a second
// spawn.
void linkAndSpawn(NPCAI* resident, int npcNo) {
    if (!resident) return;
    resident->myManager = NPCManager::getNPCMapAgentForNPC(npcNo);
    if (!resident->isSpawned()) Network::spawn(resident->object());
}

} // namespace

void NetworkNavMesh::SpawnAnNPCAtPosition(int npcNo, vec3 position) {
    if (awayFromIsland() || !NPCManager::manage) return;
    NPCAI* resident = NPCManager::manage->spawnFreeNPCAtPos(npcNo, position);
    if (!resident) return;
    linkAndSpawn(resident, npcNo);
    // While the flag is set, further spawns of resident 5 send no sound.
    if (npcNo == 5 && !MarketPlaceManager::trapperHasSpawned) {
        MarketPlaceManager::trapperHasSpawned = true;
        if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcPlayTrapperSound(position);
    }
}

void NetworkNavMesh::SpawnAnNPCOnTileAndWarp(int npcNo, int x, int y, vec3 position) {
    if (awayFromIsland() || !NPCManager::manage) return;
    NPCAI* resident = NPCManager::manage->spawnFreeNPC(npcNo, x, y);
    if (!resident) return;
    // Agent and object are both moved before linkAndSpawn, so the network spawn finds the resident
    // at position and not on tile x, y.
    if (resident->myAgent) resident->myAgent->warp(position);
    resident->object().setPosition(position);
    linkAndSpawn(resident, npcNo);
}

void NetworkNavMesh::SpawnAnNPCFromMapToPlaceInBuilding(int npcNo, vec3 position) {
    if (!NPCManager::manage) return;
    // World units become a tile in two steps, truncation and then integer division by 2: an x of
    // 7.9 gives 7, then tile 3. The exact position goes to moveSpawnSpot after the spawn.
    NPCAI* resident =
        NPCManager::manage->spawnFreeNPC(npcNo, math::truncate(position.x) / 2, math::truncate(position.z) / 2);
    if (!resident) return;
    linkAndSpawn(resident, npcNo);
    resident->moveSpawnSpot(position);
}

void NetworkNavMesh::UnSpawnNPCOnTile(NPCAI& resident) {
    if (resident.object().destroyPending()) return;
    if (NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(resident.NPCNo)) {
        const Object* nav = resident.agentObject();
        agent->saveNpcToMap(nav ? nav->position() : resident.object().position());
    }
    Network::destroy(resident.object());
}

void NetworkNavMesh::UnSpawnNPCDontSaveToMap(NPCAI& resident) {
    if (resident.object().destroyPending()) return;
    // The link is cleared only while it still names this resident; if the map agent holds another
    // one by now, that link stays.
    if (NPCMapAgent* agent = NPCManager::getNPCMapAgentForNPC(resident.NPCNo);
        agent && agent->activeNPC.get() == &resident)
        agent->activeNPC = {};
    Network::destroy(resident.object());
}

} // namespace fm
