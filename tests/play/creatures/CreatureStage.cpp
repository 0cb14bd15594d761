/*
 * Hosts an island for creature tests and answers questions about what lives on it. The constructor
 * shares the world, then spawns the navigation area, through which spawnByTheDock makes its
 * creatures. The creature lists are gathered from the current scene at each call and hold borrowed
 * pointers.
 */
#include "CreatureStage.h"

#include "../levels/LevelStage.cpp"

#include "../reshape/ReshapeStage.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleSystem.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"

#include <map>

namespace fm::test {

void runNavigationArea() {
    // Spawns only an area not yet spawned, so a repeated call does nothing.
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());
}

CreatureIsland::CreatureIsland(bool drawing) : stage(2026, drawing) {
    if (!stage.ready()) return;
    shareAlone(stage);
    runNavigationArea();
}

ivec2 CreatureIsland::dockGrass() {
    const GenerateMap* map = GenerateMap::instance();
    return map ? grassWithRoomWest(map->landmarks.startingDockPosition) : ivec2(-1);
}

AnimalAI* CreatureIsland::spawnByTheDock(int kind, int east) {
    const ivec2 tile = dockGrass();
    // Tested before the offset is added: with east 2, a missing tile would become x = 1 and pass
    // for a real one.
    if (tile == ivec2(-1) || !NetworkNavMesh::nav) return nullptr;
    return NetworkNavMesh::nav->SpawnAnAnimalOnTile(kind, tile.x + east, tile.y);
}

std::vector<AnimalAI*> liveCreatures() {
    std::vector<AnimalAI*> found;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        if (a->isSpawned()) found.push_back(a);
    return found;
}

std::vector<AnimalAI*> creaturesNear(vec3 at, float reach) {
    std::vector<AnimalAI*> found;
    for (AnimalAI* a : liveCreatures()) {
        const vec3 d = a->object().position() - at;
        // Squared lengths, height ignored, edge included: offset (3, 9, 4) gives 25, within reach
        // 5.
        if (d.x * d.x + d.z * d.z <= reach * reach) found.push_back(a);
    }
    return found;
}

bool particlesNear(const ParticleSystem* emitter, vec3 at, float reach) {
    if (!emitter) return false;
    for (const Particle& p : emitter->particles()) {
        const vec3 d = p.position - at;
        if (d.x * d.x + d.z * d.z <= reach * reach) return true;
    }
    return false;
}

std::string kindsText(const std::vector<AnimalAI*>& creatures) {
    std::map<int, int> counts;
    // The map sorts by kind: 70, 4, 70 gives "4:1 70:2 ", trailing space included.
    for (const AnimalAI* a : creatures) ++counts[a->animalId];
    std::string text;
    for (const auto& [kind, count] : counts) text += std::to_string(kind) + ":" + std::to_string(count) + " ";
    return text;
}

} // namespace fm::test
