#pragma once
// BuildingManager: moving a town building or the player's house to a new site. A resident at the town
// hall opens the list of buildings that can move; agreeing hands over the building's deed (a town
// building adds 25000 to the town's debt, the player's house costs 25000 from the wallet). The player
// sets the deed down where the building should stand, and overnight the building leaves its old tiles
// and stands there, inside and outside as it was. Only the host runs a move; every peer learns which
// building is moving through the synchronised `movingBuilding`, and sees the move through the host's
// tile calls.
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

/// One building that can be moved: its tile; its building is whatever stands there.
struct MoveableBuilding {
    int xPos = -1, yPos = -1;
    bool beingMoved = false;

    MoveableBuilding() = default;
    MoveableBuilding(int x, int y) : xPos(x), yPos(y) {}
    int getBuildingId() const;
    bool isBeingUpgraded() const;
    bool checkIfBuildingIsPlayerHouse() const;
    /// Host: the building leaves its tiles and stands on (newX, newY), keeping its inside and outside.
    void moveBuildingToNewPos(int newPosX, int newPosY);
};

class BuildingManager : public Behaviour {
public:
    static BuildingManager* manage;
    /// The list window and the rows it shows buildings on (a row per building, in list order).
    Ref<Object> moveBuildingWindow;
    std::vector<Ref<Object>> moveButtons;
    /// The deed handed out to move the player's house (by key).
    std::string houseMoveDeed = "houseMoveDeed";
    FIELDS(moveBuildingWindow, moveButtons, houseMoveDeed)

    /// What a move costs: the town's debt for a town building, the wallet for the player's house.
    static constexpr int kMoveCost = 25000;

    bool windowOpen = false;
    std::vector<MoveableBuilding> moveableBuildings;
    /// Host: the tile object id of the building being moved, -1 for none.
    int currentlyMoving = -1;
    bool movingHouse = false;
    int talkingAboutMovingBuilding = -1;
    /// The rows on show: which listed building each stands for.
    std::vector<int> rowBuildings;

    // --- Conversation actions and the list's rows.
    void openWindow();
    void closeWindow();
    void askToMoveBuilding(int buildingNo);
    void confirmWantToMoveBuilding();
    void getWantToMovePlayerHouseConvo();
    std::string getTalkingAboutBuildingName() const { return getBuildingName(talkingAboutMovingBuilding); }

    // --- The list.
    void addBuildingToMoveList(int xPos, int yPos);
    /// Host: lists every movable building and house standing on the island.
    void findMoveableBuildings();
    MoveableBuilding* findBuildingToMoveById(int id);
    /// The deed whose site grows into building `movingBuildingId`, or -1.
    static int findDeedForBuilding(int movingBuildingId);
    int findPlayersHouseNumberInMovableBuildings() const;
    static std::string getBuildingName(int buildingId);

    // --- The move.
    /// The night's growth of a placed deed whose building is the one moving: it moves there instead.
    void moveBuildingToNewSite(int movingBuildingId, int newXPos, int newYPos);
    /// After a load: the stored building is moving again; a house's move deed grows into that house.
    void loadCurrentlyMoving(int newCurrentlyMoving);
    void giveDeedForBuildingToBeMoved(int movingBuildingId);
    void giveDeedForHouseToMove();
    /// The building the house-move deed grows into (the house being moved), or -1.
    int houseMoveDeedBuilding = -1;
    /// The building a placed deed of `siteId` grows into, taking the house-move deed into account.
    static int grownBuildingOf(int siteId);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void say(const std::string& conversation) const;
    void fillList();
    static void setMoving(int id);
};

} // namespace fm
