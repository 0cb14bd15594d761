#pragma once
// UiRayTester: finds what the pointer is over on one canvas. The event system asks each canvas's
// testers from the last drawn to the first, so the topmost canvas answers first; a tester lists its
// hits topmost first (reverse drawing order). Inactive, masked-away, non-blocking (group) and
// click-through graphics are not hit. Subclass it to test other things (world objects) the same way.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Listed.h"

#include <vector>

namespace fm {

class Graphic;

struct UiHit {
    Object* object = nullptr;
    Graphic* graphic = nullptr;
    /// Drawing position of the hit among everything drawn this frame; higher is on top.
    int depth = 0;
};

class UiRayTester : public Behaviour, public Listed<UiRayTester> {
public:
    /// Appends the hits at this world (screen) point, topmost first.
    virtual void test(glm::vec2 point, std::vector<UiHit>& hits) const;
};

} // namespace fm
