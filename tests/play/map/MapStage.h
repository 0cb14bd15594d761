#pragma once
// What the map scenarios share: a new island started through the title, the map screen's parts by
// name, and the markers a peer sees.
#include "support/Game.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace fm {
class mapIcon;
class RenderMap;
} // namespace fm

namespace fm::test {

/// Starts a new island from the title's New button and the creator's confirm button; true once the
/// local player stands on it and the island picture has been painted whole.
bool startIslandWithMap(Game& game, const std::string& name = "Wren", int port = 0, int discoveryPort = 0);
/// Finds the host over loopback from the title's Join window and joins; true once this guest stands
/// on the island and its picture is painted.
bool joinIslandWithMap(Game& game, int port, int discoveryPort);
/// Loads the first slot of the title's list; true once it hosts and the picture is painted.
bool loadIslandWithMap(Game& game);
/// Clicks the middle of an object with the mouse.
void clickObject(Game& game, Object& widget);
/// Presses the map key until the full map is open (or shut), past the windows' short cool-down.
bool toggleMap(Game& game, bool open);
/// Every marker this peer shows of players' placing, spawned or its own.
std::vector<mapIcon*> playerMarkers();
RenderMap& map();
/// Puts the local player down on dry land near the dock and waits for ground under it.
void standInland(Game& game);

} // namespace fm::test
