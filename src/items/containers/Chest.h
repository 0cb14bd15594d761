#pragma once
// Chest: the contents of one container (a chest, a crate, a cooler, an auto-sorter, a stash) and
// where it stands: a map tile outdoors, a cell of a house interior inside, and the level it belongs
// to. The host holds the real records in ContainerManager; a client holds copies of the containers
// it has opened. ChestSave is the stored form of the same contents.
#include "engine/core/Fields.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fm {

/// Levels a container can belong to.
enum class ChestLevel : int { Island = 0, Mine = 1, VisitingIsland = 2 };

struct Chest {
    static constexpr int slots = 24;

    Chest() : Chest(0, 0) {}
    Chest(int x, int y);

    /// Stands in a house interior; insideX, insideY name the house's map tile.
    bool inside = false;
    int insideX = -1, insideY = -1;
    /// The map tile outdoors, the interior cell inside.
    int xPos = 0, yPos = 0;
    /// Item id per slot (-1 empty) and amount per slot (0 when empty). Always 24 entries.
    std::vector<std::int32_t> itemIds, itemStacks;
    /// Players who have it open; kept on the host.
    int playingLookingInside = 0;
    int placedInWorldLevel = 0;

    /// True while the level the record belongs to is the active one (mine or visiting island only).
    bool IsOnCorrectLevel() const;
    /// The active level: mine, else visiting island, else the island.
    void SetCorrectLevel();
    void SetToUnderGround() { placedInWorldLevel = static_cast<int>(ChestLevel::Mine); }
    void SetToOffIsland() { placedInWorldLevel = static_cast<int>(ChestLevel::VisitingIsland); }
    /// Tools and fuel items count one per slot, anything else its amount; summed without wrapping.
    int GetAmountOfItemInside(int checkingId) const;
    /// A new place after a carry: the viewers are cleared and the house flag follows the house position.
    void SetNewChestPosition(int newX, int newY, int newHouseX, int newHouseY);
    /// The object on the container's tile has a container part flagged as an auto-sorter.
    bool IsAutoSorter() const;

    /// Every slot empty.
    void clear();
    bool slotEmpty(int slot) const { return itemIds[static_cast<std::size_t>(slot)] < 0; }
    void setSlot(int slot, int id, int amount);
    int idAt(int slot) const { return itemIds[static_cast<std::size_t>(slot)]; }
    int stackAt(int slot) const { return itemStacks[static_cast<std::size_t>(slot)]; }
    /// The record's place: tile and exact house position ((-1, -1) outdoors).
    bool isAt(int x, int y, int houseX, int houseY) const {
        return xPos == x && yPos == y && insideX == houseX && insideY == houseY;
    }
};

/// A slot number a container has.
constexpr bool validChestSlot(int slot) { return slot >= 0 && slot < Chest::slots; }

/// The stored form of a container's contents and place.
struct ChestSave {
    std::vector<std::int32_t> itemId = std::vector<std::int32_t>(Chest::slots, 0);
    std::vector<std::int32_t> itemStack = std::vector<std::int32_t>(Chest::slots, 0);
    std::int32_t xPos = 0, yPos = 0;
    std::int32_t houseX = -1, houseY = -1;
    FIELDS(itemId, itemStack, xPos, yPos, houseX, houseY)

    /// Copies the contents and place of a container.
    void SaveChestDetails(const Chest& chest);
    /// The contents as they can be trusted: 24 entries of known ids and amounts of at least 0 in each
    /// array, else false (a damaged or foreign record is a failed read, never half a container).
    bool isSound() const;
    /// A new record for the island's (or a house's) container list; none when the record is unsound.
    bool LoadChestDetails() const;
    /// The same for the local player's stashes.
    bool LoadStash() const;
    /// The container this record describes (island level).
    Chest toChest() const;
};

/// All the island's containers, as the container file keeps them.
struct AllChestSaves {
    std::vector<ChestSave> allChests;
    FIELDS(allChests)
};

/// Contents arrays as they arrive from the host or a file: 24 entries, known ids or -1, amounts of at
/// least 0 where an item lies.
bool soundContents(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& stacks);

} // namespace fm
