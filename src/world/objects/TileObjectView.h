#pragma once
// TileObjectView: the shown form of the object on one tile (a tree, a rock, a dock), taken from a pool
// per tile object id when its chunk is shown and given back, hidden, when it is not. It stands at
// (2x, height, 2y); a rotatable or multi-tile object is turned by the tile's rotation, any other gets a
// yaw (and, when its rules ask, a scale) drawn from the global generator seeded by its tile, so every
// peer shows the same tile alike. Growing things show their stage by size.
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace fm {

class Model;
struct TileObjectSettings;

class TileObjectView : public Behaviour {
public:
    int tileObjectId = -1;
    int xPos = 0, yPos = 0;
    /// Which look is on: the normal one, or the sun-bleached beach look of objects standing on sand.
    bool showingNormal = true;
    FIELDS(tileObjectId, xPos, yPos)

    /// Health left of the object on this tile while a tool works it (TileObjectViewHealth.cpp).
    float currentHealth() const;

    /// Shows the view for island tile (x, y): place, turn, scale.
    void setXAndY(int x, int y);

    /// A shown view of `id` (from the pool, or made), or none when the id has no look.
    static TileObjectView* take(int id);
    /// Hides a view and puts it back in its pool.
    static void giveBack(TileObjectView* view);
    /// The model an object row shows, or none.
    static std::shared_ptr<const Model> modelOf(const TileObjectSettings& rules);
    /// Forgets the pools (their objects belong to the scene and go with it).
    static void clearPools();

private:
    void getRandomRot(int x, int y, const TileObjectSettings& rules);
    void matchBiome(const TileObjectSettings& rules);
    void setMapRotation(int x, int y, const TileObjectSettings& rules);
};

} // namespace fm
