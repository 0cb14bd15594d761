#pragma once
// The host's own player at work on the shipped island, as the reshaping and carrying scenarios start.
#include "../player/PlayerStage.h"
#include "ReshapeStage.h"

#include "generation/island/GenerateMap.h"

namespace fm::test {

/// A player stage that shares its world as the host of a new game does, with the title menu put away
/// and a few frames run. For pictures it draws.
class WorkStage : public PlayerStage {
public:
    explicit WorkStage(bool drawing = false) : PlayerStage(2026, drawing) {
        if (ready()) shareWorld(5);
    }
    /// One frame of the stage.
    const Frame frame = [this] { game().step(); };
    /// The island's starting dock, where the scenarios look round for the tiles they work.
    static ivec2 dock() { return GenerateMap::instance()->landmarks.startingDockPosition; }
    /// Stands the player west of the growing tree nearest the dock, facing it, with an axe in hand; the
    /// tree's tile, or (-1, -1) when there is none or the ground would not hold.
    ivec2 toTreeWithAxe() {
        const ivec2 tree = treeWithRoomWest(dock());
        if (tree == ivec2(-1) || !standWestOf(frame, player(), tree)) return ivec2(-1);
        holdItem("roughAxe");
        return tree;
    }
};

} // namespace fm::test
