/*
 * Scales a model evenly by its longest side, then shifts it by its scaled bounds.
 */
#include "items/display/FitModel.h"

#include "engine/math/Vec.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"

#include <algorithm>

namespace fm {

void fitModel(Object& placed, const Model& model, float size) {
    const Bounds b = model.bounds();
    const vec3 extent = b.size();
    // A longest side of 2 and a size of 1 give 0.5; the 0.01 floor avoids dividing by zero for
    // empty bounds.
    const float scale = size / std::max({extent.x, extent.y, extent.z, 0.01f});
    placed.setLocalScale(vec3(scale));
    placed.setLocalPosition(-vec3(b.centre().x, b.min.y, b.centre().z) * scale);
}

} // namespace fm
