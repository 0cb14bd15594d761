/*
 * Opens a hut's door for one character at a time through a trigger box in front of it. fitTo
 * builds the trigger and hands it the door part. Entering and leaving claim and release
 * inCollider, and both go through setOpen, which plays the sound and either sets the animator's
 * flag or starts the swing routine.
 */
#include "town/doors/OpenThunderboxDoor.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "residents/NPCAI.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(OpenThunderboxDoor)

namespace {
constexpr const char* kDoorPart = "privyDoor";
}

bool OpenThunderboxDoor::wantsParts(const Model& model) { return model.partIndex(kDoorPart) >= 0; }

void OpenThunderboxDoor::fitTo(Object& shown) {
    // A "Doorway" child means the view was fitted before, so a second call adds nothing.
    if (shown.find("Doorway")) return;
    // The doorway: a step's depth in front of the hut's face (its model faces -z unturned).
    Object* doorway = Scene::current().create("Doorway", &shown);
    doorway->setLocalPosition(vec3(0, 1.0f, -1.5f));
    auto* trigger = doorway->add<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = vec3(1.6f, 2.0f, 1.2f);
    auto* door = doorway->add<OpenThunderboxDoor>();
    door->doorToSwing = shown.findDeep(kDoorPart);
}

void OpenThunderboxDoor::onEnable() {
    // A view taken again from the pool starts with nobody at its door and the door shut.
    inCollider = Ref<Object>();
    open_ = false;
    // The routine is stopped before the angle is reset, or a swing left from before could turn the
    // door again.
    stopRoutines("swing");
    swung_ = 0;
    if (doorToSwing) doorToSwing->setLocalRotation(quat(1, 0, 0, 0));
    if (anim) anim->setBool("Open", false);
}

Object* OpenThunderboxDoor::characterOf(const Collider& other) {
    Object& hit = other.object();
    if (auto* player = hit.getInParents<CharMovement>()) return &player->object();
    if (auto* resident = hit.getInParents<NPCAI>()) return &resident->object();
    return nullptr;
}

void OpenThunderboxDoor::onTriggerEnter(Collider& other) {
    Object* who = characterOf(other);
    // A second arrival is not queued: when the first one leaves, the door shuts even if the other
    // still stands there.
    if (!who || inCollider) return;
    inCollider = who;
    setOpen(true);
}

void OpenThunderboxDoor::onTriggerExit(Collider& other) {
    Object* who = characterOf(other);
    if (!who || inCollider.get() != who) return;
    inCollider = Ref<Object>();
    setOpen(false);
}

void OpenThunderboxDoor::setOpen(bool open) {
    open_ = open;
    if (anim) anim->setBool("Open", open);
    if (SoundManager* sounds = SoundManager::Instance) {
        const auto& sound = open ? sounds->sounds.doorOpen : sounds->sounds.doorClose;
        if (sound) sounds->playASoundAtPoint(sound.get(), object().position());
    }
    // Either the animator moves the door or the routine does, not both.
    if (!doorToSwing || anim) return;
    stopRoutines("swing");
    startRoutine(swing(open ? kOpenDegrees : 0.0f), "swing");
}

// The door turns at one pace, so one that is called back mid-swing returns from where it is.
Routine OpenThunderboxDoor::swing(float toDegrees) {
    // 105 degrees in 0.3 seconds is 350 a second, so a door called back at -35 degrees shuts in
    // 0.1.
    const float pace = std::abs(kOpenDegrees) / kSwingSeconds;
    while (swung_ != toDegrees) {
        const float turn = pace * Time::delta();
        // Clamping lands exactly on the target, which the loop's test for inequality needs to end.
        swung_ = toDegrees > swung_ ? std::min(toDegrees, swung_ + turn) : std::max(toDegrees, swung_ - turn);
        if (doorToSwing) doorToSwing->setLocalRotation(math::euler(0, swung_, 0));
        co_await nextFrame();
    }
}

} // namespace fm
