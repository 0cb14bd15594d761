#include "vehicles/toys/HangGliderHandObject.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/animation/CharNetworkAnimator.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "vehicles/toys/ToyWeather.h"

#include <algorithm>

namespace fm {

namespace {
/// Just on the water's surface (world height 1), where a floating board lies.
constexpr float kWaterSurface = 1.06f;
/// How far ahead of a swimmer's middle the board lies, under the reaching arms.
constexpr float kUnderArms = 0.55f;
/// Stamina a quarter second in the air costs with the glider open.
constexpr float kAirStaminaCost = 0.5f;
} // namespace

void HangGliderHandObject::onStart() {
    started_ = true;
    charRig = object().getInParents<Rigidbody>();
    myMove = object().getInParents<CharMovement>();
    networkAnimator = object().getInParents<CharNetworkAnimator>();
    if (isBoogieBoard) {
        if (myMove) {
            if (boardTransform) boardLocalZ = boardTransform->localPosition().z;
            myMove->changeSwimSpeedItem(swimDif);
            myMove->usingBoogieBoard = true;
        }
    } else {
        getDaysDif();
        if (myMove && myMove->isLocalPlayer()) startRoutine(staminaRoutine(), "gliderStamina");
    }
    object().setLocalEulerAngles(vec3(4, 4, 0));
}

void HangGliderHandObject::getDaysDif() {
    // Only a bonus actually handed over is taken back, so the holder's total never goes below what its
    // other sources give.
    if (givenJumpIncrease && myMove) myMove->addOrRemoveJumpDif(-jumpDif);
    givenJumpIncrease = false;
    const bool windy = toys::windBlows();
    speedDif = windy ? 3 : 2;
    jumpDif = windy ? 4 : 2;
    if (!myMove) return;
    myMove->addOrRemoveJumpDif(jumpDif);
    givenJumpIncrease = true;
}

void HangGliderHandObject::playOpenSound() {
    if (openSound && SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(openSound.get(), object().position());
}

bool HangGliderHandObject::onAnimationEvent(std::string_view name, int) {
    if (name != "playOpenSound") return false;
    playOpenSound();
    return true;
}

void HangGliderHandObject::emitParts() {
    for (auto& system : parts)
        if (system) system->emit(1);
}

bool HangGliderHandObject::inUse() const {
    if (!myMove) return false;
    if (myMove->isLocalPlayer()) return myMove->localUsing;
    return myMove->myEquip && myMove->myEquip->usingItem.get();
}

bool HangGliderHandObject::holderGrounded() const {
    if (!myMove) return true;
    if (myMove->isLocalPlayer()) return myMove->grounded;
    return networkAnimator ? networkAnimator->grounded : true;
}

Animator* HangGliderHandObject::holderAnimator() const { return myMove ? myMove->myAnim.get() : nullptr; }

void HangGliderHandObject::onPhysicsStep() {
    const bool using_ = inUse();
    if (!isBoogieBoard && charRig && myMove) {
        myMove->usingHangGlider = using_;
        // Only a copy whose body is simulated here is steered; other peers' copies follow the holder's pose.
        if (using_ && !charRig->kinematic) {
            vec3 v = charRig->velocity();
            v.y = dampedFall(v.y);
            charRig->setVelocity(v);
            if (!holderGrounded())
                charRig->movePosition(charRig->position() +
                                      myMove->object().forward() * (static_cast<float>(speedDif) * Time::delta()));
        }
    }
    if (gliderAnimator && myMove) animateAndSound(using_);
}

void HangGliderHandObject::animateAndSound(bool using_) {
    const bool grounded = holderGrounded();
    gliderAnimator->setBool("Using", using_);
    if (using_) emitParts();
    gliderAnimator->setBool("Grounded", grounded);
    if (!flyingAudio) return;
    const float loud = SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() * 0.25f : 0.25f;
    if (using_ && !grounded) {
        flyingAudio->volume = loud;
        if (flyingAudio->isPaused())
            flyingAudio->resume();
        else if (!flyingAudio->isPlaying())
            flyingAudio->play();
    } else if (flyingAudio->isPlaying()) {
        flyingAudio->volume = std::max(0.0f, flyingAudio->volume - 0.05f);
        if (flyingAudio->volume <= 0) flyingAudio->pause();
    }
}

Routine HangGliderHandObject::staminaRoutine() {
    while (true) {
        if (inUse() && !holderGrounded() && StatusManager::manage) StatusManager::manage->changeStamina(-kAirStaminaCost);
        co_await seconds(0.25);
        co_await nextFrame();
    }
}

void HangGliderHandObject::onLateFrame() {
    // After the body's animation has moved the hand, so the board keeps the pose it is given here.
    if (!isBoogieBoard || !boardTransform || !myMove) return;
    Animator* a = holderAnimator();
    const bool swimming = a && a->getBool("Swimming");
    const bool underWater = a && a->getBool("UnderWater");
    const BoardPose pose = !swimming ? BoardPose::Rest : underWater ? BoardPose::Diving : BoardPose::Floating;
    // Leaving the surface or the deep puts the board back in the hand before anything else.
    if (pose != boardPose_) {
        boardTransform->setLocalRotation(quat(1, 0, 0, 0));
        boardTransform->setLocalPosition(vec3(0));
        boardLean_ = 0;
        boardPose_ = pose;
    }
    const float yaw = myMove->object().eulerAngles().y;
    if (pose == BoardPose::Diving) boardTransform->setRotation(math::euler(0, yaw, 0));
    if (pose != BoardPose::Floating) return;
    // Flat under the swimmer's arms, sliding a little further ahead the faster they kick.
    const float lean = (a ? a->getFloat("WalkSpeed") : 0) / 2.3f;
    boardLean_ = math::lerp(boardLean_, lean, std::clamp(Time::delta() * 5, 0.0f, 1.0f));
    const vec3 under = myMove->object().position() + myMove->object().forward() * (kUnderArms + boardLean_);
    boardTransform->setPositionAndRotation(vec3(under.x, kWaterSurface, under.z), math::euler(0, yaw, 0));
}

void HangGliderHandObject::onDestroy() {
    if (!started_ || !myMove) return;
    if (isBoogieBoard) {
        myMove->changeSwimSpeedItem(0);
        myMove->usingBoogieBoard = false;
        return;
    }
    if (givenJumpIncrease) myMove->addOrRemoveJumpDif(-jumpDif);
    givenJumpIncrease = false;
    myMove->usingHangGlider = false;
}

REGISTER_BEHAVIOUR(HangGliderHandObject)

} // namespace fm
