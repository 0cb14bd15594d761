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

namespace {
/// Where a tester stands in its canvas's tree, as a key whose order is that of a depth-first walk: one
/// past the sibling index of each object on the way down, then 0 and the tester's place among its
/// object's behaviours, so that an object's own testers come before those of its children.
std::vector<int> treePlace(const UiRayTester& tester, const Object& top) {
    const auto& own = tester.object().behaviours();
    const auto at = std::find_if(own.begin(), own.end(), [&](const auto& b) { return b.get() == &tester; });
    std::vector<int> place{static_cast<int>(at - own.begin()), 0};
    for (const Object* o = &tester.object(); o != &top; o = o->parent()) place.push_back(o->siblingIndex() + 1);
    std::reverse(place.begin(), place.end());
    return place;
}
} // namespace

const std::vector<UiRayTester*>& Canvas::rayTesters() {
    if (rayTestersVersion_ != Object::structureVersion()) {
        // Objects come and go somewhere in the scene nearly every frame, so the list is made from the
        // few testers there are rather than by a walk over every element of the interface.
        const Object& top = object();
        std::vector<std::pair<std::vector<int>, UiRayTester*>> found;
        for (UiRayTester* t : UiRayTester::instances())
            if (t->alive() && t->objectPtr() && (&t->object() == &top || t->object().isDescendantOf(&top)))
                found.emplace_back(treePlace(*t, top), t);
        std::sort(found.begin(), found.end());
        rayTesters_.clear();
        for (auto& [place, tester] : found) rayTesters_.push_back(tester);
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
