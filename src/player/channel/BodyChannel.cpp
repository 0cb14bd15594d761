// Requests of the player object that concern the body itself: diving, climbing, standing on a
// vehicle, stamina, knock-back, teleport, fainting and the photo camera's sounds.
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/photos/CameraHandHeld.h"
#include "presentation/photos/PhotoManager.h"
#include "vehicles/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// The hardest push a hit may give (3.5 times the heaviest weapon's knock-back, with room to spare):
/// over the knock-back's 0.35 s it moves a body some fifteen metres at most.
constexpr float kMostKnockBack = 35;

/// The id as stored by the host: 0 unless it names a spawned object that is a vehicle.
std::uint32_t vehicleOrNone(std::uint32_t id) {
    if (id == 0) return 0;
    NetworkIdentity* found = Network::find(id);
    return found && found->object().get<Vehicle>() ? id : 0;
}
} // namespace

void CharMovement::hostChangeUnderWater(bool newUnderWater) { underWater = newUnderWater; }

void CharMovement::hostChangeClimbing(bool newClimb) { climbing = newClimb; }

void CharMovement::hostChangeStandingOn(std::uint32_t newStandOn) {
    standingOn = vehicleOrNone(newStandOn);
    RpcUpdateStandOn(standingOn);
}

void CharMovement::hostSetNewStamina(std::int32_t newStam) {
    if (newStam < 0) return;
    stamina = newStam;
}

void CharMovement::hostChangeBlocking(bool isBlocking) {
    // Only the player's own held-item look carries the flag; every peer sees it through the sync.
    if (auto* looks = object().get<EquipItemToChar>()) looks->blocking = isBlocking;
}

void CharMovement::onUpdateStandOn(std::uint32_t standingOnForRPC) { updateStandingOn(standingOnForRPC); }

void CharMovement::onTakeKnockback(vec3 knockBackDir, float knockBackAmount) {
    if (!isLocalPlayer() || beingKnockedBack) return;
    if (!channel::finite(knockBackAmount) || !channel::finite(knockBackDir.x) || !channel::finite(knockBackDir.y) ||
        !channel::finite(knockBackDir.z))
        return;
    // A hit pushes the body along the ground, away from whatever struck it, no harder than the
    // hardest hit the game deals, whatever the call carries. A direction longer than a unit step is
    // cut to one, scaled down first so that measuring it cannot overflow.
    vec3 dir(knockBackDir.x, 0, knockBackDir.z);
    const float largest = std::max(std::abs(dir.x), std::abs(dir.z));
    if (largest > 1) {
        dir /= largest;
        dir /= glm::length(dir);
    }
    startRoutine(knockBack(dir, std::clamp(knockBackAmount, 0.0f, kMostKnockBack)), "knockBack");
}

void CharMovement::onTeleportChar(std::vector<std::int32_t> pos) {
    if (pos.size() != 2 || !channel::validTile(pos[0], pos[1])) return;
    startRoutine(teleportCharToPos(pos), "teleport");
}

void CharMovement::onSetCharFaints(bool isFainted) {
    if (myAnim) myAnim->setBool("Fainted", isFainted);
    if (reviveBox) reviveBox->setActive(isFainted);
}

void CharMovement::hostCloseCamera() { RpcCloseCamera(); }

void CharMovement::onCloseCamera() {
    if (isLocalPlayer()) return;
    // Another player put their camera down: its copy here comes down too.
    if (auto* camera = object().getInChildren<CameraHandHeld>()) camera->showRaised(false);
}

void CharMovement::hostTakePhotoSound(vec3 position) { RpcCameraEffectSound(position); }

void CharMovement::onCameraEffectSound(vec3 position) {
    if (isLocalPlayer()) return;
    PhotoManager::hearShutter(position);
}

} // namespace fm
