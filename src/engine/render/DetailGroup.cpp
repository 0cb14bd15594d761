/*
 * Hides or shows a group of renderers together, by how tall they stand in a camera's picture.
 * Enabled groups sit in a shared list; apply measures the joint box with screenHeight and writes
 * the outcome to each renderer's detailHidden, where it stays until the next camera's apply or
 * until the group is disabled.
 */
#include "engine/render/DetailGroup.h"

#include "engine/render/Camera.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Registry.h"

namespace fm {
const std::vector<DetailGroup*>& DetailGroup::all() { return EnabledList<DetailGroup>::all(); }
DetailGroup::~DetailGroup() { EnabledList<DetailGroup>::remove(this); }
void DetailGroup::onEnable() { EnabledList<DetailGroup>::add(this); }
void DetailGroup::onDisable() {
    // Once off the list the group is no longer applied, so flags left set would keep its renderers
    // hidden.
    EnabledList<DetailGroup>::remove(this);
    for (auto& r : renderers)
        if (r) r->detailHidden = false;
}

void DetailGroup::collectChildren() {
    std::vector<MeshRenderer*> found;
    object().getAllInChildren(found, true);
    renderers.assign(found.begin(), found.end());
}

float DetailGroup::screenHeight(const Camera& camera) const {
    Bounds box;
    for (auto& r : renderers)
        if (r) box.add(r->worldBounds());
    if (box.empty()) return 0;
    // The sphere round the box, seen at its distance, against the view's height there.
    float radius = glm::length(box.size()) * 0.5f;
    float distance = glm::dot(box.centre() - camera.object().position(), camera.object().forward());
    // Also true for a group behind the camera, which counts as filling the view.
    if (distance <= radius) return 1;
    float viewHeight = 2 * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // Radius 1 at distance 100 with a 60 degree view gives 2 / 115.5, about 0.017, and stays at
    // the default cullBelow; at distance 200 it is about 0.009 and is hidden.
    return 2 * radius / viewHeight;
}

void DetailGroup::apply(const Camera& camera) {
    bool hide = screenHeight(camera) < cullBelow;
    for (auto& r : renderers)
        if (r) r->detailHidden = hide;
}

REGISTER_BEHAVIOUR(DetailGroup)

} // namespace fm
