#pragma once
// NavSourceList: the one shared list the walkable surface is built from. Owners append their surfaces
// (a mesh, its placement and its area) between builds; a build request takes the whole list, so the
// mesh is made of exactly what was appended since the last request, and empties it. Each surface is
// named by a key its owner keeps: a surface handed over again as it was costs a comparison, not a
// rebuild, and a surface not handed over leaves the mesh. The build itself runs on a worker.
#include "engine/navigation/Navigation.h"

#include <unordered_map>

namespace fm {

class NavSourceList {
public:
    /// The list every part of the game appends to.
    static NavSourceList& shared();
    /// A key no other surface has.
    static std::uint64_t newKey();

    /// Adds a surface to the list for the next build; the same key twice keeps the last.
    void append(std::uint64_t key, std::shared_ptr<TriangleMesh> mesh, const glm::mat4& matrix, int area);
    /// Hands the list over: the mesh is rebuilt from exactly the appended surfaces, and the list empties.
    /// A list that adds, moves and takes away nothing hands nothing over and builds nothing.
    void requestBuild();
    /// Surfaces waiting for the next build, and surfaces the mesh holds now.
    std::size_t waiting() const { return list_.size(); }
    std::size_t inMesh() const { return inMesh_.size(); }
    /// Builds handed over, and how many surfaces the last request added, moved or took away.
    std::uint64_t builds() const { return builds_; }
    std::size_t lastChanges() const { return lastChanges_; }
    /// Forgets every surface (the mesh is emptied at the next build too).
    void clear();

private:
    struct Entry {
        std::uint64_t key = 0;
        std::shared_ptr<TriangleMesh> mesh;
        glm::mat4 matrix{1};
        int area = 0;
    };
    struct Placed {
        NavSourceId id = 0;
        std::shared_ptr<TriangleMesh> mesh;
        glm::mat4 matrix{1};
        int area = 0;
        std::uint64_t round = 0;
    };
    std::vector<Entry> list_;
    std::unordered_map<std::uint64_t, Placed> inMesh_;
    std::uint64_t round_ = 0, builds_ = 0;
    std::size_t lastChanges_ = 0;
    bool emptied_ = false; // cleared since the last build: the next one empties the mesh
};

} // namespace fm
