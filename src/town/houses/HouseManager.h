#pragma once
// HouseManager: the player houses and guest houses of the island, on every peer: the inside of each
// (HouseDetails), the outside look of each (HouseExterior) and the interiors shown right now. The host
// holds the reference copy and saves it with the world; a guest builds its copy from what the host
// sends and from the same calls that change the host's. Lookups by tile create what is missing, so a
// house nobody furnished yet still has an empty floor to walk on.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "multiplayer/records/MapRecords.h"
#include "multiplayer/records/TownRecords.h"
#include "town/houses/HouseDetails.h"

#include <memory>
#include <vector>

namespace fm {

class CharInteract;
class DisplayPlayerHouseTiles;

class HouseManager : public Behaviour {
public:
    static HouseManager* manage;

    /// Every interior, in the order they came into being (their save order).
    std::vector<std::shared_ptr<HouseDetails>> allHouses;
    std::vector<HouseExterior> allExteriors;
    /// The interior displays that exist in the scene right now.
    std::vector<Ref<DisplayPlayerHouseTiles>> housesOnDisplay;

    /// The interior of the house at island tile (x, y), made (with its floor laid out) when missing.
    HouseDetails& getHouseInfo(int x, int y);
    HouseDetails& getHouseInfoForClientFill(int x, int y) { return getHouseInfo(x, y); }
    HouseDetails* getHouseInfoIfExists(int x, int y);
    /// The exterior at (x, y), made when missing; a guest then asks the host for it.
    HouseExterior& getHouseExterior(int x, int y);
    /// The same without asking the host.
    HouseExterior& getHouseInfoForClientExterior(int x, int y);
    HouseExterior* getHouseExteriorIfItExists(int x, int y);
    HouseExterior* getPlayerHouseExterior();
    /// Island tile (x, y) holds a stage of the player's house.
    static bool checkIfHouseIsPlayersHouse(int x, int y);
    /// A house (a player's or a guest house) stands at island tile (x, y).
    static bool isHouseAt(int x, int y);
    ivec2 getPlayersHousePos() const;
    /// The display of the house at (x, y) that is shown now, or none.
    DisplayPlayerHouseTiles* findHousesOnDisplay(int x, int y) const;
    /// Every shown interior draws its objects again (the day change).
    void updateAllHouseFurniturePos();
    /// No seat of any house stays taken (before a save).
    void clearAllFurnitureStatus();
    void clearHouseExteriors() { allExteriors.clear(); }
    /// The house at (x, y) now stands at (newX, newY), turned from `oldRotation` to `newRotation`: its
    /// interior, the chests in it (host) and the things on its furniture follow, turned with it.
    void moveHousePos(int x, int y, int newX, int newY, int oldRotation, int newRotation);

    // --- Answers of the calls every peer hears (HouseManagerCalls.cpp). Each checks what it changes.
    /// The house a player is in, as the host last heard from that player; false when outside.
    static bool houseOfPlayer(const CharInteract& player, int& houseX, int& houseY);
    /// A shown interior's furniture at house tile (x, y) shows its things again; `puffAt` is the place
    /// that changed (the placing puff and sound), -1 for none.
    static void showItemsOnTopInside(int x, int y, int houseX, int houseY, int puffAt);
    /// Where a place on the furniture at house tile (x, y) stands in the world.
    static vec3 placeOnTopInside(int x, int y, int houseX, int houseY, int place);
    /// Where the middle of house cell (x, y) stands in the world; zero when the house is not laid out.
    static vec3 cellPosition(int x, int y, int houseX, int houseY);
    static void moveHouseExterior(int xPos, int yPos, int newXPos, int newYPos);
    static void moveHouseInterior(int xPos, int yPos, int newXPos, int newYPos, int oldRotation, int newRotation);
    /// Puts a wall covering in a house; the local player's wall slot shows it while inside that house.
    static void updateHouseWall(int itemId, int houseX, int houseY);
    static void updateHouseFloor(int itemId, int houseX, int houseY);
    /// Copies a changed exterior onto the stored one at its tile and redraws it with a flourish.
    static void updateHouseExterior(const HouseExterior& exterior);
    static void clearHouseForMove(int xPos, int yPos);
    /// Takes a house interior sent by the host.
    static void receiveHouse(int xPos, int yPos, const std::vector<int>& onTile, const std::vector<int>& onTileStatus,
                             const std::vector<int>& onTileRotation, int wall, int floor,
                             const std::vector<ItemOnTop>& onTopItems);
    static void receiveExterior(const HouseExterior& exterior);
    /// Replaces a house by its upgrade, keeping the furniture.
    static void upgradeHouse(int newHouseId, int houseXPos, int houseYPos);
    /// Replaces an object inside a house (-1 removes it).
    static void changeHouseOnTile(int newTileType, int xPos, int yPos, int rotation, int houseX, int houseY);
    /// Write a status into house tile (x, y) and let a shown interior show it: a seat taken or freed, a
    /// gift of a status, a machine given an item or emptied (-2).
    static void giveOnTileStatusInside(int status, int xPos, int yPos, int houseX, int houseY);

    /// A thing set down on house cell (x, y): a shown room draws it with the placing puff.
    static void showPlacedInside(int x, int y, int houseX, int houseY, int id);
    /// A chest lifted out of a house by the trolley: its cells become floor, nothing drops.
    static void liftOutOfHouse(int x, int y, int houseX, int houseY);
    /// The object on a house cell becomes another object of the tables (a colour of it); false when
    /// the cell holds nothing or the house is unknown.
    static bool paintInside(int newId, int x, int y, int houseX, int houseY);

    // --- What the host accepts from a player inside a house (HouseManagerChecks.cpp).
    /// `id` (-1 to clear) may go on cell (x, y) of that house at `rotation`: the house exists, the
    /// footprint lies on its floor and, for a new object, every covered cell is empty.
    static bool canChangeInside(const HouseDetails& house, int id, int x, int y, int rotation);
    /// The item is a covering of that kind (wallpaper, or flooring) of the catalogue.
    static bool isCovering(int itemId, bool wallpaper);
    /// Every part, texture and fence of an exterior lies inside the editor's tables, and its name and
    /// colours are short enough to show.
    static bool exteriorInRange(const HouseExterior& exterior);
    /// Most choices of one kind the house editor offers; longest name of a house.
    static constexpr int kMostChoices = 32;
    static constexpr std::size_t kLongestName = 40, kLongestColour = 16;
    /// A building with an inside of its own, or a house, stands at island tile (x, y).
    static bool hasInterior(int x, int y);
    /// The buildings whose inside was set up since the world was loaded (host), or asked for (guest).
    std::vector<ivec2> buildingsRequested;

    void onCreate() override;
    void onDestroy() override;
};

} // namespace fm
