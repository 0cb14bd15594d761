#pragma once
// UiRect: the rectangle of an interface element, placed inside its parent's rectangle. Anchors are
// fractions of the parent's rectangle (equal anchors pin a point, unequal ones stretch); the pivot is
// the fraction of this rectangle that sits at the anchored position and that it turns and scales
// about; sizeDelta is the size beyond the anchors' span. Units are canvas units, y up. The element's
// object transform is kept at the pivot, so world positions on a screen canvas are window pixels.
#include "engine/scene/Behaviour.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fm {

class Canvas;

struct UiBox {
    glm::vec2 min{0}, max{0};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    /// A corner radius limited to what the box can hold; -1 asks for the largest (capsule, circle).
    float fitRadius(float radius) const;
    /// Inside the box with its corners rounded by `radius`.
    bool containsRounded(glm::vec2 p, float radius) const;
};

class UiRect : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100, 100};
    FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

    /// Gives `object` a rectangle placed at once, as code that builds an interface piece by piece does.
    static UiRect* addTo(Object* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                         glm::vec2 size);

    /// The parent's rectangle, or none at the top of the interface.
    UiRect* parentRect() const;
    Canvas* canvas() const;

    /// This rectangle in its own space: the pivot at the origin.
    UiBox localBox() const;
    glm::vec2 size() const { return localBox().size(); }
    void setSize(glm::vec2 size);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    /// Fills the parent, inset by `margin` on every side.
    void stretch(float margin = 0);
    void setAnchoredPosition(glm::vec2 p);
    /// The pivot's place in the parent's space (relative to the parent's pivot).
    glm::vec2 localPosition() const;
    void setLocalPosition(glm::vec2 p);
    glm::vec2 worldPosition() const;
    void setWorldPosition(glm::vec2 p);
    /// Corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> worldCorners() const;
    /// A world (screen) point in this rectangle's own space, and whether it lies inside.
    glm::vec2 worldToLocal(glm::vec2 world) const;
    bool containsWorld(glm::vec2 world) const;

    /// Writes the pivot's position into the object's transform, for this element and all below it.
    void sync();

    /// sync() for an element whose parent's rectangle is already known (none at the top): the whole
    /// interface is placed this way each frame, so no element looks its parents up again.
    void syncWithin(const UiBox* parentBox);

    /// The rectangles of this element's children, in order. Kept until a child comes, goes or moves,
    /// or a child's behaviours change, so placing the interface searches no child's behaviours.
    const std::vector<UiRect*>& childRects();

private:
    std::vector<UiRect*> childRects_;
    std::uint64_t childRectsVersion_ = 0;

    UiBox boxWithin(const UiBox* parentBox) const;
    glm::vec2 positionWithin(const UiBox* parentBox) const;
};

} // namespace fm
