#pragma once
// DisplayPlayerHouseTiles: the part of a house's view that shows the house's inside. The inside is a
// room of its own below the island (a floor with the flooring's colour, walls with the wallpaper's, a
// door back out), laid under the house at interior height; on it stands one pooled object view per
// occupied cell of the house's grid. The display binds to its interior when the house's view is given
// its tile, and refreshes only the cells whose object changed.
#include "engine/core/Grid.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class EntryExit;
class HouseDetails;
class MeshRenderer;
class TileObjectView;
struct HouseExterior;

class DisplayPlayerHouseTiles : public Behaviour {
public:
    /// World height of every house's floor inside: far below any ground, so "inside" reads at once.
    static constexpr float kInteriorHeight = -40.0f;

    bool isPlayerHouse = false;
    int rotationNo = 1;
    /// World position of cell (0, 0) of the interior.
    vec3 startingPosition{0};
    int xSize = 7, ySize = 5, xLength = 7, yLength = 5;
    int housePosX = -1, housePosY = -1;
    int houseLevel = 0;
    HouseDetails* myHouseDetails = nullptr;
    Ref<TileObjectView> myTileObject;
    /// The room under the house (floor, walls, light, inside door) and the door in front of the house.
    Ref<Object> interior, outsideDoor;
    Ref<MeshRenderer> floorMesh, wallMesh;
    FIELDS(isPlayerHouse, xSize, ySize, houseLevel)

    /// Binds to the interior of the house at island tile (x, y) and lays the room out for its turn.
    void setInteriorPosAndRotation(int xPos, int yPos);
    /// Shows the interior's objects: a cell whose object changed takes a new view (with its appear
    /// animation unless `firstTime`), an emptied cell gives its view back with the object's death effect.
    void refreshHouseTiles(bool firstTime);
    void firstRefresh() { refreshHouseTiles(true); }
    /// The floor and walls take the colours of the flooring and wallpaper items.
    void refreshWalls();
    /// Draws the exterior record; a change made in the editor also flourishes.
    void updateHouseExterior(bool isCustomisation);
    /// Gives every view back.
    void clearHouse();
    /// Clears and unbinds: the interior shows again only once the house tile is set again.
    void clearForUpgrade();
    bool checkIfNeedsUpgrade() const;
    int getCurrentHouseId() const;
    /// The house's exterior record (looked up each time: the list of records grows).
    HouseExterior* exteriorDetails() const;
    vec3 getStartingPos() const { return startingPosition; }
    /// The view shown on a cell, or none.
    TileObjectView* viewAt(int x, int y) const;
    /// World position of a cell's origin corner (where its view stands, unturned).
    vec3 cellPosition(int x, int y) const { return startingPosition + vec3(2.0f * x, 0, 2.0f * y); }

    /// Fits the display part to a house view built from its rules.
    static void fitTo(Object& shown, int xSize, int ySize, int houseLevel, bool isPlayerHouse);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Grid<Ref<TileObjectView>> tileObjectsInHouse{25, 25};
    /// The floor the room was last built for.
    ivec2 builtFor_{0, 0};
    void buildRoom();
    void placeOutsideDoor();
    void adoptLocalPlayerInside();
    void showCell(int x, int y, bool firstTime);
    void giveBackView(Ref<TileObjectView>& view);
};

} // namespace fm
