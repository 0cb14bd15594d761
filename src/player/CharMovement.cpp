/*
 * Sets up a player's copy on a peer, registers it with the session's shared objects and takes it
 * off them when networking stops. onCreate finds the components, and the server, client and
 * local-player starts add what each role needs. The local player begins held by lockClientOnLoad
 * and stays so until a release such as unlockClientOnLoad. The hooks turn synchronised values into
 * collider and animator state. The lock methods share a few plain flags, and the load and
 * free-camera holds also make the rigidbody kinematic.
 */
#include "player/CharMovement.h"
#include "animals/combat/Damageable.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "player/status/StatusManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fault.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "presentation/map/RenderMap.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(CharMovement)

void CharMovement::onCreate() {
    col = get<CapsuleCollider>();
    MyRigidBody = get<Rigidbody>();
    myAnim = getInChildren<Animator>(true);
    myEquip = get<EquipItemToChar>();
    if (MyRigidBody) MyRigidBody->interpolate = true;
    // The player carries two transform shares of one type, which a data reference cannot tell apart:
    // the world one for walking about, and the one relative to the parent for standing on a deck.
    normalNetworkTransform = standingOnNetworkTransform = nullptr;
    // The first share of each kind keeps its slot and later ones are ignored; a slot stays null
    // when no share of that kind exists.
    for (NetworkTransform* share : object().getAll<NetworkTransform>()) {
        Ref<NetworkTransform>& slot = share->localSpace ? standingOnNetworkTransform : normalNetworkTransform;
        if (!slot) slot = share;
    }
    // Gives GetClerpPos a usable value from the start: with the default offset, a body at (10, 2,
    // 5) yields (10, 2.18, 5).
    clerpedPos = object().position() + rendererOffset;
}

void CharMovement::onStartServer() {
    standingOn = 0;
    // A joining player takes the host's date from this.
    if (auto* world = WorldManager::instance();
        world && NetworkMapSharer::Instance && NetworkMapSharer::Instance->isSpawned())
        NetworkMapSharer::Instance->RpcSyncDate(world->day, world->week, world->month, world->year);
    if (NetworkPlayersManager::manage) NetworkPlayersManager::manage->addPlayer(*this);
    NetworkPlayersManager::sendVersionCheck(*this);
}

void CharMovement::onStartClient() {
    col = get<CapsuleCollider>();
    MyRigidBody = get<Rigidbody>();
    // An id of 0 or more is kept; only a negative one is looked up, and it stays negative while
    // there is no inventory or the key is empty.
    if (Inventory* pockets = Inventory::instance(); divingHelmet < 0 && pockets && !divingHelmetKey.empty())
        divingHelmet = pockets->idOfKey(divingHelmetKey);
    if (NetworkNavMesh::nav) NetworkNavMesh::nav->addAPlayer(object());
    // standingOn is declared without a change hook, so the value this copy starts with has to be
    // applied by hand.
    updateStandingOn(standingOn);
    // Other players' bodies follow the synchronised pose, so physics must not push them as well.
    if (!isLocalPlayer() && MyRigidBody) MyRigidBody->kinematic = true;
}

void CharMovement::onStartLocalPlayer() {
    MyRigidBody = get<Rigidbody>();
    if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->localChar = this;
    if (CameraController::control) cameraContainer = &CameraController::control->object();
    // Needs MyRigidBody, fetched above; without it the body would not be made kinematic.
    lockClientOnLoad();
    if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->personalSpawnPoint = object().position();
    startRoutine(swimmingAndDivingStamina(), "swimStamina");
    if (StatusManager::manage) StatusManager::manage->connectPlayer(get<Damageable>());
    RenderMap::ConnectMainChar(object());
    // The local player never has an arrow of its own; the map centres on it instead.
    RenderMap::unTrackOtherPlayers(object());
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (clock && (clock->underGround || clock->offIsland)) CmdRequestEntranceMapIcon();
}

// Undoes the registrations of onStartClient and onStartServer; the sleeping list and the player
// manager are touched only on the host.
void CharMovement::onStopNetwork() {
    if (NetworkNavMesh* players = NetworkNavMesh::nav) {
        if (isServer()) players->removeSleepingChar(object());
        players->removeAPlayer(object());
    }
    if (isServer() && NetworkPlayersManager::manage) NetworkPlayersManager::manage->removePlayer(*this);
}

// On copies of other players, going under disables the main capsule and activates underWaterHit,
// and surfacing reverses both. The local player's copy is left untouched.
void CharMovement::onChangeUnderWater(const bool&, const bool& now) {
    if (isLocalPlayer()) return;
    if (col) col->setEnabled(!now);
    if (underWaterHit) underWaterHit->setActive(now);
    if (myAnim) myAnim->setBool("UnderWater", now);
}

// animatedTired remembers what the animator was last told, so only crossing zero sets the
// parameter: 5 to 0 turns it on, 0 to 1 turns it off, 30 to 20 does nothing.
void CharMovement::onChangeStamina(const std::int32_t&, const std::int32_t& now) {
    if (now == 0 && !animatedTired) {
        animatedTired = true;
        if (myAnim) myAnim->setBool("Tired", true);
    } else if (now != 0 && animatedTired) {
        animatedTired = false;
        if (myAnim) myAnim->setBool("Tired", false);
    }
}

// --- Locks. Any change of a lock restarts the speed at 4, so the next turn is a brisk one.

void CharMovement::attackLockOn(bool isOn) {
    // Compared before the flag is stored, so repeating the current state leaves CurrentSpeed
    // alone.
    if (attackLock != isOn) CurrentSpeed = 4;
    attackLock = isOn;
}

void CharMovement::moveLockRotateSlowOn(bool isOn) {
    if (moveLockRotateSlow != isOn) CurrentSpeed = 4;
    moveLockRotateSlow = isOn;
}

void CharMovement::lockRotation(bool isLocked) {
    if (rotationLock != isLocked) CurrentSpeed = 4;
    rotationLock = isLocked;
}

// The object's tag changes along with the flag, which is why unlockAll calls this instead of
// clearing the flag itself.
void CharMovement::isSneaking(bool on) {
    sneaking = on;
    object().tag = on ? "Sneaking" : "Untagged";
}

void CharMovement::unlockAll() {
    isSneaking(false);
    // Written directly rather than through the setters, so CurrentSpeed keeps its value here.
    attackLock = moveLockRotateSlow = rotationLock = false;
    canClimb = true;
}

void CharMovement::lockClientOnLoad() {
    if (MyRigidBody) MyRigidBody->kinematic = true;
    if (auto* cam = CameraController::control) {
        // The camera is put at the player before it starts to follow, so it need not travel there
        // from its old place.
        cam->object().setPosition(object().position());
        cam->SetFollowTransform(&object(), 0.15f);
    }
    attackLock = true;
}

// attackLock is a single flag, not a count, so this also ends a hold set through attackLockOn.
void CharMovement::unlockClientOnLoad() {
    attackLock = false;
    if (MyRigidBody) MyRigidBody->kinematic = false;
}

static void showRenderers(Object& root, bool shown) {
    std::vector<MeshRenderer*> renderers;
    root.getAllInChildren(renderers, true);
    for (auto* r : renderers) r->setEnabled(shown);
}

void CharMovement::lockCharOnFreeCam() {
    if (MyRigidBody) MyRigidBody->kinematic = true;
    showRenderers(object(), false);
    attackLock = true;
}

void CharMovement::unlocklockCharOnFreeCam() {
    attackLock = false;
    if (MyRigidBody) MyRigidBody->kinematic = false;
    showRenderers(object(), true);
}

// Falls back to half a unit when the object has no capsule, so callers need no null check.
float CharMovement::capsuleRadius() const { return col ? col->radius : 0.5f; }

} // namespace fm
