#include "engine/core/Fault.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

void NetworkMapSharer::spawnAnAnimalOnTile(int, int, int) { notBuiltYet("release a creature on a tile"); }
void NetworkMapSharer::spawnSpecificBug(int, vec3) { notBuiltYet("release a bug at a point"); }
void NetworkMapSharer::requestInterior(int, int) { notBuiltYet("set up a building's interior and keeper"); }

} // namespace fm
