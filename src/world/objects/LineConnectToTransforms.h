#pragma once
// Lines drawn between points of a placed object: the string of a bunting line between its posts, a
// wash line's rope. `LineConnectToTransforms` runs a line through several points in order and keeps
// it on them every frame, so it follows a part that sways or an object being moved. The points are
// anchors at the pivots of model parts, so the line can be set in the data without spawning the
// model's parts.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class LineRenderer;
class Model;
struct LineRules;

class LineConnectToTransforms : public Behaviour {
public:
    Ref<LineRenderer> ren;
    std::vector<Ref<Object>> connections;

    /// Gives a view a line through the part pivots its rules name, on a child object of its own.
    static void fitTo(Object& shown, const Model& model, const LineRules& rules);
    /// Puts point i at the world position of connections[i].
    void follow();

    void onStart() override;
    void onLateFrame() override;
};

} // namespace fm
