#include "presentation/drone/Drone.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/tripod/Viewfinder.h"
#include "tools/HeldItemUse.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(Drone)
REGISTER_BEHAVIOUR(DronePilot)
REGISTER_BEHAVIOUR(UseDrone)

namespace {
/// Where the drone starts: a step ahead of the pilot, at head height.
constexpr float kLaunchAhead = 1.6f, kLaunchHeight = 1.8f;
/// Rotor turns per second at rest and at full effort.
constexpr float kIdleSpin = 1500, kWorkSpin = 2600;
constexpr float kHumVolume = 0.28f;

CharMovement* localPlayer() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

Drone* flyingHere = nullptr;

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void collectRotors(Object& at, std::vector<Ref<Object>>& into) {
    for (Object* child : at.children()) {
        if (child->name.starts_with("rotor")) into.emplace_back(child);
        collectRotors(*child, into);
    }
}
} // namespace

Drone* Drone::localDrone() { return flyingHere; }

void Drone::onCreate() {
    if (!myRig) myRig = object().get<Rigidbody>();
    lastPosition_ = object().position();
}

void Drone::onStartClient() {
    if (hasAuthority())
        beginFlight();
    else
        ownedElsewhere_ = true;
}

void Drone::onAuthorityGained() {
    // A pilot who leaves mid-flight hands the drone to the host, which puts it away rather than
    // taking over the flight.
    if (ownedElsewhere_) {
        if (isServer()) Network::destroy(object());
        return;
    }
    beginFlight();
}

void Drone::beginFlight() {
    if (flying_ || landed_) return;
    pilot_ = localPlayer();
    if (!pilot_) return;
    flying_ = true;
    flyingHere = this;
    // The pilot stands still and only turns slowly while the drone is in the air.
    pilot_->moveLockRotateSlowOn(true);
    if (myRig) myRig->kinematic = true;
    showOwnModel(false);
    viewfinder::open(&object(), true);
}

void Drone::showOwnModel(bool shown) {
    // The lens sits in the drone's own body: on the pilot's screen the body steps aside so the view is
    // clear, while every other player sees it fly.
    std::vector<MeshRenderer*> parts;
    object().getAllInChildren(parts, true);
    for (MeshRenderer* part : parts) part->setEnabled(shown);
}

void Drone::endFlight() {
    if (!flying_) return;
    flying_ = false;
    if (flyingHere == this) flyingHere = nullptr;
    if (pilot_) pilot_->moveLockRotateSlowOn(false);
    showOwnModel(true);
}

void Drone::land() {
    if (!flying_) return;
    landed_ = true;
    if (viewfinder::isOpen()) viewfinder::close();
    endFlight();
    // Home to the pockets; with no room it is set down at the pilot's feet.
    const DronePilot* pilot = pilot_ ? pilot_->object().get<DronePilot>() : nullptr;
    const int item = pilot ? pilot->droneItemId : -1;
    if (Inventory* pockets = Inventory::instance();
        pockets && item >= 0 && !pockets->addItemToInventory(item, 1, false))
        if (pilot_) {
            const vec3 at = pilot_->object().position();
            pilot_->CmdDropItem(item, 1, at, at + pilot_->object().forward() * 1.5f);
        }
    CmdLand();
}

void Drone::hostLand() { Network::destroy(object()); }

void Drone::onDestroy() { endFlight(); }

Drone::Controls Drone::readControls() const {
    Controls c;
    const InputMaster* in = InputMaster::input;
    const Inventory* pockets = Inventory::instance();
    const bool pointer = pockets ? pockets->usingMouse : Input::mouseInUse();
    if (pointer) {
        // Keys steer as the look stick does, so a keyboard flies the drone as well as a finger.
        vec2 move = in ? in->getRightStick() + in->getLeftStick() : vec2(0);
        if (glm::length(move) > 1) move = glm::normalize(move);
        c.move = move;
        c.turn = InputMaster::xyMouseDelta;
        c.slowToggle = Input::keyPressed("p");
        c.boost = Input::keyHeld("rightShift");
    } else if (in) {
        c.move = in->getLeftStick();
        c.turn = in->getRightStick();
        c.boost = in->VehicleAccelerate() > 0.5f;
    }
    c.up = Input::keyHeld("n");
    c.down = Input::keyHeld("q");
    return c;
}

void Drone::fly(const Controls& input) {
    speedMultiplyer += (slowSpeedMax - speedMultiplyer) * 0.1f;
    if (input.slowToggle) slowSpeedMax = slowSpeedMax == 1 ? 0.45f : 1;
    if (input.boost) speedMultiplyer = std::clamp(speedMultiplyer + 0.2f, 1.0f, SpeedMultiplyerOnShiftPressed);
    moveUpDown -= moveUpDown * 0.1f;
    if (input.up) moveUpDown += UpDownSensitivity;
    if (input.down) moveUpDown -= UpDownSensitivity;

    Object& self = object();
    self.setRotation(math::angleAxis(input.turn.x, kUp) * self.rotation());
    self.setRotation(math::angleAxis(-input.turn.y, self.right()) * self.rotation());
    vec3 at = self.position();
    at += self.right() * input.move.x * HorizontalVerticalSensitivity * speedMultiplyer;
    at += self.forward() * input.move.y * HorizontalVerticalSensitivity * speedMultiplyer;
    at += self.up() * moveUpDown * speedMultiplyer;
    self.setPosition(at);
}

void Drone::onPhysicsStep() {
    if (!flying_) return;
    Controls step = frameControls_;
    if (!frameControlsFresh_) {
        step.slowToggle = false;
        step.turn = vec2(0);
    }
    frameControlsFresh_ = false;
    fly(step);
}

void Drone::countFlyingDroneIn(std::vector<int>& items, std::vector<int>& amounts) {
    const Drone* drone = flyingHere;
    if (!drone || !drone->flying_ || drone->landed_ || !drone->pilot_) return;
    const DronePilot* pilot = drone->pilot_->object().get<DronePilot>();
    const int item = pilot ? pilot->droneItemId : -1;
    if (item < 0 || items.size() != amounts.size()) return;
    auto fits = [&](std::size_t slot) { return items[slot] < 0 || (items[slot] == item && amounts[slot] > 0); };
    std::size_t slot = items.size();
    if (pilot->droneSlot >= 0 && static_cast<std::size_t>(pilot->droneSlot) < items.size() &&
        fits(static_cast<std::size_t>(pilot->droneSlot)))
        slot = static_cast<std::size_t>(pilot->droneSlot);
    for (std::size_t i = 0; slot == items.size() && i < items.size(); ++i)
        if (items[i] < 0) slot = i;
    if (slot == items.size()) return; // full pockets: landing sets it down at the pilot's feet
    if (items[slot] == item) {
        ++amounts[slot];
    } else {
        items[slot] = item;
        amounts[slot] = 1;
    }
}

void Drone::spinRotors(float dt) {
    // The model's parts are made with it, after this behaviour: the rotors are found on first need.
    if (rotors_.empty()) collectRotors(object(), rotors_);
    // How hard the drone works: how far it moved this frame, eased so the pitch never jumps.
    const vec3 at = object().position();
    const float speed = dt > 0 ? glm::length(at - lastPosition_) / dt : 0;
    lastPosition_ = at;
    work_ += (std::clamp(speed / 8, 0.0f, 1.0f) - work_) * std::clamp(4 * dt, 0.0f, 1.0f);
    const float spin = (kIdleSpin + (kWorkSpin - kIdleSpin) * work_) * dt;
    for (std::size_t i = 0; i < rotors_.size(); ++i)
        if (Object* rotor = rotors_[i].get()) rotor->rotate({0, i % 2 == 0 ? spin : -spin, 0});
    if (AudioSource* sound = hum.get()) {
        const SoundManager* sounds = SoundManager::Instance;
        sound->volume = kHumVolume * (0.8f + 0.4f * work_) * (sounds ? sounds->GetGlobalSoundVolume() : 1);
        sound->pitch = 1 + 0.35f * work_;
    }
}

void Drone::onFrame() {
    spinRotors(Time::delta());
    if (!flying_) return;
    // A press or a drag not yet flown by a physics step is kept, never dropped.
    const Controls now = readControls();
    if (frameControlsFresh_) {
        frameControls_.move = now.move;
        frameControls_.turn += now.turn;
        frameControls_.slowToggle = frameControls_.slowToggle != now.slowToggle;
        frameControls_.boost = now.boost;
        frameControls_.up = now.up;
        frameControls_.down = now.down;
    } else {
        frameControls_ = now;
    }
    frameControlsFresh_ = true;
    if (viewfinder::isOpen()) viewSeenOpen_ = true;
    // Use shows a hidden interface again; through the drone it takes no photo.
    if (const InputMaster* in = InputMaster::input; in && in->Use() && viewfinder::hidingHud()) viewfinder::showHud();
    const bool viewClosed = viewSeenOpen_ && !viewfinder::isOpen();
    const bool tooFar = pilot_ && glm::distance(pilot_->object().position(), object().position()) > kRange;
    if (viewClosed || tooFar || !pilot_) land();
}

bool DronePilot::launch(int itemId) {
    if (!isLocalPlayer() || Drone::localDrone() || viewfinder::isOpen()) return false;
    Inventory* pockets = Inventory::instance();
    if (!pockets) return false;
    droneItemId = itemId;
    droneSlot = pockets->selectedSlot;
    const Object& body = object();
    vec3 ahead = body.forward();
    ahead.y = 0;
    ahead = math::normalized(ahead);
    const vec3 at = body.position() + ahead * kLaunchAhead + vec3(0, kLaunchHeight, 0);
    const quat facing = math::isZero(ahead) ? quat(1, 0, 0, 0) : math::lookRotation(ahead);
    pockets->consumeItemInHand();
    CmdLaunchDrone(at, facing);
    return true;
}

void DronePilot::hostLaunchDrone(vec3 position, quat rotation) {
    if (!finite(position) || glm::distance(position, object().position()) > 10) return;
    const float length = glm::length(rotation);
    if (!std::isfinite(length) || length < 0.5f) return;
    // One drone a pilot: the item left the hand once, so a repeated word sends up no second one.
    if (hostsDrone_) return;
    hostsDrone_ = Ref<Object>(Network::spawnNew(Drone::kTemplate, position, glm::normalize(rotation), sender()));
}

void UseDrone::onCreate() { use_.find(object()); }

void UseDrone::onFrame() {
    if (use_.edge() != 1 || !use_.local()) return;
    CharMovement* body = use_.body();
    DronePilot* pilot = body ? body->object().get<DronePilot>() : nullptr;
    const EquipItemToChar* equip = body ? body->object().get<EquipItemToChar>() : nullptr;
    const InventoryItem* held = equip ? equip->itemCurrentlyHolding : nullptr;
    if (pilot && held) pilot->launch(held->getItemId());
}

} // namespace fm
