// Places and moves of the harm scenarios.
#include "CombatStage.h"

#include "../player/PlayerStage.h"
#include "presentation/camera/CameraController.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>

#include <utility>

namespace fm::test {

// Finds where a scenario can stand a player and which key walks it a given way. The shore is the
// nearest empty dry tile, at height 1 or more, with four empty water tiles to its east and a
// level, empty one to its west: for (50, 30), water at x 51 to 54 and land at 49. The key is
// chosen from the camera's present facing, so it holds only until the camera turns.
ivec2 shoreFacingEast(ivec2 from) {
    const WorldManager& w = *WorldManager::instance();
    return PlayerStage::nearestTile(from, 0, [&](ivec2 t, ivec2) {
        const int h = w.heightMap(t.x, t.y);
        if (h < 1 || w.waterMap(t.x, t.y) || w.onTileMap(t.x, t.y) != -1) return false;
        for (int k = 1; k <= 4; ++k) {
            const ivec2 n = t + ivec2(k, 0);
            // The map check comes first, so the grids aren't read past the edge.
            if (!WorldManager::isPositionOnMap(n.x, n.y) || !w.waterMap(n.x, n.y) || w.onTileMap(n.x, n.y) != -1)
                return false;
        }
        // Room to stand behind it, for a second player.
        const ivec2 back = t - ivec2(1, 0);
        return w.heightMap(back.x, back.y) == h && !w.waterMap(back.x, back.y) && w.onTileMap(back.x, back.y) == -1;
    });
}

std::string keyToward(vec3 dir) {
    const Object& rig = CameraController::control->object();
    const vec3 f = rig.forward(), r = rig.right();
    const std::pair<const char*, float> keys[] = {{"<Keyboard>/w", glm::dot(f, dir)},
                                                  {"<Keyboard>/s", -glm::dot(f, dir)},
                                                  {"<Keyboard>/d", glm::dot(r, dir)},
                                                  {"<Keyboard>/a", -glm::dot(r, dir)}};
    // With the camera facing along +x, a direction of (1, 0, 0) scores 1 for w and 0 for d; ties
    // keep the earlier key.
    auto best = keys[0];
    for (const auto& k : keys)
        if (k.second > best.second) best = k;
    return best.first;
}

} // namespace fm::test
