#pragma once
// WorldLabel: keeps an interface element over a point in the world (a name over a head, a prompt
// over a door). Each frame it projects its target through the last camera that drew and moves its
// rectangle there; behind the camera, or with no target, it hides its branch (group alpha 0).
#include "engine/render/RenderHooks.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class WorldLabel : public Behaviour {
public:
    Ref<Object> target;
    /// Offset from the target in world units, then on screen in canvas units.
    glm::vec3 worldOffset{0, 2, 0};
    glm::vec2 screenOffset{0};
    FIELDS(target, worldOffset, screenOffset)

    /// True while the label is on screen.
    bool showing() const { return showing_; }
    /// Where a world point lands in window pixels (y up); none behind the camera.
    static bool project(glm::vec3 world, glm::vec2& screen);
    /// The main view's matrices, recorded by the interface as it draws.
    static const FrameView& camera();
    static void setCamera(const FrameView& view);

    void onLateFrame() override;

private:
    bool showing_ = false;
};

} // namespace fm
