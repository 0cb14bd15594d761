/*
 * Fills each slot of the listed renderers with one shared material, beginning with the default on
 * enabling.
 */
#include "town/doors/MatchInteriorWalls.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"

namespace fm {

void MatchInteriorWalls::ChangeMaterialInside(const std::shared_ptr<Material>& material) {
    if (!material) return;
    // A renderer without slots still gets one to hold the material.
    for (const Ref<MeshRenderer>& renderer : myRens)
        if (renderer)
            renderer->sharedMaterials.assign(std::max<std::size_t>(1, renderer->sharedMaterials.size()), material);
}

void MatchInteriorWalls::onEnable() { ChangeMaterialInside(defaultMat); }

REGISTER_BEHAVIOUR(MatchInteriorWalls)

} // namespace fm
