#pragma once
// HeartContainer: one heart (or star) of a row that shows a value of 0..100, each heart covering 20
// from `showing20From` and filling in quarters. Relationships, farm animals, the encyclopaedia and
// the town rating hand every heart of their row the same value.
#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiImage.h"

namespace fm {

class HeartContainer : public Behaviour {
public:
    Ref<UiImage> heartCentre;
    Ref<Animator> heartAnim;
    int showing20From = 0;
    FIELDS(heartCentre, heartAnim, showing20From)

    int showingHealth = -200;

    void updateHealth(int newHealth);
    /// The fill for a value: 0, 0.25, 0.5, 0.75 or 1.
    static float fillFor(int value, int from);
};

} // namespace fm
