/*
 * Gives a creature one of its kind's looks: a tint, and where the kind has them a mesh and a size.
 * The number is set through setVariation, and the change hook, the client's start and each
 * enabling all lead to showLook, which applies every part of the look. Tints are the base list
 * that must cover every look, while icons, meshes and sizes may be fewer and have fallbacks.
 * Disabling undoes the size only.
 */
#include "animals/AnimalVariation.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

void AnimalVariation::setVariation(int v) {
    // A look the kind does not have is never shown: the value is kept within its looks.
    variation = looks() > 0 ? std::clamp(v, 0, looks() - 1) : 0;
    showLook(variation.get());
}

int AnimalVariation::randomVariation() const {
    // A limit of -1 means all looks. A limit of 3 among 5 looks draws 0 to 2, so the later ones
    // appear only when set on purpose.
    const int limit = randomVariationLimit == -1 ? looks() : std::min(randomVariationLimit, looks());
    return limit > 0 ? Random::range(0, limit) : 0;
}

int AnimalVariation::getVaritationNo() const { return looks() > 0 ? std::clamp(variation.get(), 0, looks() - 1) : 0; }

void AnimalVariation::onChangeVariation(const std::int32_t&, const std::int32_t& now) { showLook(now); }

void AnimalVariation::onStartClient() { showLook(variation.get()); }

std::string AnimalVariation::getSpriteForVariation() const { return iconFor(getVaritationNo()); }

std::string AnimalVariation::iconFor(int v) const {
    return v >= 0 && v < static_cast<int>(variationIcons.size()) ? variationIcons[static_cast<std::size_t>(v)]
                                                                 : std::string();
}

std::string AnimalVariation::meshFor(int v) const {
    return v >= 0 && v < static_cast<int>(variationMesh.size()) ? variationMesh[static_cast<std::size_t>(v)]
                                                                : std::string();
}

vec3 AnimalVariation::currentSize() const {
    if (sizeVariation.empty()) return vec3(1);
    const int last = static_cast<int>(sizeVariation.size()) - 1;
    // A short list repeats its last size: with two sizes, look 4 takes the second.
    return sizeVariation[static_cast<std::size_t>(std::clamp(variation.get(), 0, last))];
}

// May be null, and then no scaling is done, though tint and mesh still go to the creature's own
// object.
Object* AnimalVariation::sizedPart() const {
    if (armatureToScale) return armatureToScale.get();
    return look ? look.get() : nullptr;
}

// Needed at each enabling, since onDisable has set the scale back to 1.
void AnimalVariation::onEnable() { showLook(variation.get()); }

void AnimalVariation::onDisable() {
    // A creature goes back to the pool at its kind's own size, ready for any look in its next life.
    if (Object* body = sizedPart(); body && !sizeVariation.empty()) body->setLocalScale(vec3(1));
}

void AnimalVariation::showLook(int v) {
    // Also guards the clamps below, whose upper bound would otherwise be -1.
    if (looks() == 0) return;
    const vec3 tint = variationTints[static_cast<std::size_t>(std::clamp(v, 0, looks() - 1))];
    Object* shown = look ? look.get() : &object();
    if (auto* renderer = shown->get<MeshRenderer>()) renderer->material(0).setMainColour(glm::vec4(tint, 1));
    if (!variationMesh.empty()) showMesh(v);
    if (Object* body = sizedPart(); body && !sizeVariation.empty()) {
        const int last = static_cast<int>(sizeVariation.size()) - 1;
        body->setLocalScale(sizeVariation[static_cast<std::size_t>(std::clamp(v, 0, last))]);
    }
}

void AnimalVariation::showMesh(int v) {
    Object* shown = look ? look.get() : &object();
    auto* renderer = shown->get<MeshRenderer>();
    if (!renderer) return;
    // Kept once, before the first swap; taken later, it could be another look's mesh.
    if (!ownMesh_) ownMesh_ = renderer->mesh;
    const std::string address = meshFor(std::clamp(v, 0, looks() - 1));
    std::shared_ptr<Mesh> worn = ownMesh_;
    if (!address.empty()) {
        const auto model = Model::load(address);
        // A shape whose parts are not the skeleton's would tear the body apart: the kind's own is kept.
        const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
        // Only a skinned renderer needs matching counts; a plain one takes any model with a mesh.
        if (model && model->mesh && (!skin || skin->bones.size() == model->parts.size()))
            worn = model->mesh;
        else
            log::error("{}: the look's model does not fit the creature's bones", address);
    }
    // Also reached when loading fails, so the creature returns to its own mesh instead of keeping
    // the previous look's.
    renderer->mesh = worn;
}

REGISTER_BEHAVIOUR(AnimalVariation)

} // namespace fm
