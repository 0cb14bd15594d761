#include "engine/ui/Canvas.h"
#include "engine/ui/RayTester.h"

#include "engine/platform/Window.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
glm::vec2 screenOverride{0};
}

float Canvas::scaleFactor() const {
    glm::vec2 screen = screenSize();
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logW = std::log2(screen.x / referenceSize.x), logH = std::log2(screen.y / referenceSize.y);
    float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

glm::vec2 Canvas::screenSize() {
    if (screenOverride.x > 0) return screenOverride;
    return glm::vec2(Window::size());
}

void Canvas::overrideScreenSize(glm::vec2 size) { screenOverride = size; }

const std::vector<UiRayTester*>& Canvas::rayTesters() {
    if (rayTestersVersion_ != Object::structureVersion()) {
        rayTesters_.clear();
        object().getAllInChildren(rayTesters_, true);
        rayTestersVersion_ = Object::structureVersion();
    }
    return rayTesters_;
}

std::vector<Canvas*> Canvas::ordered() {
    std::vector<Canvas*> all;
    for (Canvas* c : instances())
        if (c->alive() && c->isActiveAndEnabled()) all.push_back(c);
    std::erase_if(all, [](Canvas* c) {
        auto* r = c->get<UiRect>();
        return !r || r->parentRect(); // nested canvases draw with their parent
    });
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return all;
}

void Canvas::onCreate() {
    if (!get<UiRect>()) object().add<UiRect>();
}

void Canvas::refresh() {
    UiRect* rect = get<UiRect>();
    if (!rect || rect->parentRect()) return;
    float scale = scaleFactor();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = screenSize() / scale;
    // Set only what changed: each set marks every element below as moved.
    if (object().localPosition() != glm::vec3(0)) object().setLocalPosition({0, 0, 0});
    if (object().localRotation() != glm::quat(1, 0, 0, 0)) object().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (object().localScale() != glm::vec3(scale, scale, 1)) object().setLocalScale({scale, scale, 1});
    UiBox box = rect->localBox();
    for (UiRect* r : rect->childRects())
        if (r->object().activeSelf()) r->placeShownWithin(&box);
}

REGISTER_BEHAVIOUR(Canvas)

} // namespace fm
