#pragma once
// MatchMaterialOfTileType: a part of a tile object view that dresses one of its renderers in the look of
// the ground under the view's tile (a mound shows the sand, grass or soil it was dug from). Each time the
// view is shown it waits a frame, so the pool has told the view its tile, then takes the ground found
// there; the look stays while the view stays shown, even if the ground changes meanwhile.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

class Material;
class MeshRenderer;
class TileObjectView;

class MatchMaterialOfTileType : public Behaviour {
public:
    Ref<TileObjectView> myTileObject;
    /// The renderer whose material follows the ground.
    Ref<MeshRenderer> renToSwap;
    FIELDS(myTileObject, renToSwap)

    /// Gives `renToSwap` the look of the ground under the view's tile now (ids past the ground table
    /// take the last ground's look); nothing when the world, the view or the renderer is missing or the
    /// tile is off the map.
    void matchGround();
    /// The shared look of ground `groundId` over a base material (made once per pair).
    static std::shared_ptr<Material> groundLook(const std::shared_ptr<Material>& base, int groundId);
    /// Drops the shared looks (with the view pools, when the scene that showed them goes).
    static void forgetLooks();

private:
    void onEnable() override;
    Routine matchAfterAFrame();
    /// The material the renderer was made with, kept so every showing starts from the same base.
    std::shared_ptr<Material> base_;
};

} // namespace fm
