#pragma once
// RenderMap: the map screen painted from the world grids, the mini-map circle and the teleport choice.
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
};

} // namespace fm
