#pragma once
// One navigation tile's build, as plain data: what goes in (triangles with areas, carved volumes)
// and what comes out (the finished tile's bytes). A build touches nothing shared, so workers can
// run it while the main thread plays on.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace fm {

/// The sizes every tile is built with.
struct NavBuildSettings {
    float cellSize = 0.333f;
    float cellHeight = 0.2f;
    int tileCells = 64;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentClimb = 0.6f;
    float maxSlope = 50;
    /// Smallest region kept, in cells; 0 keeps every island.
    int minRegionArea = 0;
    int mergeRegionArea = 20;
    /// Polygons a tile may hold (set by the mesh's layout); a fuller tile is left out with a warning.
    int maxPolysPerTile = 256;
    float tileWorldSize() const { return cellSize * tileCells; }
};

/// A volume cut out of the walkable surface: an upright cylinder, or a turned box.
struct NavCarve {
    bool box = false;
    glm::vec3 center{0};
    glm::vec3 halfExtents{0.5f};
    float yaw = 0;
    float radius = 0.5f;
    float height = 2;
};

struct NavTileInput {
    int x = 0, z = 0;
    glm::vec3 min{0}, max{0};
    std::vector<float> vertices;
    std::vector<int> triangles;
    /// One per triangle: the area 0..31, or 255 for not walkable.
    std::vector<std::uint8_t> areas;
    std::vector<NavCarve> carves;
};

struct NavTileOutput {
    int x = 0, z = 0;
    /// The tile's bytes, freed with dtFree unless handed to the navigation mesh; null when empty.
    unsigned char* data = nullptr;
    int size = 0;
    double milliseconds = 0;
    bool tooManyPolygons = false;
};

/// Builds one tile; an empty result means no walkable surface there.
NavTileOutput buildNavTile(const NavTileInput& input, const NavBuildSettings& settings);
void freeNavTile(NavTileOutput& output);

/// Flag bit a polygon of an area carries; masks of areas become masks of these.
inline unsigned short navAreaFlag(int area) { return static_cast<unsigned short>(1u << (area < 15 ? area : 15)); }
inline unsigned short navFlagsOfMask(unsigned mask) {
    return static_cast<unsigned short>((mask & 0x7fffu) | ((mask >> 15) ? 0x8000u : 0u));
}

} // namespace fm
