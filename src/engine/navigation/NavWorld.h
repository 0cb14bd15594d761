#pragma once
// NavWorld: the engine module behind Navigation. It owns the tiled mesh and its query object, the
// source list, the set of changed tiles and the one build under way; it advances agents each frame.
#include "engine/core/Module.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavTileBuild.h"
#include "engine/navigation/Navigation.h"

#include <future>
#include <map>
#include <set>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fm {

struct NavSourceRecord {
    std::shared_ptr<TriangleMesh> mesh;
    int area = 0;
    std::vector<glm::vec3> world;
    glm::vec3 min{0}, max{0};
};

class NavWorld : public EngineModule {
public:
    NavWorld();
    ~NavWorld() override;
    std::string_view name() const override { return "navigation"; }
    int order() const override { return 25; }
    void afterFrame() override;
    void endFrame() override;
    void shutdown() override;
    void sceneCleared() override;

    static NavWorld& get();
    static NavWorld* find() { return instance_; }

    dtNavMesh& mesh();
    dtNavMeshQuery& query();
    /// A filter for the masked areas with their current costs.
    const dtQueryFilter& filter(unsigned areaMask);

    NavSourceId addSource(std::shared_ptr<TriangleMesh> mesh, const glm::mat4& matrix, int area);
    void removeSource(NavSourceId id);
    void clearSources();
    int sourceCount() const { return int(sources_.size()); }
    void requestBuild() { wanted_ = true; }
    void buildNow();
    void invalidateAll();
    bool building() const { return job_.valid(); }
    void setBounds(glm::vec3 min, glm::vec3 max);
    std::uint64_t tilesBuilt() const { return tilesBuilt_; }
    double lastBuildMilliseconds() const { return lastBuildMs_; }
    double mainThreadMilliseconds() const { return mainThreadMs_; }

    void add(NavAgent* a) { agents_.push_back(a); }
    void remove(NavAgent* a) { std::erase(agents_, a); }
    const std::vector<NavAgent*>& agents() const { return agents_; }
    void add(NavObstacle* o);
    void remove(NavObstacle* o);
    const std::vector<NavObstacle*>& obstacles() const { return obstacles_; }

private:
    void reset();
    void markDirty(glm::vec3 min, glm::vec3 max);
    NavTileInput gather(int x, int z) const;
    /// The inputs of changed tiles whose content really differs from what was last built.
    std::vector<NavTileInput> takeChangedInputs();
    void startJob();
    void apply(std::vector<NavTileOutput>& tiles);
    void finishJob(bool wait);
    void watchSourcesAndObstacles();

    static NavWorld* instance_;
    NavBuildSettings settings_;
    glm::vec3 boundsMin_{-50, -100, -50}, boundsMax_{2050, 200, 2050};
    int tilesX_ = 0, tilesZ_ = 0;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::map<NavSourceId, NavSourceRecord> sources_;
    NavSourceId nextSource_ = 1;
    std::set<std::pair<int, int>> dirty_;
    std::map<std::pair<int, int>, std::uint64_t> builtDigest_;
    bool wanted_ = false;
    std::future<std::vector<NavTileOutput>> job_;
    std::vector<NavAgent*> agents_;
    std::vector<NavObstacle*> obstacles_;
    /// Meshes gone (TriangleMesh::destructions, Mesh::destroyedCount) when the sources were last scanned.
    std::pair<std::uint64_t, std::uint64_t> sourcesScannedAt_{~0ull, ~0ull};
    std::uint64_t tilesBuilt_ = 0;
    double lastBuildMs_ = 0;
    double mainThreadMs_ = 0;
};

} // namespace fm
