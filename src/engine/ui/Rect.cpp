/*
 * Computes rectangles from anchors, pivot and sizeDelta, and writes the resulting pivot positions
 * into object transforms. Reads such as localBox() climb the parents and calculate afresh, so they
 * follow field changes at once. Transforms change only through sync() and syncWithin(), which
 * carry each parent's box down the tree; the setters therefore end in sync(). World-space queries
 * use the transform, so they need it to be up to date.
 */
#include "engine/ui/Rect.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace fm {

// A negative radius takes half the shorter side; a larger request is cut to that same limit, so a
// 100 by 40 box never gets more than 20.
float UiBox::fitRadius(float radius) const {
    glm::vec2 s = glm::abs(size());
    float most = std::min(s.x, s.y) / 2;
    return radius < 0 ? most : std::min(radius, most);
}

bool UiBox::containsRounded(glm::vec2 p, float radius) const {
    if (!contains(p)) return false;
    float r = fitRadius(radius);
    if (r <= 0) return true;
    // Measures how far the point lies beyond the box shrunk by r. In a 100 by 60 box with r = 10,
    // a point (48, 28) from the centre gives (8, 8), whose length of 11.3 puts it outside the
    // corner. Along a straight edge one component is clamped to 0, so only the corners are cut.
    glm::vec2 q = glm::abs(p - center()) - (size() * 0.5f - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0))) <= r;
}

UiRect* UiRect::parentRect() const {
    Object* p = object().parent();
    return p ? p->get<UiRect>() : nullptr;
}

// Keeps climbing after a match, so with nested canvases the outermost one is returned.
Canvas* UiRect::canvas() const {
    Canvas* found = nullptr;
    for (Object* o = objectPtr(); o; o = o->parent())
        if (auto* c = o->get<Canvas>()) found = c;
    return found;
}

UiBox UiRect::boxWithin(const UiBox* parentBox) const {
    // With a parent 400 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 380. Without a
    // parent the anchors add nothing and sizeDelta is the whole size.
    glm::vec2 span = parentBox ? (anchorMax - anchorMin) * parentBox->size() : glm::vec2(0);
    glm::vec2 size = span + sizeDelta;
    return {-size * pivot, size * (glm::vec2(1) - pivot)};
}

UiBox UiRect::localBox() const {
    if (UiRect* p = parentRect()) {
        UiBox parent = p->localBox();
        return boxWithin(&parent);
    }
    return boxWithin(nullptr);
}

void UiRect::setSize(glm::vec2 size) {
    // The anchors' span stays fixed, so changing sizeDelta by the difference gives exactly the
    // requested size.
    sizeDelta += size - this->size();
    sync();
}

void UiRect::setAnchors(glm::vec2 min, glm::vec2 max) {
    glm::vec2 keep = size();
    anchorMin = min;
    anchorMax = max;
    // With sizeDelta at zero, size() returns the bare span of the new anchors, and the next line
    // makes up the difference to the old size. The size is kept; anchoredPosition is untouched, so
    // the element can move.
    sizeDelta = {0, 0};
    sizeDelta = keep - size();
    sync();
}

UiRect* UiRect::addTo(Object* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                      glm::vec2 size) {
    UiRect* r = object->add<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

void UiRect::stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = glm::vec2(-2 * margin);
    anchoredPosition = {0, 0};
    sync();
}

void UiRect::setAnchoredPosition(glm::vec2 p) {
    anchoredPosition = p;
    sync();
}

glm::vec2 UiRect::positionWithin(const UiBox* parentBox) const {
    if (!parentBox) return anchoredPosition;
    glm::vec2 refMin = parentBox->min + anchorMin * parentBox->size();
    glm::vec2 refMax = parentBox->min + anchorMax * parentBox->size();
    // The pivot picks a point between the two anchors. For a parent running from -100 to 100, both
    // anchors at 1 and an offset of -10 give 90.
    return refMin + (refMax - refMin) * pivot + anchoredPosition;
}

glm::vec2 UiRect::localPosition() const {
    if (UiRect* p = parentRect()) {
        UiBox parent = p->localBox();
        return positionWithin(&parent);
    }
    return anchoredPosition;
}

void UiRect::setLocalPosition(glm::vec2 p) {
    // The position moves one for one with anchoredPosition, so adding the remaining distance
    // reaches p whatever the anchors are.
    anchoredPosition += p - localPosition();
    sync();
}

glm::vec2 UiRect::worldPosition() const { return glm::vec2(object().position()); }

void UiRect::setWorldPosition(glm::vec2 world) {
    Object* parent = object().parent();
    glm::vec2 local = parent ? glm::vec2(parent->inverseTransformPoint({world, object().position().z})) : world;
    setLocalPosition(local);
}

std::array<glm::vec3, 4> UiRect::worldCorners() const {
    UiBox b = localBox();
    const glm::mat4& m = object().localToWorld();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(b.min.x, b.min.y), at(b.min.x, b.max.y), at(b.max.x, b.max.y), at(b.max.x, b.min.y)};
}

glm::vec2 UiRect::worldToLocal(glm::vec2 world) const {
    return glm::vec2(object().inverseTransformPoint({world, object().position().z}));
}

bool UiRect::containsWorld(glm::vec2 world) const { return localBox().contains(worldToLocal(world)); }

void UiRect::syncWithin(const UiBox* parentBox) {
    glm::vec2 p = positionWithin(parentBox);
    glm::vec3 current = object().localPosition();
    // Unchanged positions are not written again, and the object's own z is kept.
    if (glm::vec2(current) != p) object().setLocalPosition({p, current.z});
    UiBox mine = boxWithin(parentBox);
    for (UiRect* r : childRects()) r->syncWithin(&mine);
}

const std::vector<UiRect*>& UiRect::childRects() {
    // The cached pointers are not owned; they may be used only while the children's version
    // matches the one they were collected under.
    if (childRectsVersion_ != object().childrenVersion()) {
        childRectsVersion_ = object().childrenVersion();
        childRects_.clear();
        for (Object* child : object().children())
            if (auto* r = child->get<UiRect>()) childRects_.push_back(r);
    }
    return childRects_;
}

void UiRect::sync() {
    UiRect* parent = parentRect();
    // A top rectangle that carries a Canvas leaves its placing to the canvas's refresh().
    if (!parent && get<Canvas>()) {
        get<Canvas>()->refresh();
        return;
    }
    if (!parent) {
        syncWithin(nullptr);
        return;
    }
    UiBox parentBox = parent->localBox();
    syncWithin(&parentBox);
}

REGISTER_BEHAVIOUR(UiRect)

} // namespace fm
