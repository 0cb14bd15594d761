#pragma once
// IconShineMask: a glint that sweeps across an icon again and again, corner to corner, with a rest
// between sweeps, to draw the eye to something new (the journal's button while a milestone waits,
// the title's first button). The shine lies under a mask the size of the icon.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

namespace fm {

class IconShineMask : public Behaviour {
public:
    Ref<UiRect> milestoneShine;
    float boxSize = 100;
    /// Seconds a sweep takes, and the rest after it.
    float speed = 1.5f;
    float waitTime = 2;
    FIELDS(milestoneShine, boxSize, speed, waitTime)

    /// The shine's place a sweep's fraction t (0..1) along.
    glm::vec2 shineAt(float t) const { return {boxSize * t, -boxSize * t}; }

    void onEnable() override;

private:
    Routine shine();
};

} // namespace fm
