/*
 * Collects a model's numbered particle points as objects under the view and copies them into the
 * view's two particle lists.
 */
#include "world/objects/ParticlePositions.h"

#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "world/objects/TileObjectView.h"

#include <string>

namespace fm {

REGISTER_BEHAVIOUR(ParticlePositions)

void ParticlePositions::fitTo(Object& shown, TileObjectView& view, const Model& model) {
    std::vector<Ref<Object>> points;
    for (int i = 0;; ++i) {
        const std::string name = "particle" + std::to_string(i);
        const int index = model.partIndex(name);
        // The first missing number ends the search, so names must run on from 0 without a gap.
        if (index < 0) break;
        Object* point = shown.findDeep(name);
        if (!point) {
            // With no spawned object of that name, an empty child at the part's pivot stands in.
            point = Scene::current().create(name, &shown);
            point->setLocalPosition(model.parts[static_cast<std::size_t>(index)].pivot);
        }
        points.emplace_back(point);
    }
    if (points.empty()) return;
    auto* part = shown.add<ParticlePositions>();
    part->myObject = &view;
    part->dropPositions = std::move(points);
    // Called by hand because the fields were only just set; onEnable does nothing while myObject
    // is empty.
    part->onEnable();
}

void ParticlePositions::onEnable() {
    if (!myObject) return;
    myObject->particlePositions = dropPositions;
    myObject->damageParticlePositions = dropPositions;
}

} // namespace fm
