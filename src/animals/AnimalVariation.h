#pragma once
// AnimalVariation: which of its kind's looks a creature wears (a tint over its coat, with an
// adjective for its name), shared with every peer so host and guests show the same one.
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
    FIELDS(variationTints, variationAdjective, randomVariationLimit, look)

    SyncVar<std::int32_t> variation{this, 0, &AnimalVariation::onChangeVariation};

    /// Host: sets the look, clamped to the kind's looks.
    void setVariation(int v);
    int randomVariation() const;
    int looks() const { return static_cast<int>(variationTints.size()); }

private:
    void onChangeVariation(const std::int32_t& old, const std::int32_t& now);
    void showLook(int v);
    void onStartClient() override;
};

} // namespace fm
