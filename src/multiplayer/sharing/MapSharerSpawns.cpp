#include "engine/core/Fault.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

void NetworkMapSharer::spawnAnAnimalOnTile(int animalCode, int xPos, int yPos) {
    if (isServer() && NetworkNavMesh::nav) NetworkNavMesh::nav->SpawnAnAnimalOnTile(animalCode, xPos, yPos);
}
void NetworkMapSharer::spawnSpecificBug(int, vec3) { notBuiltYet("release a bug at a point"); }
void NetworkMapSharer::requestInterior(int, int) { notBuiltYet("set up a building's interior and keeper"); }

} // namespace fm
