#pragma once
// AnimalVariation: which of its kind's looks a creature wears (a tint over its coat, a body size, an
// adjective for its name, an icon and, for some kinds, a shape of its own), shared with every peer so
// host and guests show the same one. A bigger one sounds deeper and a smaller one higher.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Mesh;
class MeshRenderer;

class AnimalVariation : public NetworkBehaviour {
public:
    /// One look per variation: a tint over the coat's colours, and the adjective shown before the name.
    std::vector<vec3> variationTints;
    std::vector<std::string> variationAdjective;
    /// Variations a population may draw: 0 up to this, or every look when -1.
    int randomVariationLimit = -1;
    /// Optional, one per look: a model of the kind's own parts in another shape, worn in place of the
    /// kind's model ("" keeps the kind's own). Its parts are the same bones, so every clip fits it.
    std::vector<std::string> variationMesh;
    /// The object whose model shows the look.
    Ref<Object> look;
    /// Optional, one per look: the body's scale, taken by `armatureToScale` (the model's root by default).
    std::vector<vec3> sizeVariation;
    Ref<Object> armatureToScale;
    /// Optional, one per look: the picture that stands for it, a model drawn in the look's tint.
    std::vector<std::string> variationIcons;
    FIELDS(variationTints, variationAdjective, variationMesh, randomVariationLimit, look, sizeVariation,
           armatureToScale, variationIcons)

    SyncVar<std::int32_t> variation{this, 0, &AnimalVariation::onChangeVariation};

    /// Host: sets the look, clamped to the kind's looks.
    void setVariation(int v);
    int randomVariation() const;
    int looks() const { return static_cast<int>(variationTints.size()); }
    /// The look shown: a value received from the host past the kind's looks reads as the nearest one.
    int getVaritationNo() const;
    /// The icon of the current look, empty when the kind has none.
    std::string getSpriteForVariation() const;
    /// The model of look `v` when it has a shape of its own, else "".
    std::string meshFor(int v) const;
    /// The picture of look `v` (a model address), "" when the kind has none.
    std::string iconFor(int v) const;
    /// The current look's body size, one when the kind has no sizes.
    vec3 currentSize() const;
    /// How the creature's voice is pitched for its size: smaller ones higher, bigger ones deeper.
    float pitchDif() const { return pitchForSize(currentSize().y); }
    static float pitchForSize(float height) { return (1 - height) * 2 + 1; }

    void onEnable() override;
    void onDisable() override;

private:
    void onChangeVariation(const std::int32_t& old, const std::int32_t& now);
    void showLook(int v);
    Object* sizedPart() const;
    void showMesh(int v);
    /// The kind's own mesh, kept when a look first wears another.
    std::shared_ptr<Mesh> ownMesh_;
    void onStartClient() override;
};

} // namespace fm
