#pragma once
// OpenStand: a town place that stands in the open, with no walls and no door: the band stand and the
// wishing well. It is the place residents come to (their plans name it like a shop), laid over the
// building itself on the island rather than in a room under it: the points where they arrive and
// stand, a raised floor they walk on (the band stand's stage) and, for the players, the shapes of the
// building that are in the way, in place of the block a building of its size would be.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

/// A shape of the stand in the building's own frame (the first tile's corner; x across, z from the
/// front, where the steps or the way up are, inwards), turned `yaw` degrees about the vertical.
struct StandShape {
    vec3 position{0};
    vec3 size{1};
    float yaw = 0;
    FIELDS(position, size, yaw)
};

class OpenStand : public Behaviour {
public:
    /// What stands in a player's way: plinth, steps, posts, rails, the well's ring.
    std::vector<StandShape> solids;
    /// Raised floors residents walk on, by their top: `position` is the middle of the top face.
    std::vector<StandShape> walkOn;
    FIELDS(solids, walkOn)

    /// The building tile this stand belongs to.
    ivec2 tile{-1, -1};

    /// The stand template of that name, or null when it names a room or nothing.
    static const OpenStand* standTemplate(const std::string& templateName);
    /// Gives a building view the stand's shapes in place of its footprint's block.
    static void fitShapes(Object& shown, const OpenStand& stand);
    /// The stand of the building at (xPos, yPos) made from `templateName`, laid over the building;
    /// made here when missing.
    static OpenStand* standFor(int xPos, int yPos, const std::string& templateName);

    void onCreate() override;
    void onFrame() override;

private:
    float checkIn_ = 0;
    int buildingId_ = -1;
    void placeOverBuilding();
};

} // namespace fm
