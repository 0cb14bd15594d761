// MeleeAttacks, the operations the swing animations call at their moments. Each says on which copy it
// acts: the holder's own peer for what moves the holder or spends, every copy for what is seen or heard.
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/MeleeAttacks.h"

#include <functional>
#include <unordered_map>

namespace fm {

namespace {
// Seconds in one frame at 60 a second. The clips pass frame counts and the routines wait in
// seconds, so `lockPosForFrames(30)` lasts 0.5 s whatever the real frame rate.
constexpr float kFrame = 1.0f / 60;
/// The lunge of `lockPlayerInPlace` and `charAttackForward`.
constexpr float kLungeSpeed = 5, kLungeTime = 0.35f;
} // namespace

// --- Locks on the holder

void MeleeAttacks::lockPosForFrames(int frames) {
    // A request during a running hold is dropped, not added: after a call for 30 frames, another
    // one 10 frames later leaves the end where it was. The flag is set before the routine starts,
    // so two holds of this kind do not overlap.
    if (!ownedHere() || lockingPos) return;
    lockingPos = true;
    startRoutine(positionLockFor(frames), "lockPos");
}

Routine MeleeAttacks::positionLockFor(int frames) {
    // The hold itself is a routine of the holder; this one waits the same time beside it only to
    // clear `lockingPos`. Without a holder nothing is held, but the flag is still freed after the
    // wait.
    if (CharMovement* who = holder()) who->startRoutine(who->charLockedStill(frames * kFrame), "lockedStill");
    co_await seconds(frames * kFrame);
    lockingPos = false;
}

// `holderUsing` reads `localUsing` for this peer's own player and the equip component's
// `usingItem` for anyone else, so the lock also works on copies of other players.
void MeleeAttacks::turnOnLookLockForFrames(int frames) {
    if (holderUsing()) startRoutine(lookLockFor(frames), "lookLock");
}

// The same timed lock without the use test: having a holder is enough.
void MeleeAttacks::turnOnLookLockForFramesWithoutUsing(int frames) {
    if (holder()) startRoutine(lookLockFor(frames), "lookLock");
}

Routine MeleeAttacks::lookLockFor(int frames) {
    // Kept as a Ref and tested again after the wait, because the equip component may be gone by
    // the time the routine wakes.
    Ref<EquipItemToChar> equip(holderEquip());
    if (!equip) co_return;
    equip->lookLock = true;
    co_await seconds(frames * kFrame);
    if (equip) equip->lookLock = false;
}

void MeleeAttacks::lookLockOn() {
    if (EquipItemToChar* equip = holderEquip()) equip->lookLock = true;
}

void MeleeAttacks::lookLockOff() {
    if (EquipItemToChar* equip = holderEquip()) equip->lookLock = false;
}

// Starts the same lunge as `charAttackForward`, but opens no hit box and plays no sound.
void MeleeAttacks::lockPlayerInPlace() {
    if (CharMovement* who = holder()) who->startRoutine(who->charAttacksForward(kLungeSpeed, kLungeTime), "lunge");
}

void MeleeAttacks::charAttackForward(float attackMultiplier) {
    if (CharMovement* who = holder(); who && ownedHere()) {
        multiplier = attackMultiplier;
        openHitBox();
        who->startRoutine(who->charAttacksForward(kLungeSpeed, kLungeTime), "lunge");
    }
    // Outside the owner test, so copies that neither strike nor lunge still sound the blow.
    playSwordSwingSound();
}

void MeleeAttacks::faceTarget() {
    if (CharMovement* who = holder(); who && ownedHere()) who->faceClosestTarget();
}

void MeleeAttacks::lockPositionAllowRotation() {
    if (CharMovement* who = holder(); who && ownedHere()) {
        who->attackLockOn(true);
        who->moveLockRotateSlowOn(true);
    }
}

void MeleeAttacks::lockPositionAndRotation() {
    if (CharMovement* who = holder(); who && ownedHere()) who->attackLockOn(true);
}

// Needs `rotationOnlyAttack_End` to undo it. The sneaking switch is shared with `startCharSneak`
// and `slowWalkNoClimb` and is not counted, so the first end operation to run clears it for all of
// them.
void MeleeAttacks::rotationOnlyAttack_Start() {
    if (CharMovement* who = holder(); who && ownedHere()) {
        who->lockRotation(true);
        who->isSneaking(true);
    }
}

void MeleeAttacks::rotationOnlyAttack_End() {
    if (CharMovement* who = holder(); who && ownedHere()) {
        who->lockRotation(false);
        who->isSneaking(false);
    }
}

// --- Swings timed by the body's clip instead of by frame counts

void MeleeAttacks::startAttackNoLock() {
    // `spendSwing` tests the owner itself and can be called bare; `openHitBox` does not, hence the
    // test on the next line. `attackPlaying` and the frame counts play no part here: the clip
    // closes the box with `endAttackNoLock`.
    spendSwing(true, true);
    if (ownedHere()) openHitBox();
    playSwordSwingSound();
}

void MeleeAttacks::startAttackSlowWalk() {
    startAttackNoLock();
    startCharSneak();
}

void MeleeAttacks::charStartAttackStill() {
    if (CharMovement* who = holder(); who && ownedHere()) {
        spendSwing(true, true);
        who->attackLockOn(true);
        // Drops the switch that an earlier `lockPositionAllowRotation` may have left on, so the
        // two kinds of lock do not mix.
        who->moveLockRotateSlowOn(false);
        openHitBox();
    }
    playSwordSwingSound();
}

void MeleeAttacks::endAttackNoLock() {
    if (ownedHere()) closeHitBox();
}

void MeleeAttacks::endAttackSlowWalk() {
    endAttackNoLock();
    endCharSneak();
}

// Undoes `charStartAttackStill`, and is also the event that releases `lockPositionAllowRotation`
// and `lockPositionAndRotation`, which have no end operation of their own.
void MeleeAttacks::endAttackStill() {
    if (CharMovement* who = holder(); who && ownedHere()) {
        closeHitBox();
        who->attackLockOn(false);
        who->moveLockRotateSlowOn(false);
    }
}

void MeleeAttacks::slowWalkNoClimb() {
    // With `cantClimbWhileUsing` set, `useWatcher` writes both of these values every frame from
    // the use button, so what is set here lasts only until its next pass.
    if (CharMovement* who = holder(); who && ownedHere()) {
        who->canClimb = false;
        who->isSneaking(true);
    }
}

void MeleeAttacks::stopSlowWalkNoClimb() {
    if (CharMovement* who = holder(); who && ownedHere()) {
        who->canClimb = true;
        who->isSneaking(false);
    }
}

void MeleeAttacks::startCharSneak() {
    if (CharMovement* who = holder(); who && ownedHere()) who->isSneaking(true);
}

void MeleeAttacks::endCharSneak() {
    if (CharMovement* who = holder(); who && ownedHere()) who->isSneaking(false);
}

// --- Tile hits at the tool's points

void MeleeAttacks::toolDoesDamageToolPos() {
    CharInteract* interact = holderInteract();
    // The point's world position is read at this moment, so where the hit lands depends on when
    // the event falls in the clip, unless `toolPosMovesToHoldPos` has fixed the point to the
    // holder's body.
    if (ownedHere() && interact && toolPos) interact->doDamageToolPos(toolPos->position());
}

void MeleeAttacks::toolDoesDamageToolPosNo(int noToUse) {
    // The index comes from the clip and is checked first: with two points, 0 and 1 pass while 2
    // and -1 return. The negative test must precede the cast to `size_t`, which would turn -1 into
    // a huge index.
    if (!ownedHere() || noToUse < 0 || noToUse >= static_cast<int>(otherToolPos.size())) return;
    const Ref<Object>& point = otherToolPos[static_cast<std::size_t>(noToUse)];
    CharInteract* interact = holderInteract();
    if (point && interact) interact->doDamageToolPos(point->position());
}

// --- What every copy sees and hears

void MeleeAttacks::playSwordSwingSound() {
    auto* sounds = SoundManager::Instance;
    if (!sounds || swordSwing.empty()) return;
    // A name the sound manager does not know gives null and the swing stays silent.
    if (ASound* sound = sounds->find(swordSwing)) sounds->playASoundAtPoint(sound, object().position(), 1, 1);
}

void MeleeAttacks::playSwingParticles() {
    if (swingParts) swingParts->emit(kSwingParticles);
}

void MeleeAttacks::playSwingPartsForFrames() {
    // `swing()` leaves its sound out when this flag is set, so it is made here in time with the
    // trail, even for a swing without particles.
    if (playSwingSoundWithPart) playSwordSwingSound();
    if (swingParts) startRoutine(trail(), "trail");
}

Routine MeleeAttacks::trail() {
    // Emitted frame by frame as the tool moves, so the particles string out along its path.
    for (int i = 0; i < showSwingPartsForFrames && swingParts; ++i) {
        // The defaults of 6 frames with 10 particles each give 60 for a trail. `swingParts` is
        // tested on each pass because it may go away during the wait.
        swingParts->emit(kSwingParticlesPerFrame);
        co_await nextFrame();
    }
}

void MeleeAttacks::playGroundParticles() {
    ParticleManager* particles = ParticleManager::manage;
    // Without a tool point the particles rise at the swing object itself.
    const Object* at = toolPos ? toolPos.get() : &object();
    if (particles) particles->emitGroundAttackParticles(at->position());
}

void MeleeAttacks::pauseAttack() {
    if (!myAnim) return;
    // A second strike restarts the full pause. If the older routine were left running, it would
    // set the speed back to 1 in the middle of the new pause.
    stopRoutines("pause");
    startRoutine(pause(), "pause");
}

Routine MeleeAttacks::pause() {
    // The tool stops dead for a moment at the strike, so the blow reads as landing on something.
    Ref<Animator> anim = myAnim;
    // The pause counts real frames, not time: 8 of them last about 0.13 s at 60 a second and 0.27
    // s at 30. The speed then goes back to 1, not to whatever it was before.
    anim->setFloat("speed", 0);
    for (int i = 0; i < kPauseFrames; ++i) co_await nextFrame();
    if (anim) anim->setFloat("speed", 1);
}

// --- Dispatch of animation events

bool MeleeAttacks::onAnimationEvent(std::string_view name, int argument) { return runEvent(name, argument); }

bool MeleeAttacks::runEvent(std::string_view name, int argument) {
    using Op = std::function<void(MeleeAttacks&, int)>;
    // `plain` wraps an operation that ignores the event's number; `counted` wraps one that
    // receives it.
    const auto plain = [](void (MeleeAttacks::*op)()) { return Op([op](MeleeAttacks& m, int) { (m.*op)(); }); };
    const auto counted = [](void (MeleeAttacks::*op)(int)) { return Op([op](MeleeAttacks& m, int n) { (m.*op)(n); }); };
    // Built on the first call and shared by all swings, so each entry takes its target as a
    // parameter instead of capturing one. The `string_view` keys stay valid because they point at
    // string literals. A new operation needs an entry here, or its event is refused.
    static const std::unordered_map<std::string_view, Op> ops = {
        {"startAttack", plain(&MeleeAttacks::attack)},
        {"lockPosForFrames", counted(&MeleeAttacks::lockPosForFrames)},
        {"turnOnLookLockForFrames", counted(&MeleeAttacks::turnOnLookLockForFrames)},
        {"turnOnLookLockForFramesWithoutUsing", counted(&MeleeAttacks::turnOnLookLockForFramesWithoutUsing)},
        {"lookLockOn", plain(&MeleeAttacks::lookLockOn)},
        {"lookLockOff", plain(&MeleeAttacks::lookLockOff)},
        {"lockPlayerInPlace", plain(&MeleeAttacks::lockPlayerInPlace)},
        {"charAttackForward", [](MeleeAttacks& m, int n) { m.charAttackForward(static_cast<float>(n)); }},
        {"faceTarget", plain(&MeleeAttacks::faceTarget)},
        {"lockPositionAllowRotation", plain(&MeleeAttacks::lockPositionAllowRotation)},
        {"lockPositionAndRotation", plain(&MeleeAttacks::lockPositionAndRotation)},
        {"rotationOnlyAttack_Start", plain(&MeleeAttacks::rotationOnlyAttack_Start)},
        {"rotationOnlyAttack_End", plain(&MeleeAttacks::rotationOnlyAttack_End)},
        {"startAttackNoLock", plain(&MeleeAttacks::startAttackNoLock)},
        {"startAttackSlowWalk", plain(&MeleeAttacks::startAttackSlowWalk)},
        {"charStartAttackStill", plain(&MeleeAttacks::charStartAttackStill)},
        {"endAttackNoLock", plain(&MeleeAttacks::endAttackNoLock)},
        {"endAttackSlowWalk", plain(&MeleeAttacks::endAttackSlowWalk)},
        {"endAttackStill", plain(&MeleeAttacks::endAttackStill)},
        {"slowWalkNoClimb", plain(&MeleeAttacks::slowWalkNoClimb)},
        {"stopSlowWalkNoClimb", plain(&MeleeAttacks::stopSlowWalkNoClimb)},
        {"startCharSneak", plain(&MeleeAttacks::startCharSneak)},
        {"endCharSneak", plain(&MeleeAttacks::endCharSneak)},
        {"toolDoesDamageToolPos", plain(&MeleeAttacks::toolDoesDamageToolPos)},
        {"toolDoesDamageToolPosNo", counted(&MeleeAttacks::toolDoesDamageToolPosNo)},
        {"playSwordSwingSound", plain(&MeleeAttacks::playSwordSwingSound)},
        {"playSwingParticles", plain(&MeleeAttacks::playSwingParticles)},
        {"playSwingPartsForFrames", plain(&MeleeAttacks::playSwingPartsForFrames)},
        {"playGroundParticles", plain(&MeleeAttacks::playGroundParticles)},
        {"pauseAttack", plain(&MeleeAttacks::pauseAttack)},
    };
    // Names must match exactly, case included, and need not equal the method's: `startAttack` runs
    // `attack()`.
    const auto it = ops.find(name);
    if (it == ops.end()) return false;
    it->second(*this, argument);
    return true;
}

} // namespace fm
