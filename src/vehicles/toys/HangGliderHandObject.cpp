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
/// Just under the water's surface (world height 1), where a floating board lies.
constexpr float kWaterSurface = 0.97f;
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
            startRoutine(boardRoutine(), "board");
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
        if (using_) {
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

Routine HangGliderHandObject::boardRoutine() {
    const auto swimming = [this] {
        Animator* a = holderAnimator();
        return a && a->getBool("Swimming");
    };
    const auto underWater = [this] {
        Animator* a = holderAnimator();
        return a && a->getBool("UnderWater");
    };
    const auto rest = [this] {
        if (!boardTransform) return;
        boardTransform->setLocalRotation(quat(1, 0, 0, 0));
        boardTransform->setLocalPosition(vec3(0));
    };
    while (true) {
        while (!swimming()) co_await nextFrame();
        while (swimming() && !underWater()) {
            if (boardTransform && myMove) {
                const float yaw = myMove->object().eulerAngles().y;
                boardTransform->setRotation(math::euler(0, yaw, 0));
                Animator* a = holderAnimator();
                const float lean = (a ? a->getFloat("WalkSpeed") : 0) / 2.3f;
                vec3 local = boardTransform->localPosition();
                local.z = math::lerp(local.z, lean, std::clamp(Time::delta() * 5, 0.0f, 1.0f));
                boardTransform->setLocalPosition(local);
                vec3 world = boardTransform->position();
                world.y = kWaterSurface;
                boardTransform->setPosition(world);
            }
            co_await nextFrame();
        }
        rest();
        while (swimming() && underWater()) {
            if (boardTransform && myMove) boardTransform->setRotation(math::euler(0, myMove->object().eulerAngles().y, 0));
            co_await nextFrame();
        }
        rest();
    }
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
