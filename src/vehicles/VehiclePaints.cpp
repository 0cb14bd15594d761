/*
 * Reads the paint table from JSON on first use and hands out its rows by colour number. A row's
 * place in the file is its colour number, so reordering the file changes which paint a number
 * means. Whatever the file holds, the table ends up with Vehicle::colourCount rows, which the
 * lookup relies on.
 */
#include "vehicles/VehiclePaints.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "vehicles/Vehicle.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>
#include <exception>

namespace fm {

namespace {
constexpr const char* kPaintFile = "vehicles/paints.json";

struct PaintRow {
    std::string name;
    /// Hex colours: the painted parts' tint and the interface swatch.
    std::string colour = "ffffff";
    std::string ui = "ffffff";
    float glossiness = 0;
    float metallic = 0;
    FIELDS(name, colour, ui, glossiness, metallic)
};

struct PaintTable {
    std::vector<PaintRow> paints;
    FIELDS(paints)
};

std::vector<VehiclePaint> readPaints() {
    std::vector<VehiclePaint> out;
    try {
        PaintTable table;
        fromJson(Json::parse(Assets::readText(kPaintFile), kPaintFile), table, kPaintFile, "paints");
        // The tint is converted to linear colour, while the interface swatch keeps its values as
        // written.
        for (const PaintRow& row : table.paints)
            out.push_back({row.name, vec4(srgbToLinear(hexColour(row.colour)), 1), vec4(hexColour(row.ui), 1),
                           row.glossiness, row.metallic});
    } catch (const std::exception& e) {
        log::warn("vehicle paints: {}", e.what());
    }
    // Extra rows are cut and absent ones become plain white: with twelve colours, ten rows gain
    // two white ones at the end. An empty table is filled without this second warning.
    if (out.size() != static_cast<std::size_t>(Vehicle::colourCount)) {
        if (!out.empty()) log::warn("vehicle paints: {} rows where {} belong", out.size(), Vehicle::colourCount);
        out.resize(Vehicle::colourCount);
    }
    return out;
}
} // namespace

const std::vector<VehiclePaint>& vehiclePaints() {
    // The static is filled once, on the first call, so returned references stay valid and later
    // changes to the file go unseen.
    static const std::vector<VehiclePaint> paints = readPaints();
    return paints;
}

const VehiclePaint& vehiclePaint(int colour) {
    const auto& paints = vehiclePaints();
    // With twelve rows, -1 gives row 0 and 99 gives row 11.
    return paints[static_cast<std::size_t>(std::clamp(colour, 0, static_cast<int>(paints.size()) - 1))];
}

} // namespace fm
