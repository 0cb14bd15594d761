/*
 * Shows the rod and its line on each peer and turns the holder's input into commands. Each frame
 * it redraws the line, eases the bobber toward the reel point kept in the NetworkFishingRod and
 * turns the fish hung on it. The holder's cast and reel go out as Cmd calls, and the visible
 * result comes back through doCast and completeReel. castComplete joins the two halves: it turns
 * true when the bobber arrives, and the reeling, cancelling and following steps do nothing until
 * then. onCreate has to find a NetworkFishingRod among the parents first, or the component
 * switches itself off.
 */
#include "tools/fishing/FishingRodCastAndReel.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraFacing.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/Buff.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/fishing/BobberScript.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "ui/journal/MenuButtonsTop.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(FishingRodCastAndReel)

namespace {
constexpr float kDummyBobberScale = 0.5234465f;
// Share of the remaining gap to close this frame. At 2 per second a 0.016 s frame closes 0.032 of
// it; the cap at 1 keeps a long frame from overshooting the target.
float rate(float dt, float perSecond) { return std::clamp(dt * perSecond, 0.0f, 1.0f); }
float soundVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1.0f; }
// Height is left out, so a bobber far below a holder on a high bank still counts as near.
float groundDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
} // namespace

// Grows from 5 by 7.5 a second: one second of charging gives 12.5, and from two seconds on it
// stays at 20.
float FishingRodCastAndReel::chargedDistance(float held) {
    return std::clamp(shortestCast + chargePerSecond * held, shortestCast, longestCast);
}

float FishingRodCastAndReel::reelStep(int buffLevel) { return (1 + 0.5f * static_cast<float>(buffLevel)) * 1.5f; }

// False as well when there is no network rod, so a plain model never acts as the holder's rod.
bool FishingRodCastAndReel::local() const { return networkVersion && networkVersion->holderIsLocal(); }

bool FishingRodCastAndReel::holderUsing() const { return networkVersion && networkVersion->holderUsing(); }

void FishingRodCastAndReel::onCreate() {
    networkVersion = getInParents<NetworkFishingRod>();
    // A rod lying about, or shown in a window, is only a model.
    if (!networkVersion) {
        setEnabled(false);
        return;
    }
    // The host's calls reach this rod through this link, so it is set before the controls start.
    networkVersion->connectedFishingRod = this;
    networkVersion->startControls();
    myChar = networkVersion->myChar;
    leftHandPos = object().findDeep("FishPos");
    if (bobber) {
        if (BobberScript* script = bobber->get<BobberScript>()) script->connectedToRod = this;
        bobber->setActive(false);
    }
    if (bobberDummy) {
        if (LimitBobberDummy* limit = bobberDummy->get<LimitBobberDummy>()) limit->rodsEnd = RodEnd;
        // Without a parent the dummy no longer moves rigidly with the rod. The scale is set after
        // detaching, so no parent's scale is multiplied into it. onDisable puts it back under the
        // tip.
        bobberDummy->setParent(nullptr, true);
        bobberDummy->setLocalScale(vec3(kDummyBobberScale));
    }
    // The holder hears its own reel wherever the camera is.
    if (local() && reelSounds) reelSounds->positional = false;
    // Has to come after the bobber was switched off above, because joining a fight in progress
    // switches it on again.
    showFightInProgress();
}

// Rebuilds both lines from the current positions: one through the authored points along the rod,
// the other from the tip to whichever bobber is in view.
void FishingRodCastAndReel::drawLines() {
    if (lineOnRod) {
        lineOnRod->points.clear();
        for (const Ref<Object>& p : lineOnRodPoints)
            if (p) lineOnRod->points.push_back(p->position());
    }
    if (!line || !RodEnd) return;
    // The dummy's look doubles as the sign that no line is out: the flight hides it and
    // completeReel shows it again.
    const bool dangling = dummyRen && dummyRen->activeSelf();
    const Object* end = dangling ? bobberDummy.get() : attachToBobber.get();
    if (!end) return;
    // The cast line sags a little between the tip and the bobber.
    constexpr int kPoints = 8;
    const vec3 from = RodEnd->position(), to = end->position();
    // The sag is 5% of the length with a ceiling of 1.5, so 20 units of line hang 1 unit and
    // anything from 30 units up hangs 1.5.
    const float sag = dangling ? 0 : std::min(glm::length(to - from) * 0.05f, 1.5f);
    line->points.resize(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const float t = static_cast<float>(i) / (kPoints - 1);
        // 4t(1 - t) is 0 at both ends and peaks at 1 halfway, so the curve stays fixed to the tip
        // and the bobber while its middle drops by the full sag.
        line->points[static_cast<std::size_t>(i)] = math::lerp(from, to, t) - vec3(0, sag * 4 * t * (1 - t), 0);
    }
}

void FishingRodCastAndReel::onFrame() {
    if (!networkVersion) return;
    const float dt = Time::delta();
    // The first press of use with no line out begins a cast.
    if (local() && !networkVersion->lineIsCasted && !networkVersion->charging && InputMaster::input &&
        InputMaster::input->Use())
        if (const Inventory* pockets = Inventory::instance(); pockets && pockets->CanMoveCharacter())
            networkVersion->startCastCharge();
    // Drawn ahead of the castComplete check below, so the line also follows an idle dummy and a
    // bobber in flight.
    drawLines();
    // Limited to a landed cast because castLineToPosition drives the same audio source during the
    // flight.
    if (myChar && castComplete) {
        if (holderUsing() || networkVersion->pulling.get()) {
            // A reel point at the origin counts as not set yet and stays silent.
            if (glm::length(networkVersion->reelPosition.get()) < 0.00001f)
                stopReelSounds();
            else
                playReelSound(1);
        } else {
            stopReelSounds();
        }
    }
    // Before landing, the flight routine owns the bobber's position; following the reel point at
    // the same time would pull against its arc.
    if (!castComplete) return;
    followReelPoint(dt);
    fishPulling = networkVersion->pulling.get();
    if (myChar && myChar->myAnim) myChar->myAnim->setBool("FishPulling", fishPulling);
    // Measured to the shared reel point and not to the bobber, which lags behind it. Only the
    // holder's peer decides, so a single cancel goes out.
    if (local() && glm::length(networkVersion->reelPosition.get() - object().position()) > lineSnapsAway) {
        cancelButton();
        return;
    }
    turnDummy(dt);
    if (bobber && bobber->activeInHierarchy()) checkBobberGround();
}

// The reel point moves in jumps, so the bobber closes part of the gap each frame, about 3% at 60
// frames a second, and glides instead of hopping.
void FishingRodCastAndReel::followReelPoint(float dt) {
    if (!bobber) return;
    const vec3 at = bobber->position();
    bobber->setPosition(at + (networkVersion->reelPosition.get() - at) * rate(dt, 2));
}

// Picks one of two poses. With nothing on the line, or a fish that is being reeled without
// pulling, the dummy faces the holder; otherwise it struggles and faces from the holder toward the
// reel point.
void FishingRodCastAndReel::turnDummy(float dt) {
    if (!myChar || !bobber) return;
    vec3 direction(0);
    if (fishPulling) {
        // A pulling fish thrashes: now and then a splash breaks the surface at the bobber.
        if (Random::range(0, 5) == 2) {
            if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.waterSplash)
                sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), bobber->position(), 0.35f);
            if (ParticleManager* particles = ParticleManager::manage) particles->waterSplash(bobber->position(), 1);
        }
    }
    if (!fishPulling && (networkVersion->fishOnLine.get() == NetworkFishingRod::nothingOnLine || holderUsing())) {
        stopDummyStruggle();
        // Once the fish is on its way to the hands, flyIntoHands sets its rotation, and turning it
        // here as well would fight that.
        if (holdingDummy) return;
        direction = myChar->object().position() - bobber->position();
    } else {
        dummyStruggle();
        direction = networkVersion->reelPosition.get() - myChar->object().position();
    }
    if (!myFishDummy || holdingDummy) return;
    // A fish fighting on the line thrashes its tail; a tired one hangs still.
    if (Object* look = myFishDummy->find("Look")) {
        const bool thrashing = fishPulling || networkVersion->fishOnLine.get() == NetworkFishingRod::sharkOnLine;
        // The phase is accumulated instead of being computed from the clock, so a change between
        // the fast and slow rate goes on from the same point of the swing.
        wiggle_ += dt * (thrashing ? 22.0f : 6.0f);
        look->setLocalRotation(math::angleAxis(std::sin(wiggle_) * (thrashing ? 28.0f : 8.0f), vec3(0, 1, 0)));
    }
    const float length = glm::length(direction);
    // With no distance there is no direction to look along, and the division below would be by
    // zero.
    if (length < 1e-5f) return;
    const quat target = math::lookRotation(direction / length);
    myFishDummy->setLocalRotation(math::slerp(myFishDummy->localRotation(), target, rate(dt, 2)));
}

// Looks up to 25 units straight down for ground or water. On a miss the two outputs keep their old
// values, so callers read them only after true. Callers start 3 units above the point of interest,
// which also finds ground a little higher than that point.
bool FishingRodCastAndReel::rayDown(vec3 from, vec3& hitPoint, bool& water) const {
    RaycastHit hit;
    if (!Physics::raycast(from, vec3(0, -1, 0), hit, 25, castMask, Triggers::Hit)) return false;
    hitPoint = hit.point;
    water = hit.object && hit.object->layer() == Layers::byName("Water");
    return true;
}

// bobberInWater holds the last answer, so a trigger fires on a change only: a bobber dragged from
// water onto a bank plays LandedDirt once and not every frame.
void FishingRodCastAndReel::checkBobberGround() {
    vec3 point;
    bool water = false;
    if (!rayDown(bobber->position() + vec3(0, 3, 0), point, water)) return;
    if (water && !bobberInWater) {
        if (bobberAnim) bobberAnim->setTrigger("Landed");
        bobberInWater = true;
    } else if (!water && bobberInWater) {
        if (bobberAnim) bobberAnim->setTrigger("LandedDirt");
        bobberInWater = false;
    }
}

// --- Casting

void FishingRodCastAndReel::setDistance(float newDistance) {
    // The pitch rises with the reach: 1.5 at distance 5, 3.75 at 12.5 and 6 at 20.
    castDistance = newDistance;
    if (!chargeSounds) return;
    chargeSounds->pitch = newDistance / 5 * 1.5f;
    chargeSounds->volume = 0.25f * soundVolume();
}

bool FishingRodCastAndReel::castLine() {
    if (!local() || !myChar) return false;
    const Object& body = myChar->object();
    vec3 point;
    bool water = false;
    // Without ground or water under the aimed point nothing is sent, and neither fuel nor stamina
    // is spent.
    if (!rayDown(body.position() + body.forward() * castDistance + vec3(0, 3, 0), point, water)) return false;
    // The flight is not started here. The host stores the point and calls back every peer, the
    // holder's included, through doCast.
    networkVersion->CmdCastLine(point);
    if (CameraController* camera = CameraController::control) camera->startFishing();
    Inventory* pockets = Inventory::instance();
    if (pockets) pockets->useItemWithFuel();
    const InventoryItem* held = myChar->myEquip ? myChar->myEquip->itemCurrentlyHolding : nullptr;
    if (StatusManager* status = StatusManager::manage; status && held) status->changeStamina(-held->getStaminaCost());
    return true;
}

void FishingRodCastAndReel::doCast() {
    if (!bobber) return;
    // Taken off the tip, so that swinging the rod does not drag the bobber along in flight.
    bobber->setParent(nullptr, true);
    detached_ = true;
    // An earlier flight still running would move the same bobber, so it is ended first.
    stopRoutines("flight");
    startRoutine(castLineToPosition(), "flight");
}

// Flies the bobber in two damped legs, up to a raised midpoint and then down to the reel point,
// and marks the cast complete on arrival.
Routine FishingRodCastAndReel::castLineToPosition() {
    if (reelSounds) reelSounds->pitch = 10;
    // Everyone sees the holder flick the rod forward as the line goes out.
    Animator* body = myChar ? myChar->myAnim.get() : nullptr;
    if (body) body->setBool("Using", true);
    co_await seconds(0.1);
    // Looked up again after the wait, since the character may have gone in the meantime.
    if (body = myChar ? myChar->myAnim.get() : nullptr; body) body->setBool("Using", false);
    castComplete = false;
    const vec3 rodAt = object().position();
    const vec3 target = networkVersion->reelPosition.get();
    // Four fifths of the way out and 5 units up: a cast from (0, 0, 0) to (10, 0, 0) goes by way
    // of (8, 5, 0).
    const vec3 midpoint = rodAt + (target - rodAt) * 0.8f + vec3(0, 5, 0);
    bobber->setPositionAndRotation(bobberDummy ? bobberDummy->position() : rodAt, quat(1, 0, 0, 0));
    bobber->setActive(true);
    if (dummyRen) dummyRen->setActive(false);
    // smoothDamp carries its speed in here between frames, so it is cleared for every new flight
    // and again at the start of the second leg.
    smoothing_ = vec3(0);
    if (local())
        if (CameraController* camera = CameraController::control) camera->SetFollowTransform(bobber.get(), 0.5f);
    bool secondLeg = false;
    for (;;) {
        if (reelSounds) {
            reelSounds->volume = 0.36f * soundVolume();
            if (!reelSounds->isPlaying()) reelSounds->play();
            // Falls from 10 to 2 in steps of 0.25, which takes 32 frames.
            reelSounds->pitch = std::clamp(reelSounds->pitch - 0.25f, 2.0f, 10.0f);
        }
        const float dt = Time::delta();
        // The second leg reads the reel point afresh each frame, so the bobber still arrives if
        // the point moves during the flight.
        const vec3 goal = secondLeg ? networkVersion->reelPosition.get() : midpoint;
        bobber->setPosition(math::smoothDamp(bobber->position(), goal, smoothing_, secondLeg ? 0.15f : 0.1f, dt));
        if (!secondLeg && glm::length(bobber->position() - midpoint) < 0.1f) {
            secondLeg = true;
            smoothing_ = vec3(0);
        } else if (secondLeg && glm::length(bobber->position() - goal) < 1) {
            // Damping slows down near its goal, so the last unit is closed with a snap.
            bobber->setPosition(goal);
            vec3 point;
            bool water = false;
            if (myChar &&
                rayDown(myChar->object().position() + myChar->object().forward() * castDistance + vec3(0, 3, 0), point,
                        water)) {
                if (bobberAnim) bobberAnim->setTrigger(water ? "Landed" : "LandedDirt");
                bobberInWater = water;
            }
            castComplete = true;
            // Only the holder's peer records the line as out; elsewhere the flag keeps its value.
            networkVersion->lineIsCasted = local() ? true : networkVersion->lineIsCasted;
            break;
        }
        co_await nextFrame();
    }
    if (reelSounds) {
        reelSounds->pitch = 2;
        reelSounds->stop();
    }
}

// --- Reeling

void FishingRodCastAndReel::reelIn() {
    // A pulling fish blocks reeling altogether: neither a step nor a landing happens until it
    // tires.
    if (!local() || !castComplete || fishPulling || !myChar || !bobber) return;
    getNewReelPos();
    if (groundDistance(bobber->position(), myChar->object().position()) < landingReach) {
        // Both flags drop before the command goes out, so another press is turned away by the
        // check at the top and the landing is sent once.
        networkVersion->lineIsCasted = false;
        castComplete = false;
        networkVersion->CmdCompleteReel();
    }
}

// Asks the host for a reel point one step nearer the holder. With no buff, a bobber 10 units away
// is drawn to about 8.5. The ray sets the new point on the surface, and if it finds none the old
// point stands.
void FishingRodCastAndReel::getNewReelPos() {
    if (!myChar || !bobber) return;
    vec3 toHolder = myChar->object().position() - bobber->position();
    const float length = glm::length(toHolder);
    // A bobber exactly at the holder gives a zero step instead of a division by zero.
    toHolder = length > 1e-5f ? toHolder / length : vec3(0);
    const int buff = StatusManager::manage ? StatusManager::manage->getBuffLevel(BuffType::fishingBuff) : 0;
    vec3 point;
    bool water = false;
    if (rayDown(bobber->position() + toHolder * reelStep(buff) + vec3(0, 3, 0), point, water))
        networkVersion->CmdChangeReelPos(point);
}

void FishingRodCastAndReel::cancelButton() {
    if (!castComplete) return;
    // Cleared first, so a repeated cancel stops at the check above and neither sends the command
    // nor uses fuel twice.
    castComplete = false;
    networkVersion->lineIsCasted = false;
    networkVersion->CmdCancleCast();
    if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
}

void FishingRodCastAndReel::breakFishOff() {
    // The cancel also frees the fish: the host lets go of whatever is on the line before it ends
    // the cast.
    cancelButton();
    if (InputMaster::input) InputMaster::input->doRumble(0.8f, 3);
}

void FishingRodCastAndReel::playReelSound(float pitch) {
    if (!reelSounds) return;
    const int onLine = networkVersion->fishOnLine.get();
    float factor = 0.36f, multiplier = 1;
    if (onLine != NetworkFishingRod::nothingOnLine) {
        factor = fishPulling ? 0.56f : 0.46f;
        multiplier = fishPulling ? 2.5f : 1.5f;
    }
    reelSounds->volume = factor * soundVolume();
    reelSounds->pitch = pitch * multiplier;
    if (!reelSounds->isPlaying()) reelSounds->play();
}

void FishingRodCastAndReel::stopReelSounds() {
    if (reelSounds && reelSounds->isPlaying()) reelSounds->stop();
}

void FishingRodCastAndReel::biteBobber() {
    if (bobberAnim) bobberAnim->setTrigger("Bite");
}

void FishingRodCastAndReel::fakeBiteBobber() {
    if (bobberAnim) bobberAnim->setTrigger("FakeBite");
}

// --- Putting the rod away

void FishingRodCastAndReel::stowBobber() {
    // Parks the bobber hidden on the tip. Its place in the world is lost here, so a caller that
    // still needs it has to read it first.
    if (bobber && RodEnd) {
        bobber->setParent(RodEnd.get(), false);
        bobber->setLocalPosition(vec3(0));
        bobber->setActive(false);
    }
    detached_ = false;
}

void FishingRodCastAndReel::onDisable() {
    if (!networkVersion) return;
    if (local()) {
        // The control routine ends first, so it cannot act on a rod that is being taken down.
        networkVersion->stopControls();
        // Has to be tested before completeReel, which clears castComplete on the holder's peer.
        if (castComplete)
            if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
        // True leaves out the landing sound, the splashes and the flight into the hands, which
        // would need a rod that is still in use.
        completeReel(true);
        networkVersion->CmdCancleCast();
        if (CameraController* camera = CameraController::control) camera->stopFishing();
        networkVersion->lineIsCasted = false;
        networkVersion->charging = false;
        if (myChar) {
            myChar->attackLockOn(false);
            myChar->moveLockRotateSlowOn(false);
        }
        // Another rod may already have registered itself, so the link is cleared only while it
        // still points to this one.
        if (networkVersion->connectedFishingRod.get() == this) networkVersion->connectedFishingRod = {};
        if (MenuButtonsTop* top = MenuButtonsTop::menu) top->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    } else if (networkVersion->connectedFishingRod.get() == this) {
        networkVersion->connectedFishingRod = {};
    }
    // A fish on its way to the hands has no parent and would stay behind in the scene, so it is
    // destroyed outright.
    if (myFishDummy) myFishDummy->destroy();
    myFishDummy = {};
    myFishDummyAnim = {};
    stowBobber();
    if (bobberDummy && RodEnd) bobberDummy->setParent(RodEnd.get(), true);
}

} // namespace fm
