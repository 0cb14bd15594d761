/*
 * Projects a world point through the last recorded view and moves the label's rectangle to that
 * spot on the screen. The view is shared by every label, and until setCamera has been called once,
 * project fails and labels stay hidden.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"

namespace fm {
namespace {
FrameView lastView;
bool viewKnown = false; // nothing has drawn yet: labels wait rather than guess
} // namespace

const FrameView& WorldLabel::camera() { return lastView; }
void WorldLabel::setCamera(const FrameView& view) {
    lastView = view;
    viewKnown = true;
}

bool WorldLabel::project(glm::vec3 world, glm::vec2& screen) {
    if (!viewKnown) return false;
    glm::vec4 clip = lastView.viewProjection * glm::vec4(world, 1);
    // At or behind the camera plane, w is zero or negative, and dividing by it would blow up or
    // mirror the point.
    if (clip.w <= 0.0001f) return false;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..size: an x of 0.5 on a screen 1920 wide gives 1440.
    screen = (ndc * 0.5f + 0.5f) * Canvas::screenSize();
    return true;
}

void WorldLabel::onLateFrame() {
    auto* rect = get<UiRect>();
    glm::vec2 screen{0};
    showing_ = rect && target && project(target->position() + worldOffset, screen);
    auto* group = get<UiGroup>();
    if (!group) group = object().add<UiGroup>();
    group->alpha = showing_ ? 1.0f : 0.0f;
    group->blocksRaycasts = showing_;
    if (!showing_) return;
    Canvas* canvas = rect->canvas();
    float scale = canvas ? canvas->scaleFactor() : 1;
    rect->setWorldPosition(screen + screenOffset * scale);
}

REGISTER_BEHAVIOUR(WorldLabel)

} // namespace fm
