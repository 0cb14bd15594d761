#pragma once
// VehicleRamp: the wooden ramp a player sets down for vehicles to drive up onto a ledge or to leap off.
// Its slope is a tilted solid rising from the tile's near edge to its height at the far edge; vehicles
// on it tilt with it and skip their small step lift (ControlVehicle reads the ramp's tile).
#include <string_view>

namespace fm {

class Object;
struct TileObjectSettings;

class VehicleRamp {
public:
    /// The view of a ramp tile gets its slope; every other object is left alone.
    static void fitTo(Object& view, const TileObjectSettings& rules);
    /// The slope's length, pitch (degrees, nose up) and middle for a ramp rising `rise` over a tile.
    struct Slope {
        float length, pitch, middleY, middleZ;
    };
    static Slope slopeFor(float rise);
    static constexpr float thickness = 0.3f;
};

} // namespace fm
