#pragma once
// The twelve vehicle paints, one row per colour of Vehicle::colourVariations: the tint a painted part
// takes, its gloss and metal, and the colour the interface shows (map markers, slots, cans). Authored
// in data/vehicles/paints.json and read once.
#include "engine/math/Vec.h"

#include <string>
#include <vector>

namespace fm {

class Vehicle;

struct VehiclePaint {
    std::string name;
    /// The tint of the painted parts, and the swatch the interface shows.
    vec4 colour{1, 1, 1, 1};
    vec4 uiColour{1, 1, 1, 1};
    float glossiness = 0;
    float metallic = 0;
};

/// The paint table; a missing or damaged file gives twelve plain rows so indexes stay valid.
const std::vector<VehiclePaint>& vehiclePaints();
/// The row of a colour, clamped into the table.
const VehiclePaint& vehiclePaint(int colour);

/// This peer's burst of fresh paint over a vehicle just painted `colour`: 50 drops in the paint's colour
/// shaped to each shown part that takes paint (the tinted parts when none takes the paint itself).
void emitPaintBurst(const Vehicle& vehicle, int colour);

} // namespace fm
