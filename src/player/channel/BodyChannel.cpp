// Requests of the player object that concern the body itself: diving, climbing, standing on a
// vehicle, stamina, knock-back, teleport, fainting and the photo camera's sounds.
#include "engine/animation/Animator.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/audio/SoundManager.h"
#include "vehicles/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// The strongest knock-back a blow gives (3.5 times the largest authored knock-back, with room to
/// spare): a call moves the body at most this times the knock-back's 0.35 s.
constexpr float kStrongestKnockback = 60;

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
    // The host sends a way along the ground, at most a unit long, and a strength; whatever arrives,
    // the push keeps to the ground's plane, to a unit at most and to the strongest blow there is, so no
    // call can fling the body. (The longest side first scales a huge way down before its length.)
    vec2 way(knockBackDir.x, knockBackDir.z);
    const float longest = std::max(std::abs(way.x), std::abs(way.y));
    if (longest <= 0) return;
    if (longest > 1) way /= longest;
    if (const float length = glm::length(way); length > 1) way /= length;
    startRoutine(knockBack(vec3(way.x, 0, way.y), std::clamp(knockBackAmount, 0.0f, kStrongestKnockback)), "knockBack");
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
    notBuiltYet("close the photo camera held by another player");
}

void CharMovement::hostTakePhotoSound(vec3 position) { RpcCameraEffectSound(position); }

void CharMovement::onCameraEffectSound(vec3 position) {
    if (isLocalPlayer() || !SoundManager::Instance) return;
    SoundManager::Instance->playASoundAtPoint(SoundManager::Instance->sounds.cameraSound.get(), position, 1, 1);
}

} // namespace fm
