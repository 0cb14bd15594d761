// Who drives a vehicle and the paint it wears. The host writes `driver` and `colourVaration`; the hooks
// re-apply them on every peer: the rider is eased onto the seat in a quarter second and then held
// there, the drive box hides while the seat is taken, only the peer with authority keeps a live body,
// and a ridden animal hands its own behaviour over to the rider and back.
#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "presentation/map/MapIcon.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleMakeParticles.h"
#include "vehicles/VehiclePaints.h"

#include <algorithm>

namespace fm {

namespace {
/// Climbing onto the seat takes this long.
constexpr float kMountSeconds = 0.25f;
/// Paint drops over each painted part.
constexpr int kPaintDrops = 50;

std::vector<MeshRenderer*> renderersOf(const std::vector<Ref<Object>>& parts) {
    std::vector<MeshRenderer*> out;
    // Empty parts are skipped. The order of the parts is kept, and applyTint takes its starting
    // material from the first renderer found.
    for (const Ref<Object>& part : parts)
        if (part) part->getAllInChildren(out, true);
    return out;
}

/// A renderer's triangles in its own space, unscaled: three corners each.
std::vector<vec3> trianglesOf(const Mesh& mesh) {
    std::vector<vec3> out;
    out.reserve(mesh.triangleCount() * 3);
    for (const auto& indices : mesh.subMeshes)
        for (std::uint32_t i : indices)
            if (i < mesh.positions.size()) out.push_back(mesh.positions[i]);
    // Cuts an incomplete last triangle: 8 corners become 6.
    out.resize(out.size() - out.size() % 3);
    return out;
}
} // namespace

// Writing the shared value is what seats the rider, through onDriverChange on each peer. An id of
// 0 would mean nobody drives.
void Vehicle::startDriving(std::uint32_t driverId) {
    driver = driverId;
    if (auto* sync = object().get<NetworkTransform>()) sync->teleport(object().position(), object().rotation());
}

void Vehicle::StopDriving() {
    driver = 0u;
    // Machines keep their owner, so the peer that drove can go on simulating while noDriverTimer
    // lets the vehicle settle. An animal needs the host, where its own behaviour runs.
    if (myAi && isServer()) Network::setOwner(object(), Network::localConnection());
}

// Valid colours are 0 to 11: 12 becomes 11 and -1 becomes 0.
void Vehicle::setVariation(int newVariation) { colourVaration = std::clamp(newVariation, 0, colourCount - 1); }

// Works from the new value alone, so onStartClient can replay the current driver and onStopNetwork
// can pass 0 to let the rider go.
void Vehicle::onDriverChange(const std::uint32_t&, const std::uint32_t& now) {
    if (now != 0) {
        // If the driver's object is not found on this peer, no rider is seated, yet the drive box
        // below is still hidden because the seat is taken.
        if (NetworkIdentity* id = Network::find(now)) {
            driverTrans = Ref<Object>(&id->object());
            driverChar = id->object().get<CharMovement>();
            driversNetworkTransform = id->object().get<NetworkTransform>();
            // The rider's collider is off while seated so that it does not push against the
            // vehicle it sits in; the other branch turns it on again.
            if (auto* body = id->object().get<Collider>()) body->setEnabled(false);
            stopRoutines("moveDriverToSeat");
            startRoutine(moveDriverToSeat(now), "moveDriverToSeat");
        }
        if (startupSound && SoundManager::Instance)
            SoundManager::Instance->playASoundAtPoint(startupSound.get(), object().position());
        if (driverBoxCollider) driverBoxCollider->setActive(false);
    } else {
        // The rider's collider, hands and animator are reset first, because the references that
        // lead to them are emptied just below.
        if (driverTrans) {
            if (auto* body = driverTrans->get<Collider>()) body->setEnabled(true);
            if (auto* equip = driverTrans->get<EquipItemToChar>()) equip->stopVehicleHands();
            if (driverChar && driverChar->myAnim && !driverSittingAnimationBoolName.empty())
                driverChar->myAnim->setBool(driverSittingAnimationBoolName, false);
        }
        driversNetworkTransform = {};
        driverChar = {};
        if (auto* effects = object().get<VehicleMakeParticles>()) effects->riderAnimator = {};
        if (myRig) myRig->useGravity = true;
        // From here placeRider leaves the body alone, so the former driver can walk away.
        mountingAnimationComplete = false;
        driverTrans = {};
        if (driverBoxCollider) driverBoxCollider->setActive(true);
    }
    changeRigidbodyOnDriverChange();
    checkForAnimalAnimationOnDriverChange();
}

Routine Vehicle::moveDriverToSeat(std::uint32_t driverId) {
    mountingAnimationComplete = false;
    // The routine keeps its own reference, since the hook can empty driverTrans during any of the
    // waits below.
    Ref<Object> rider = driverTrans;
    if (!rider || !driversPos) co_return;
    const vec3 start = rider->position();
    Animator* anim = driverChar ? driverChar->myAnim.get() : nullptr;
    const bool sits = !driverSittingAnimationBoolName.empty();
    if (sits && anim) anim->setTrigger("StartDriving");
    // A changed driver value ends the climb, so a rider who gets out within the quarter second is
    // not pulled on to the seat.
    for (float timer = 0; driver.get() == driverId && timer < kMountSeconds;) {
        timer += Time::delta();
        if (!rider || !driversPos) co_return;
        // At 0.1 seconds k is 0.4, and from 0.25 seconds on it is 1. The timer is advanced before
        // the rider is placed, so the last pass reaches the seat exactly even after a long frame.
        const float k = std::clamp(timer * 4, 0.0f, 1.0f);
        // The seat's position is read afresh on each pass, so the rider still arrives when the
        // vehicle is moving.
        rider->setPosition(start + (driversPos->position() - start) * k);
        rider->setRotation(glm::slerp(rider->rotation(), driversPos->rotation(), k));
        co_await nextFrame();
        // driverChar is looked up again instead of using anim, because the wait may have seen the
        // driver leave.
        if (sits && driverChar && driverChar->myAnim) driverChar->myAnim->setBool(driverSittingAnimationBoolName, true);
    }
    if (driver.get() != driverId || !rider) co_return;
    if (auto* equip = rider->get<EquipItemToChar>()) equip->setVehicleHands(this);
    if (auto* effects = object().get<VehicleMakeParticles>(); effects && driverChar)
        effects->riderAnimator = driverChar->myAnim;
    // Set last: from now on placeRider holds the pose, which this routine has been moving until
    // here.
    mountingAnimationComplete = true;
}

// Runs in both onFrame and onLateFrame. It waits for the climb to finish, or it would snap the
// rider onto the seat while moveDriverToSeat is still easing them there.
void Vehicle::placeRider() {
    // The local player's own body is placed by its movement; every other rider sits exactly on the seat.
    if (!mountingAnimationComplete || !driverTrans || !driversPos) return;
    if (driverChar && driverChar->isLocalPlayer()) return;
    driverTrans->setPositionAndRotation(driversPos->position(), driversPos->rotation());
}

void Vehicle::checkForAnimalAnimationOnDriverChange() {
    if (!myAi) return;
    auto* animation = object().get<AnimateAnimalAI>();
    auto* effects = object().get<VehicleMakeParticles>();
    if (hasDriver()) {
        // A ridden animal's body may move but not tip over. Without a rider its position is locked
        // as well, so physics cannot push it.
        if (myRig) myRig->constraints = FreezeRotation;
        if (animation) animation->setEnabled(false);
        if (effects) effects->setEnabled(true);
        if (Animator* anim = object().getInChildren<Animator>()) anim->setBool("Sleeping", false);
    } else {
        if (myRig) myRig->constraints = FreezePosition | FreezeRotation;
        if (animation) animation->setEnabled(true);
        if (effects) effects->setEnabled(false);
    }
    // The rider's peer steers; the creature's own mind rests while someone rides it.
    if (!isServer()) {
        myAi->setEnabled(false);
        return;
    }
    // On the host the behaviour is switched on before forceSetUp starts it afresh. On other peers
    // it stays off, ridden or not.
    myAi->setEnabled(!hasDriver());
    if (!hasDriver()) myAi->forceSetUp();
}

void Vehicle::onColourChange(const std::int32_t&, const std::int32_t& now) {
    // Clamped again on arrival, because the value is used as an index into the paint table.
    const int colour = std::clamp(static_cast<int>(now), 0, colourCount - 1);
    applyTint(colour);
    if (MyMapIcon) MyMapIcon->setColour(vehiclePaint(colour).uiColour);
}

void Vehicle::applyTint(int colour) {
    const VehiclePaint& paint = vehiclePaint(colour);
    // These renderers each have their own first material recoloured, with gloss and metal left as
    // they are. The second group below shares one material instead.
    for (MeshRenderer* renderer : renderersOf(meshToChangeColours)) {
        Material& own = renderer->material(0);
        own.setMainColour(paint.colour);
    }
    const std::vector<MeshRenderer*> tinted = renderersOf(meshRenderersToTintColours);
    if (tinted.empty()) return;
    // Done on the first call only. The copy belongs to this vehicle, so tinting it does not
    // recolour others built from the same material, and later paints only adjust it.
    if (!tintMat_) {
        Material* first = tinted.front()->materialFor(0);
        tintMat_ = first ? first->instance() : std::make_shared<Material>();
        for (MeshRenderer* renderer : tinted) renderer->setAllMaterials(tintMat_);
    }
    // Colour 0 does not use its row of the paint table here: it takes the vehicle's own
    // defaultTint, with gloss and metal at 0.
    tintMat_->setMainColour(colour == 0 ? defaultTint : paint.colour);
    tintMat_->setFloat("_Glossiness", colour == 0 ? 0 : paint.glossiness);
    tintMat_->setFloat("_Metallic", colour == 0 ? 0 : paint.metallic);
}

void emitPaintBurst(const Vehicle& vehicle, int colour) {
    ParticleManager* parts = ParticleManager::manage;
    ParticleSystem* paint = parts ? parts->paintVehicle : nullptr;
    if (!paint) return;
    std::vector<MeshRenderer*> painted = renderersOf(vehicle.meshToChangeColours);
    // Vehicles with no parts in the first group get their drops over the tinted parts instead.
    if (painted.empty()) painted = renderersOf(vehicle.meshRenderersToTintColours);
    // Tiles and house walls share this emitter in their own look: it is given back after the burst.
    const Effect before = paint->settings();
    const quat beforeTurn = paint->object().rotation();
    // Both ends of the tint range get the same colour, so the drops do not vary.
    paint->settings().tintA = paint->settings().tintB = vehiclePaint(colour).colour;
    for (MeshRenderer* renderer : painted) {
        if (!renderer->enabled() || !renderer->object().activeInHierarchy() || !renderer->mesh) continue;
        std::vector<vec3> triangles = trianglesOf(*renderer->mesh);
        if (triangles.empty()) continue;
        paint->setEmissionMesh(std::move(triangles));
        paint->settings().shape.scale = vec3(1);
        // Only the turn about the vertical axis is copied; a renderer's pitch and roll do not tilt
        // the emitter.
        paint->object().setRotation(math::euler(0, renderer->object().eulerAngles().y, 0));
        // The count is per renderer, so three painted parts give 150 drops.
        parts->emitParticleAtPosition(paint, renderer->object().position(), kPaintDrops);
    }
    paint->setEffect(before);
    paint->object().setRotation(beforeTurn);
}

} // namespace fm
