#pragma once
// The change rules of items: which machines take an item, how many at a time, how long they work and
// what comes out. The rules live in data/recipes/changers.json, one row per item and machine, and are
// folded into each item's definition (`InventoryItem::itemChange`) when the catalogue loads, so every
// other part of the game reads them from the item. The lookups below take the changer's tile object
// id and use the first row naming that machine.
#include "engine/core/Fields.h"
#include "engine/core/List.h"
#include "items/catalogue/ItemParts.h"

#include <string>
#include <vector>

namespace fm {

struct InventoryItem;

/// One row of data/recipes/changers.json: an item and the machines that take it.
struct ChangerRecipe {
    std::string item;
    std::vector<ItemChangeRule> changesAndTheirChanger;
    FIELDS(item, changesAndTheirChanger)
};

namespace changers {

/// Reads data/recipes/changers.json into the catalogue's items; a row naming an unknown item, a bad
/// amount or no result is refused with its file and row.
void mergeRecipes(List<InventoryItem>& catalogue);

/// The first rule of the item for the machine with this tile object id, or none.
const ItemChangeRule* ruleFor(const ItemChange& change, int changerId);
/// The result of one cycle: a fresh draw from the rule's table when it has one, else its item; -1
/// when no rule names the machine or the result is unknown.
int getChangerResultId(const ItemChange& change, int changerId);
int getChangeTime(const ItemChange& change, int changerId);
int getChangeDays(const ItemChange& change, int changerId);
int getCycles(const ItemChange& change, int changerId);
int getAmountNeeded(const ItemChange& change, int changerId);
bool checkIfCanBeDepositedServer(const ItemChange& change, int changerId);
/// The local pockets hold enough of `itemId` for some rule naming the machine.
bool checkIfCanBeDeposited(const ItemChange& change, int itemId, int changerId);
/// The depositing peer's tally: each rule naming the machine counts its task once and, when it
/// trains a skill, gives one experience and puts its result in the day's tally.
void checkTask(const ItemChange& change, int changerId);

} // namespace changers
} // namespace fm
