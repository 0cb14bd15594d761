#pragma once
// AnimalVariation: which of its kind's looks a creature wears (a tint over its coat, a body size, an
// adjective for its name and an icon), shared with every peer so host and guests show the same one.
// A bigger one sounds deeper and a smaller one higher.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"

#include <string>
#include <vector>

namespace fm {

class MeshRenderer;

class AnimalVariation : public NetworkBehaviour {
public:
    /// One look per variation: a tint over the coat's colours, and the adjective shown before the name.
    std::vector<vec3> variationTints;
    std::vector<std::string> variationAdjective;
    /// Variations a population may draw: 0 up to this, or every look when -1.
    int randomVariationLimit = -1;
    /// The object whose model shows the look.
    Ref<Object> look;
    /// Optional, one per look: the body's scale, taken by `armatureToScale` (the model's root by default).
    std::vector<vec3> sizeVariation;
    Ref<Object> armatureToScale;
    /// Optional, one per look: the picture that stands for it (item addresses or model addresses).
    std::vector<std::string> variationIcons;
    FIELDS(variationTints, variationAdjective, randomVariationLimit, look, sizeVariation, armatureToScale,
           variationIcons)

    SyncVar<std::int32_t> variation{this, 0, &AnimalVariation::onChangeVariation};

    /// Host: sets the look, clamped to the kind's looks.
    void setVariation(int v);
    int randomVariation() const;
    int looks() const { return static_cast<int>(variationTints.size()); }
    int getVaritationNo() const { return variation.get(); }
    /// The icon of the current look, empty when the kind has none.
    std::string getSpriteForVariation() const;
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
    void onStartClient() override;
};

} // namespace fm
