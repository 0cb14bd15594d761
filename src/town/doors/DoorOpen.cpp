/*
 * Turns characters entering, standing in and leaving a trigger into an open or shut leaf. The
 * trigger handlers lead to openDoor or closeDoor, where isOpen lets a change through once and
 * ignores repeats. The connected EntryExit can refuse an opening and, through checkStillOpen,
 * force the leaf shut. Movement goes to the animator if there is one, otherwise to a swing routine
 * that keeps its angle between calls.
 */
#include "town/doors/DoorOpen.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "town/doors/EntryExit.h"

#include <algorithm>

namespace fm {
namespace {

void playNamedOr(const std::string& name, ASound* fallback, vec3 at) {
    SoundManager* sounds = SoundManager::Instance;
    if (!sounds) return;
    // A name the manager cannot find plays nothing; the fallback serves only an empty name.
    ASound* sound = name.empty() ? fallback : sounds->find(name);
    if (sound) sounds->playASoundAtPoint(sound, at);
}

} // namespace

bool DoorOpen::isCharacter(const Collider& other) {
    static const int players = Layers::byName("Char"), residents = Layers::byName("NPC");
    const int layer = other.object().layer();
    return layer == players || layer == residents;
}

bool DoorOpen::mayEnter() const { return !connectedToEntryExit || connectedToEntryExit->canEnter(); }

void DoorOpen::onStart() {
    // The id goes in first because canEnter, read by the check below, depends on it; it replaces
    // whatever npcId the entry held.
    if (connectedToEntryExit) connectedToEntryExit->feedInNPCId(openOnlyOnNPCId);
    checkStillOpen(false);
}

void DoorOpen::onTriggerEnter(Collider& other) {
    if (isCharacter(other) && mayEnter()) openDoor();
}

void DoorOpen::onTriggerStay(Collider& other) {
    // A door that becomes enterable opens under whoever is standing here, unless closeOnly is set;
    // then this call can only shut it.
    if (isCharacter(other)) checkStillOpen(!closeOnly);
}

void DoorOpen::onTriggerExit(Collider& other) {
    if (isCharacter(other)) closeDoor();
}

void DoorOpen::checkStillOpen(bool reopen) {
    if (signToShowOnClose && connectedToEntryExit) signToShowOnClose->setActive(!connectedToEntryExit->canEnter());
    if (connectedToEntryExit && !connectedToEntryExit->canEnter())
        closeDoor();
    else if (reopen)
        openDoor();
}

void DoorOpen::openDoor() {
    if ((!doorAnim && !leafToSwing) || isOpen) return;
    isOpen = true;
    if (doorAnim) doorAnim->setTrigger("Open");
    swingTo(true);
    if (!closeOnly) return;
    playCloseSound();
    if (!playOtherSoundToo.empty()) playNamedOr(playOtherSoundToo, nullptr, object().position());
}

void DoorOpen::closeDoor() {
    if ((!doorAnim && !leafToSwing) || !isOpen) return;
    isOpen = false;
    if (doorAnim) doorAnim->setTrigger("Close");
    swingTo(false);
    if (closeOnly) playCloseSound();
}

void DoorOpen::playCloseSound() {
    SoundManager* sounds = SoundManager::Instance;
    playNamedOr(altCloseSound, sounds ? sounds->sounds.doorClose.get() : nullptr, object().position());
}

void DoorOpen::playOpenSound() {
    SoundManager* sounds = SoundManager::Instance;
    playNamedOr(altOpenSound, sounds ? sounds->sounds.doorOpen.get() : nullptr, object().position());
}

void DoorOpen::swingTo(bool open) {
    if (!leafToSwing || doorAnim) return;
    stopRoutines("swing");
    // Starting from the current angle lets a reversal carry on without a jump: shutting at 40
    // degrees runs from 40 to 0, still over the full 0.25 s.
    startRoutine(swing(swungDegrees_, open ? kOpenDegrees : 0.0f), "swing");
}

Routine DoorOpen::swing(float fromDegrees, float toDegrees) {
    for (float t = 0; t < kSwingSeconds; t += Time::delta()) {
        swungDegrees_ = fromDegrees + (toDegrees - fromDegrees) * std::min(1.0f, t / kSwingSeconds);
        if (leafToSwing) leafToSwing->setLocalRotation(math::euler(0, swungDegrees_, 0));
        co_await nextFrame();
    }
    // The loop ends once t reaches 0.25, so its last drawn angle falls short of the target; this
    // lands on it exactly.
    swungDegrees_ = toDegrees;
    if (leafToSwing) leafToSwing->setLocalRotation(math::euler(0, swungDegrees_, 0));
}

REGISTER_BEHAVIOUR(DoorOpen)

} // namespace fm
