#pragma once
// RandomEyeDif: gives an animator a random phase ("Offset") and speed ("Speed") when created, so that
// several characters playing the same clip do not move in step.
#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class Animator;

class RandomEyeDif : public Behaviour {
public:
    Ref<Animator> anim;
    FIELDS(anim)

    void onStart() override;
};

} // namespace fm
