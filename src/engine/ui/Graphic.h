#pragma once
// Graphic: the base of everything the interface draws (images, text). It has a tint and says
// whether the pointer can hit it; a graphic that is not a ray target lets clicks through to what lies
// beneath. Graphics need a UiRect on their object.
#include "engine/scene/Behaviour.h"
#include "engine/ui/DrawList.h"

namespace fm {

class UiRect;
struct UiBox;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1};
    bool raycastTarget = true;

    UiRect& rect() const;
    /// Adds this graphic's quads; `alpha` is the enclosing groups' fade.
    virtual void draw(DrawList& list, float alpha) = 0;
    /// True when the world point falls on this graphic (its rectangle unless it says otherwise).
    virtual bool hit(glm::vec2 world) const;

protected:
    /// A quad covering `box` (in this rectangle's own space), placed through the object's transform.
    UiQuad quadFor(const UiBox& box) const;
};

} // namespace fm
