// Danger near the camera, which the music's danger theme follows.
#include "engine/core/Fault.h"
#include "multiplayer/session/NetworkNavMesh.h"

namespace fm {

bool NetworkNavMesh::isPlayerInDangerNearCamera() {
    notBuiltYet("tell whether a player within 25 of the camera rig is in danger");
    return false;
}

} // namespace fm
