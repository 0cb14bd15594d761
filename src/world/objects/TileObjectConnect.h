#pragma once
// TileObjectConnect: the part of a tile object view that joins its neighbours. A fence, a hedge or a
// boardwalk shows a piece toward each neighbouring tile whose object it joins (x - 1, x + 1, y + 1,
// y - 1), may swap one piece in for all four when surrounded, draws a lone piece straight by its
// rotation, can rise to the highest height along its joined line, and draws water edges. Every peer
// decides from its own grids alone, so the look needs no messages.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fm {

class Ladder;
class TileObjectView;
struct ConnectRules;
struct TileObjectSettings;
template <class T> class Grid;

class TileObjectConnect : public Behaviour {
public:
    Object* leftConnect = nullptr;
    Object* rightConnect = nullptr;
    Object* upConnect = nullptr;
    Object* downConnect = nullptr;
    /// The authored pieces in the order up, left, right, down; re-dealt by the object's rotation.
    std::array<Object*, 4> connections{};
    /// Raised to the highest height of the joined line when `matchHeight` is on.
    Object* heighTrans = nullptr;
    /// Every shown height-matching part recomputes when one of them is placed.
    static Event<>& heightPlaceChange();

    int myTileType = 0, myTileHeight = 0, myTileX = 0, myTileY = 0;
    bool matchHeight = false;
    bool connectToNeighbours = true;
    bool inverted = false;
    bool specialWhenNoNeighbour = false;
    Object* showInsteadOfAllConnect = nullptr;
    Object* colliderWhenNotAllOn = nullptr;
    TileObjectView* myTileObject = nullptr;
    /// Object ids of other kinds it joins.
    std::vector<int> canConnectTo;
    TileObjectConnect* secondConnect = nullptr;
    bool secondConnectUseNeighbourHeight = false;
    bool isFence = false;
    bool waterConnect = false;
    /// Ladder mode: the ladder is sized to the height step in front of it and nothing else is decided.
    Ladder* IsLadder = nullptr;

    /// Decides the pieces for island tile (x, y); `rotPreview` -1 takes the rotation stored at the tile.
    void connectToTiles(int xTile, int yTile, int rotPreview = -1);
    /// Decides the pieces for a cell of a house interior of xSize by ySize cells.
    void connectToTilesInside(int xTile, int yTile, const Grid<std::int32_t>& house, int xSize, int ySize);
    /// Raises the part to the highest height along its joined lines and writes it into the tile's status.
    void getHighestNeighbour();

    /// Builds the four pieces (and the all-joined piece) of an object row's connect rules under this object.
    void buildPieces(const TileObjectSettings& rules);

    void onEnable() override;
    void onDisable() override;

private:
    bool checkNeighbourIsConnectable(int id) const;
    bool neighbourSame(int nx, int ny) const;
    /// Decides this part alone; true when the whole call ends here.
    bool connectOne(int x, int y, int rotPreview);
    void reachStepInFront(int x, int y, int r);
    void buildLadder(const ConnectRules& c);
    void dealByRotation(int r);
    void doWaterConnect();
    void shapeRuns(int r);
    void setPieces(bool left, bool right, bool up, bool down);
    Subscription heightWatch_ = 0;
};

/// Moves (x, y) from a covered tile to the origin of the multi-tile object covering it, walking within
/// a grid of xSize by ySize cells; a walk that leaves the grid keeps the starting coordinate.
void moveSelectionToMainTileForMultiTiledObject(const Grid<std::int32_t>& objects, int xSize, int ySize, int& x,
                                                int& y);

} // namespace fm
