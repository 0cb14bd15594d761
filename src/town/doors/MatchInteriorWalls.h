#pragma once
// MatchInteriorWalls: the parts of a house's inside that are dressed as its walls (the walls
// themselves, and furniture that stands against them with a panel of wall of its own). They wear the
// house's wallpaper, so a new paper reaches every one of them at once.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace fm {

class Material;
class MeshRenderer;

class MatchInteriorWalls : public Behaviour {
public:
    /// The renderers dressed as wall.
    std::vector<Ref<MeshRenderer>> myRens;
    /// What they wear before any paper is given (the bare plaster).
    std::shared_ptr<Material> defaultMat;

    /// Every renderer takes this material (the wallpaper the house's walls are covered with).
    void ChangeMaterialInside(const std::shared_ptr<Material>& material);

    void onEnable() override;
};

} // namespace fm
