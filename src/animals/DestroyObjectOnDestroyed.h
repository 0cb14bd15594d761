#pragma once
// DestroyObjectOnDestroyed: ties another object's life to this one's, so that what belongs to a thing
// (a marker, a collider set apart, a part kept elsewhere in the scene) never outlives it.
#include "engine/scene/Behaviour.h"

namespace fm {

class DestroyObjectOnDestroyed : public Behaviour {
public:
    /// The object that goes with this one.
    Ref<Object> toDestroy;
    FIELDS(toDestroy)

    void onDestroy() override;
};

} // namespace fm
