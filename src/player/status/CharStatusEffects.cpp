/*
 * Keeps the wet state and the kite position in step between the owner's copy and the other peers.
 * The owner's wetCheck feeds wetStep, which sends CmdSetWet; the host stores the value in IsWet,
 * and the change hook starts or stops the drops. localWet and localWetTimer are the owner's own
 * notes and cover the gap until the host's answer arrives. The kite runs in a separate routine of
 * the owner that ends with the kite.
 */
#include "player/status/CharStatusEffects.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/animation/CharNetworkAnimator.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"

#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(CharStatusEffects)

namespace {
/// Dry half-second steps, counted from becoming wet, before the drops stop.
constexpr int drySteps = 11;
} // namespace

void CharStatusEffects::onCreate() {
    myChar = get<CharMovement>();
    myCharAnimator = get<CharNetworkAnimator>();
}

void CharStatusEffects::onStartClient() {
    // A peer that joins sees the drops on players who are wet already.
    if (IsWet.get()) startRoutine(drops(), "drops");
}

void CharStatusEffects::onStartLocalPlayer() { startRoutine(wetCheck(), "wetCheck"); }

// Stops the old routine first, so two never drip at the same time.
void CharStatusEffects::OnChangeWet(const bool&, const bool& newValue) {
    stopRoutines("drops");
    if (newValue) startRoutine(drops(), "drops");
}

bool CharStatusEffects::IsInRain() const {
    const RealWorldTimeLight* time = RealWorldTimeLight::time;
    if (!time || time->underGround) return false;
    const EquipItemToChar* equip = myChar ? myChar->myEquip.get() : nullptr;
    if (equip && equip->isInside()) return false;
    // Rain does not count while currentMinute is 0, 1 or 2.
    return time->rainOn() && time->currentMinute > 2;
}

bool CharStatusEffects::exposed() const {
    return myChar && (myChar->swimming || myChar->underWater.get() || IsInRain());
}

bool CharStatusEffects::ShouldShowWetParticles() const {
    if (!myChar) return false;
    // The owner's copy reads swimming from the movement, other copies from the network animator.
    if (isLocalPlayer()) return !myChar->swimming && !myChar->underWater.get();
    return !myChar->underWater.get() && !(myCharAnimator && myCharAnimator->swimming);
}

// Eleven dry steps raise the timer to 11 and the twelfth sends the change, which makes 12 x 0.5 =
// 6 seconds. An exposed step in between pauses the count without resetting it.
void CharStatusEffects::wetStep(bool isExposed) {
    if (IsWet.get()) {
        // localWet is already false once the dry command is sent, so it is not sent again while
        // IsWet still shows the old value.
        if (isExposed || !localWet) return;
        if (localWetTimer <= drySteps - 1) {
            ++localWetTimer;
        } else {
            localWet = false;
            CmdSetWet(false);
        }
    } else if (isExposed && !localWet) {
        localWetTimer = 0;
        localWet = true;
        CmdSetWet(true);
    }
}

Routine CharStatusEffects::wetCheck() {
    while (true) {
        wetStep(exposed());
        co_await seconds(0.5);
    }
}

Routine CharStatusEffects::drops() {
    while (IsWet.get()) {
        if (ShouldShowWetParticles()) {
            if (emitTimer > 0.25f) {
                emitTimer = 0;
                ParticleManager* particles = ParticleManager::manage;
                if (particles && particles->waterParticle)
                    particles->emitParticleAtPosition(particles->waterParticle, object().position() + vec3(0, 1.2f, 0),
                                                      1);
            }
            emitTimer += Time::delta();
        }
        co_await nextFrame();
    }
}

void CharStatusEffects::hostSetNewKitePos(vec3 newKitePos) {
    // Not-a-number or infinite coordinates are dropped here, before they could reach the other
    // peers.
    if (!std::isfinite(newKitePos.x) || !std::isfinite(newKitePos.y) || !std::isfinite(newKitePos.z)) return;
    KiteWorldPos = newKitePos;
}

void CharStatusEffects::ConnectKite(Object* flyingKite) {
    if (!isLocalPlayer() || !flyingKite) return;
    stopRoutines("kite");
    startRoutine(kiteRoutine(Ref<Object>(flyingKite)), "kite");
}

Routine CharStatusEffects::kiteRoutine(Ref<Object> kite) {
    while (true) {
        // Once the kite is gone the zero vector, the field's starting value, is sent once and the
        // routine ends.
        if (!kite) {
            CmdSetNewKitePos(vec3(0));
            co_return;
        }
        const vec3 local = kite->position();
        // Checked about ten times a second, but sent only after a move of more than 0.25 from the
        // last shared position.
        if (glm::length(local - KiteWorldPos.get()) > 0.25f) CmdSetNewKitePos(local);
        co_await seconds(0.1);
    }
}

} // namespace fm
