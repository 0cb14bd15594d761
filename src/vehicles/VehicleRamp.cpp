#include "vehicles/VehicleRamp.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "vehicles/ControlVehicle.h"
#include "world/objects/TileObjectSettings.h"

#include <cmath>

namespace fm {

namespace {
/// A tile is two units across; the slope runs along the object's facing.
constexpr float kTile = 2.0f, kWidth = 1.8f;
} // namespace

VehicleRamp::Slope VehicleRamp::slopeFor(float rise) {
    const float angle = std::atan2(rise, kTile);
    // The top face runs from the near edge on the ground to the far edge at the rise; the box sits
    // half its thickness under that face.
    const float normalY = std::cos(angle), normalZ = -std::sin(angle);
    return {std::sqrt(kTile * kTile + rise * rise), glm::degrees(angle), rise / 2 - normalY * thickness / 2,
            -normalZ * thickness / 2};
}

void VehicleRamp::fitTo(Object& view, const TileObjectSettings& rules) {
    if (rules.tileObjectId != ControlVehicle::rampObjectId) return;
    const Slope slope = slopeFor(rules.height);
    Object* solid = Scene::current().create("slope", &view);
    solid->setLayer(view.layer());
    solid->setLocalPosition(vec3(0, slope.middleY, slope.middleZ));
    solid->setLocalRotation(glm::angleAxis(glm::radians(-slope.pitch), vec3(1, 0, 0)));
    solid->add<BoxCollider>()->size = vec3(kWidth, thickness, slope.length);
}

} // namespace fm
