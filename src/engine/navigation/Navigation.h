#pragma once
// Navigation: the walkable surface creatures and residents find their way on. The host adds source
// meshes (with a matrix and an area each); a build request rebuilds, on a worker, only the tiles whose
// sources or carving obstacles changed, and the finished tiles are swapped in on the main thread.
// Requests made while a build runs are gathered into the next one. Queries answer from the tiles
// that are in place now.
#include "engine/physics/TriangleMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

using NavSourceId = std::uint64_t;

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    /// From the start to the end (or the nearest reachable point), turning points in between.
    std::vector<glm::vec3> corners;
    float length() const;
};

/// The 32 areas: names and the cost of crossing a unit of each. Area 1 is never walkable.
class NavAreas {
public:
    static constexpr int count = 32;
    static constexpr int walkable = 0, notWalkable = 1, jump = 2;
    static constexpr unsigned everything = 0xffffffffu;
    /// The area with this name, or -1.
    static int byName(std::string_view name);
    static std::string_view name(int area);
    static void setName(int area, std::string name);
    static float cost(int area);
    static void setCost(int area, float cost);
    /// A mask of the named areas; unknown names add nothing.
    static unsigned mask(std::initializer_list<std::string_view> names);
    static unsigned bit(int area) { return area >= 0 && area < count ? 1u << area : 0u; }
    static void reset();
};

class Navigation {
public:
    // --- Sources
    /// Adds a mesh placed by `matrix`, walked as `area`. The same mesh may be added many times.
    static NavSourceId addSource(std::shared_ptr<TriangleMesh> mesh, const glm::mat4& matrix, int area = 0);
    static void removeSource(NavSourceId id);
    static void clearSources();
    static int sourceCount();

    // --- Building
    /// Rebuilds the changed tiles on a worker; calls made while one runs are gathered into the next.
    static void requestBuild();
    /// Rebuilds every changed tile now, waiting for any build under way.
    static void buildNow();
    /// Marks every tile changed (a forced full rebuild on the next request).
    static void invalidateAll();
    static bool building();
    /// Tiles rebuilt since start, and the time the last build took.
    static std::uint64_t tilesBuilt();
    static double lastBuildMilliseconds();
    /// Main-thread time spent on builds since start: gathering the changed tiles' inputs and swapping the
    /// finished tiles in (the build itself runs on a worker).
    static double mainThreadMilliseconds();
    /// The fixed region the mesh may cover (by default a 2000-unit map with margin).
    static void setBounds(glm::vec3 min, glm::vec3 max);

    // --- Queries
    /// The nearest point of the mesh within `radius`, in the masked areas; false when there is none.
    static bool nearestPoint(glm::vec3 position, float radius, glm::vec3& found, unsigned areaMask = ~0u);
    /// A path along the mesh; unreachable ends give a partial path to the nearest reachable point.
    static NavPath path(glm::vec3 from, glm::vec3 to, unsigned areaMask = ~0u);
    static bool path(glm::vec3 from, glm::vec3 to, unsigned areaMask, NavPath& result);
    /// Whether any walkable polygon lies over the rectangle [min, max] of the xz plane.
    static bool hasMesh(glm::vec2 min, glm::vec2 max);
    /// The area of the mesh at a point, or -1 off the mesh.
    static int areaAt(glm::vec3 position, float radius = 0.5f);
};

} // namespace fm
