#pragma once
// How engine parts other than the renderer draw into the frame: particles and world labels in the
// transparent stage, the interface in the overlay stage. The renderer calls each stage's drawers in order,
// with the camera's matrices, after it has drawn its own meshes for that stage.
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <functional>

namespace fm {

struct FrameView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 cameraPosition{0};
    glm::vec3 cameraForward{0, 0, 1};
    glm::ivec2 viewport{1280, 720};
    /// Bit per layer the camera draws.
    unsigned cullingMask = 0xffffffffu;
    /// True for off-screen renders (photos, previews) as opposed to the main view.
    bool offscreen = false;
};

enum class RenderStage { Opaque, Transparent, Overlay };

class RenderHooks {
public:
    using Drawer = std::function<void(const FrameView&)>;
    /// Adds a drawer to a stage; lower `order` draws first. The number returned removes it.
    static Subscription add(RenderStage stage, int order, Drawer drawer);
    static void remove(Subscription id);
    /// Called by the renderer.
    static void run(RenderStage stage, const FrameView& view);
};

} // namespace fm
