// Danger near the camera, which the music's danger theme follows: the local player being hunted, or,
// with company on the island, another player being hunted close enough to the camera to be seen.
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"

namespace fm {

namespace {
/// How near (3D, world units) to the camera rig another player's danger counts.
constexpr float kDangerSeenDistance = 25;
} // namespace

bool NetworkNavMesh::isPlayerInDangerNearCamera() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    if (local && local->isInDanger()) return true;
    if (!nav || nav->charMovementConnected.size() <= 1 || !CameraController::control) return false;
    const vec3 rig = CameraController::control->object().position();
    for (const Ref<CharMovement>& other : nav->charMovementConnected) {
        const CharMovement* player = other.get();
        if (player && player->isInDanger() && glm::distance(player->object().position(), rig) < kDangerSeenDistance)
            return true;
    }
    return false;
}

} // namespace fm
