#pragma once
// The walkable surfaces the host's navigation mesh is built from. A NavSource is one surface as the
// builder sees it: a mesh, where it stands, the navigation area it is walked as, and whether it takes
// part at all. Navigation tiles keep one each; NavMeshSourceTag carries one for a surface authored on
// an object (building floors and doors, animal-house floors), whose mesh comes from the object's
// renderer or is loaded by its address.
#include "engine/navigation/NavSourceList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

/// The navigation areas the world writes; the table of names and costs is authored on the scene.
namespace navarea {
constexpr int ground = 0, water = 3, path = 4, closedGate = 5, smallAnimalsOnly = 7, mediumAnimalsOnly = 8;
}

class NavSource {
public:
    std::shared_ptr<TriangleMesh> mesh;
    /// World placement as last set.
    glm::mat4 matrix{1};
    int area = navarea::ground;
    /// Takes part in builds.
    bool isOn = true;

    /// Appends the surface to the builder's list as last set, when on.
    void append() const {
        if (isOn) appendAlways();
    }
    /// Appends whether or not it is on (a surface registered by force).
    void appendAlways() const;
    void setPath() { area = navarea::path; }
    void enableGate() {
        isOn = true;
        area = navarea::closedGate;
    }
    void enableIt(bool water) {
        isOn = true;
        area = water ? navarea::water : navarea::ground;
    }
    void disableIt() { isOn = false; }
    void changeWater(bool currentlyWater) { area = currentlyWater ? navarea::water : navarea::ground; }

private:
    std::uint64_t key_ = NavSourceList::newKey();
};

class NavMeshSourceTag : public Behaviour {
public:
    /// The renderer whose mesh is the surface; this object's own when unset.
    Ref<MeshRenderer> m;
    FIELDS(m)

    NavSource mySource;

    void onCreate() override { getSource(); }
    /// Registers the surface with an area and hands it to the builder, on or off (building floors).
    void forceStartForBuildingPlacement(int areaId);
    /// The same for an animal-house floor.
    void forceStartForAnimalFloor(int areaId) { forceStartForBuildingPlacement(areaId); }
    /// When on: takes the current placement and hands the surface over (a door that moved).
    void refreshPositonAndBuild();
    /// When on: hands the surface over as last placed.
    void refreshBuildOnly();
    void setPath() { mySource.setPath(); }
    void enableGate() { mySource.enableGate(); }
    void enableIt(bool isWater) { mySource.enableIt(isWater); }
    void disableIt() { mySource.disableIt(); }
    void changeWater(bool currentlyWater) { mySource.changeWater(currentlyWater); }
    /// Takes the renderer's mesh again (after the drawn mesh was replaced).
    void updateSourceMesh() { resolveMesh(); }
    bool isOn() const { return mySource.isOn; }

private:
    void getSource();
    /// The surface's mesh: the renderer's, else loaded by the object's mesh address; false (and a note
    /// in the log) when there is none.
    bool resolveMesh();
    glm::mat4 placement() const;
    const Mesh* resolvedFrom_ = nullptr;
};

} // namespace fm
