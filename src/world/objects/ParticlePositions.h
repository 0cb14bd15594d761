#pragma once
// ParticlePositions: the points a placed object's hit and death particles come from, when they should
// not all burst from its foot — leaves falling from a tree's crown, splinters off both posts of a
// line. The points are the pivots of the model's parts named "particle0", "particle1", ...; shown,
// the part hands them to its view.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class Model;
class TileObjectView;

class ParticlePositions : public Behaviour {
public:
    Ref<TileObjectView> myObject;
    std::vector<Ref<Object>> dropPositions;

    /// Gives a view its particle points from its model; none when the model names no such part.
    static void fitTo(Object& shown, TileObjectView& view, const Model& model);

    void onEnable() override;
};

} // namespace fm
