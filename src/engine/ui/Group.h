#pragma once
// UiGroup: fades and switches a whole branch of the interface at once. Alpha multiplies down the
// tree; a group that is not interactable, or that does not block rays, hides its branch from the
// pointer.
#include "engine/scene/Behaviour.h"

namespace fm {

class UiGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    FIELDS(alpha, interactable, blocksRaycasts)

    /// The product of every enabled group's alpha from `o` up to the root.
    static float alphaOf(const Object& o);
    /// False when an enabled group above `o` is not interactable.
    static bool interactableAt(const Object& o);
    static bool raycastableAt(const Object& o);
};

} // namespace fm
