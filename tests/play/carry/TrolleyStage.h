#pragma once
// What the chest trolley scenarios share: a chest stood on a tile and filled to the last slot, its
// contents as one line of text to compare across peers, and the trolley part of the local player.
#include "../reshape/ReshapeStage.h"
#include "engine/math/Vec.h"

#include <string>

namespace fm {
class CharChestCarrier;
struct Chest;
} // namespace fm

namespace fm::test {

/// Host: stands a chest (a pine chest unless named) on the tile and fills every slot with a different
/// item and amount.
void standFullChest(ivec2 tile, const std::string& key = "pineChest");
/// "id:amount" of every slot, in order; empty for no record.
std::string contentsOf(const Chest* record);
/// The host's record of the container on an island tile, or none.
Chest* hostRecordAt(ivec2 tile);
/// The tile object id of the pine chest.
int pineChestId();
/// The local player's trolley part.
CharChestCarrier& localCarrier();
/// The selected quick-bar slot's item id.
int heldSlotItem();
/// Presses Interact, which answers once it has been held for a moment.
void pressInteract(const Frame& frame);

} // namespace fm::test
