#pragma once
// BuriedManager: what lies under the island's dig mounds (tile object 30). A mound may cover an item a
// player buried there, kept as a record of tile, item and amount; a mound with no record makes a find
// when it is dug: a relic, a common find, a barrel or a bin to break open, a lump of amber to carry, or
// on the visiting island a chest. Once a day a buried fertiliser grows the plants around it into their
// giant forms. The host decides all of it; clients see only the tile changes, drops and calls that
// follow. The records are saved with the world under "buried".
#include "engine/core/Fields.h"
#include "engine/net/Network.h"
#include "engine/scene/Behaviour.h"
#include "items/loot/InventoryItemLootTable.h"

#include <optional>
#include <string>
#include <vector>

namespace fm {

/// One buried item: the tile, the item and how many.
struct BuriedItem {
    int xPos = 0, yPos = 0;
    /// Kept with the record; always 0.
    int heightBuriedAt = 0;
    int itemId = -1;
    int stackedAmount = 1;
    FIELDS(xPos, yPos, heightBuriedAt, itemId, stackedAmount)

    BuriedItem() = default;
    BuriedItem(int itemNo, int stack, int xP, int yP) : xPos(xP), yPos(yP), itemId(itemNo), stackedAmount(stack) {}

    /// Host: drops the item at the tile and forgets this record (when it is listed).
    void digUpItem() const;
    bool matches(int checkX, int checkY) const { return checkX == xPos && checkY == yPos; }
    bool operator==(const BuriedItem&) const = default;
};

class BuriedManager : public Behaviour {
public:
    static BuriedManager* manage;

    // --- Authored: keys of items, tables and tile objects.
    /// Relics come from the catalogue itself; these are the other tables.
    std::vector<std::string> normalBarrelDrops;
    std::string veryCommonDropsTable, shellDropsTable;
    /// The objects a find can turn into, and the carryable id of the amber lump; while no carryable is
    /// named the amber comes up as an item instead.
    std::string oldBarrel, wheelieBin;
    int amberChunk = -1;
    std::string amberItem;
    std::vector<std::string> chestsToSpawnOnIsland;
    /// The buried item that grows plants giant, and each plant with the giant it becomes.
    std::string fertiliser;
    std::vector<std::string> objectsToGiantGrow, objectsToGiantGrowInto;
    FIELDS(normalBarrelDrops, veryCommonDropsTable, shellDropsTable, oldBarrel, wheelieBin, amberChunk, amberItem,
           chestsToSpawnOnIsland, fertiliser, objectsToGiantGrow, objectsToGiantGrowInto)

    // --- Records and tables built at start.
    std::vector<BuriedItem> allBuriedItems;
    InventoryItemLootTable randomDrops, barrelDrops, wheelieBinDrops;

    /// The first record at the tile, or none.
    const BuriedItem* checkIfBuriedItem(int xPos, int yPos) const;
    void buryNewItem(int itemId, int stack, int xPos, int yPos);
    /// Host: the find of a mound without a record. Returns a record that is not listed, or none when the
    /// find is an object placed a frame later (barrel, bin, amber, chest). `con` is the digger.
    std::optional<BuriedItem> createARandomItemWhenNotFound(int xPos, int yPos, ConnectionId con);
    /// Whether a tile whose object goes should leave a mound: never for an object that gives itself back
    /// as an item, otherwise one time in 45.
    bool checkIfShouldTurnIntoBuriedItem(int xPos, int yPos) const;
    /// Host, once per day change: buried fertiliser turns the growable plants within two tiles giant.
    void CheckAllBuriedItemsToGrowGiantTree();
    /// The ground of a coin lying just under dry beach sand, which a metal detector finds on its own.
    static constexpr int kGlintingSand = 22;
    /// Host, once per day change on the home island: a few coins wash up under empty dry beach sand,
    /// which turns to glinting sand. Returns how many.
    int washUpGlintingSand();
    /// Dry, empty beach sand on the map, where a coin may wash up.
    static bool canGlint(int x, int y);
    /// Forgets the record (the first equal one).
    void remove(const BuriedItem& record);

    /// A common find, drawn from the authored table; -1 when it has none.
    int drawVeryCommon();
    /// The shells of the sea floor for the crab trap; -1 when there is no table.
    int drawShell();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine placeBarrelNextFrame(int xPos, int yPos, ConnectionId con);
    Routine placeWheelieBinNextFrame(int xPos, int yPos, ConnectionId con);
    Routine placeAmberNextFrame(int xPos, int yPos, ConnectionId con);
    Routine placeTreasureChestNextFrame(int xPos, int yPos, ConnectionId con);
    void fillTables();
};

/// The saved records, in the order they were buried.
struct BuriedSave {
    std::vector<BuriedItem> buriedByPlayer;
    FIELDS(buriedByPlayer)

    void saveBuriedItems();
    /// Appends the saved records that name a known item and a tile of the map, in order.
    void loadBuriedItems() const;
    static void registerRecord();
};

} // namespace fm
