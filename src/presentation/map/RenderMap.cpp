#include "presentation/map/RenderMap.h"

#include "engine/core/Fault.h"

namespace fm {

bool RenderMap::mapOpen() {
    notBuiltYet("the map screen");
    return false;
}

bool RenderMap::teleportChoiceOpen() {
    notBuiltYet("the teleport choice of the map");
    return false;
}

bool RenderMap::mapCircleShown() {
    notBuiltYet("the mini-map circle");
    return false;
}

void RenderMap::refreshMap() { notBuiltYet("repaint the map before it opens"); }

void RenderMap::OpenMap() { notBuiltYet("open the map page"); }

void RenderMap::CloseMap() { notBuiltYet("close the map page"); }

void RenderMap::ChangeMapWindow() { notBuiltYet("re-lay the map window"); }

void RenderMap::RunMapFollow() { notBuiltYet("let the map follow the player"); }

} // namespace fm
