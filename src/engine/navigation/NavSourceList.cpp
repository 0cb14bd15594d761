#include "engine/navigation/NavSourceList.h"

#include <atomic>

namespace fm {

NavSourceList& NavSourceList::shared() {
    static NavSourceList list;
    return list;
}

std::uint64_t NavSourceList::newKey() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void NavSourceList::append(std::uint64_t key, std::shared_ptr<TriangleMesh> mesh, const glm::mat4& matrix, int area) {
    if (!mesh || key == 0) return;
    list_.push_back({key, std::move(mesh), matrix, area});
}

void NavSourceList::requestBuild() {
    ++round_;
    lastChanges_ = 0;
    for (Entry& e : list_) {
        Placed& p = inMesh_[e.key];
        const bool same =
            p.id != 0 && p.mesh == e.mesh && !e.mesh->destroyed() && p.area == e.area && p.matrix == e.matrix;
        if (!same) {
            if (p.id) Navigation::removeSource(p.id);
            p.id = Navigation::addSource(e.mesh, e.matrix, e.area);
            p.mesh = std::move(e.mesh);
            p.matrix = e.matrix;
            p.area = e.area;
            ++lastChanges_;
        }
        p.round = round_;
    }
    list_.clear();
    for (auto it = inMesh_.begin(); it != inMesh_.end();) {
        if (it->second.round == round_) {
            ++it;
            continue;
        }
        if (it->second.id) Navigation::removeSource(it->second.id);
        ++lastChanges_;
        it = inMesh_.erase(it);
    }
    // The same surfaces again (a tile re-read after an edit that leaves its walking unchanged, such as a
    // creature grazing a tuft down) leave the mesh as it stands: only a change is handed over.
    if (lastChanges_ == 0 && !emptied_) return;
    emptied_ = false;
    ++builds_;
    Navigation::requestBuild();
}

void NavSourceList::clear() {
    for (auto& [key, p] : inMesh_)
        if (p.id) Navigation::removeSource(p.id);
    inMesh_.clear();
    list_.clear();
    emptied_ = true;
}

} // namespace fm
