#pragma once
// RenderMap: the map screen painted from the world grids, the mini-map circle and the teleport choice.
#include "engine/math/Vec.h"

#include <string_view>

namespace fm {

class RenderMap {
public:
    static bool mapOpen();
    static bool teleportChoiceOpen();
    static bool mapCircleShown();
    static void refreshMap();
    static void OpenMap();
    static void CloseMap();
    static void ChangeMapWindow();
    static void RunMapFollow();
    /// Makes the teleport icon of a direction ("north", "east", "south", "west", "private") if it is
    /// missing; the private one points at its tower's tile.
    static void checkMapButtons(std::string_view direction, vec2 privateTowerTile = {0, 0});
    /// The shared markers changed: their highlights are found again.
    static void rescanMarkerHighlights();
    /// Repaints the chunks whose layers changed.
    static void repaintChangedChunks();
};

} // namespace fm
