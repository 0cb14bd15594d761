#pragma once
// BuildingInterior: the furnished room of a town building, laid out from its data when the room is
// made: a floor and walls in the building's colours, counters, shelves and rugs as shaped blocks,
// pieces of furniture from their models, a warm light and the door back out. The root keeps the floor
// residents walk on; the "Room" child (shown only while the local player is inside) holds what is seen.
// The door the building shows outside carries the building's tune, its keeper and its bell.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class EntryExit;

/// A shaped block of the room: a counter, a shelf, a rug, a crate of wares. Position is its centre
/// on the floor, in the room's frame (x across, z from the door inwards).
struct InteriorBlock {
    vec3 position{0};
    vec3 size{1};
    std::string colour = "a87b52";
    /// Blocks the way (counters, shelves) or lies flat to walk over (rugs).
    bool solid = true;
    FIELDS(position, size, colour, solid)
};

/// A piece of furniture drawn by its model (the island's own objects: a chest, a lantern, an anvil).
struct InteriorPiece {
    std::string model;
    vec3 position{0};
    float yaw = 0;
    float scale = 1;
    /// The island table this piece works as (its tile object key), or empty for a piece to look at.
    std::string workTable;
    FIELDS(model, position, yaw, scale, workTable)
};

class BuildingInterior : public Behaviour {
public:
    /// The floor's size in world units: `width` across, `depth` from the door to the back wall.
    float width = 12, depth = 10;
    std::string wallColour = "f6ead0", floorColour = "c79a6b", trimColour = "7a5236";
    /// What the floor is laid with ("planks", "tiles" or "plain") and the walls dressed with
    /// ("panels": a panelled dado under a rail, "stripes": papered in two tones, or "plain").
    std::string floorPattern = "planks", wallPattern = "panels";
    vec3 lightColour{1.0f, 0.86f, 0.66f};
    std::vector<InteriorBlock> blocks;
    std::vector<InteriorPiece> pieces;
    /// For the door outside: the tune inside (MusicManager::indoorMusic), no tune at all, the keeper
    /// whose hours open it (-1 always open) and whether a bell rings as it opens.
    int music = 0;
    bool noMusic = false;
    int keeper = -1;
    bool bell = false;
    /// The museum's room, whose contents come from the host.
    bool museum = false;
    FIELDS(width, depth, wallColour, floorColour, trimColour, floorPattern, wallPattern, lightColour, blocks, pieces,
           music, noMusic, keeper, bell, museum)

    static constexpr float kWallHeight = 4.2f, kWallThick = 0.4f, kDoorWidth = 2.0f;

    /// What is seen inside; shown on going in.
    Object* room() const { return room_.get(); }
    /// The door back out, facing into the room.
    EntryExit* insideDoor() const;

    void onCreate() override;

private:
    Ref<Object> room_;
    Ref<Object> insideDoor_;
    void buildShell();
    /// The floor's boards or tiles and the walls' panels or paper, over the plain shell.
    void dressSurfaces(Object& room);
    void buildFurnishings();
    void buildWayOut();
};

} // namespace fm
