#pragma once
// OpenThunderboxDoor: the door of a little one-person hut, such as the garden privy. It swings open for
// the first player or resident who steps up to it and shuts again when that one steps away; anyone else
// arriving meanwhile waits outside a door that stays as it is.
#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class Collider;
class Model;

class OpenThunderboxDoor : public Behaviour {
public:
    /// Takes the bool "Open", when the door is animated.
    Ref<Animator> anim;
    /// The door itself (the model's "privyDoor" part), swung about its hinge when nothing animates it.
    Ref<Object> doorToSwing;
    /// The root of the one character at the door, or none.
    Ref<Object> inCollider;
    FIELDS(anim)

    static constexpr float kOpenDegrees = -105.0f, kSwingSeconds = 0.3f;

    /// A model with a door part of this kind, so the view must be spawned with its parts.
    static bool wantsParts(const Model& model);
    /// Gives a view spawned with its parts its door and the doorway in front of it that opens it.
    static void fitTo(Object& shown);

    bool isOpen() const { return open_; }

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    /// The player or resident a collider belongs to (its root), or none.
    static Object* characterOf(const Collider& other);
    void setOpen(bool open);
    Routine swing(float toDegrees);
    bool open_ = false;
    float swung_ = 0;
};

} // namespace fm
