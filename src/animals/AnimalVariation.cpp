#include "animals/AnimalVariation.h"

#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

void AnimalVariation::setVariation(int v) {
    // A look the kind does not have is never shown: the value is kept within its looks.
    variation = looks() > 0 ? std::clamp(v, 0, looks() - 1) : 0;
    showLook(variation.get());
}

int AnimalVariation::randomVariation() const {
    const int limit = randomVariationLimit == -1 ? looks() : std::min(randomVariationLimit, looks());
    return limit > 0 ? Random::range(0, limit) : 0;
}

void AnimalVariation::onChangeVariation(const std::int32_t&, const std::int32_t& now) { showLook(now); }

void AnimalVariation::onStartClient() { showLook(variation.get()); }

void AnimalVariation::showLook(int v) {
    if (looks() == 0) return;
    const vec3 tint = variationTints[static_cast<std::size_t>(std::clamp(v, 0, looks() - 1))];
    Object* shown = look ? look.get() : &object();
    if (auto* renderer = shown->get<MeshRenderer>()) renderer->material(0).setMainColour(glm::vec4(tint, 1));
}

REGISTER_BEHAVIOUR(AnimalVariation)

} // namespace fm
