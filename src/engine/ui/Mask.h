#pragma once
// Mask: clips everything below it in the tree to its own shape, a rectangle or a rounded one (a
// circle when the radius is -1 on a square). It follows its object's rotation and scale, and the
// pointer cannot hit clipped-away parts of its children. The mask's own image may be hidden.
#include "engine/scene/Behaviour.h"

namespace fm {

struct UiQuad;

class Mask : public Behaviour {
public:
    float cornerRadius = 0;
    bool showGraphic = true;
    FIELDS(cornerRadius, showGraphic)

    bool contains(glm::vec2 world) const;
    /// The shape written into the stencil.
    UiQuad shape() const;
};

} // namespace fm
