/*
 * Keeps a line renderer's points on a list of anchor objects. fitTo builds the line on a child of
 * the view, finds or makes an anchor for each named part the model has, and fills the points once.
 * After that, follow copies the anchors' world positions on start and every late frame.
 */
#include "world/objects/LineConnectToTransforms.h"

#include "engine/render/CameraFacing.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

REGISTER_BEHAVIOUR(LineConnectToTransforms)

void LineConnectToTransforms::fitTo(Object& shown, const Model& model, const LineRules& rules) {
    Object* holder = Scene::current().create("Line", &shown);
    auto* line = holder->add<LineRenderer>();
    line->worldSpace = true;
    line->startWidth = line->endWidth = rules.width;
    const vec4 colour = parseColour(rules.colour);
    line->startColour = line->endColour = colour;
    auto* connect = holder->add<LineConnectToTransforms>();
    connect->ren = line;
    for (const std::string& name : rules.through) {
        const int index = model.partIndex(name);
        // A name the model lacks is skipped, so the line runs straight between its neighbours.
        if (index < 0) continue;
        // A part spawned as an object is its own anchor; otherwise an empty one stands at its pivot.
        Object* anchor = shown.findDeep(name);
        if (!anchor) {
            anchor = Scene::current().create(name, &shown);
            anchor->setLocalPosition(model.parts[static_cast<std::size_t>(index)].pivot);
        }
        connect->connections.emplace_back(anchor);
    }
    connect->follow();
}

void LineConnectToTransforms::follow() {
    if (!ren) return;
    // One point per connection, in the same order; a null connection keeps its slot and its point
    // is not updated.
    ren->points.resize(connections.size());
    for (std::size_t i = 0; i < connections.size(); ++i)
        if (connections[i]) ren->points[i] = connections[i]->position();
}

void LineConnectToTransforms::onStart() { follow(); }
void LineConnectToTransforms::onLateFrame() { follow(); }

} // namespace fm
