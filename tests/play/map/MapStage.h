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
/// From the title's Join window, starts looking for a host over loopback (the join itself follows in
/// step with the host).
bool searchForHost(Game& game, int port, int discoveryPort, const std::string& name);
/// Loads the first slot of the title's list; true once it hosts and the picture is painted.
bool loadIslandWithMap(Game& game);
/// Presses the map key until the full map is open (or shut), past the windows' short cool-down.
bool toggleMap(Game& game, bool open);
/// The connecting screen has gone: the guest's windows take presses.
bool guestReady();
/// Every marker this peer shows of players' placing, spawned or its own.
std::vector<mapIcon*> playerMarkers();
RenderMap& map();

} // namespace fm::test
