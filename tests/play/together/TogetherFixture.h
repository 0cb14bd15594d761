#pragma once
// What the together scenarios share: every peer is the shipped game booted to its title, finding the
// others over loopback on ports of its own.
#include "engine/net/NetTypes.h"
#include "support/Game.h"

#include <functional>
#include <string>
#include <vector>

namespace fm {
class CharMovement;
}

namespace fm::test {

/// Boots to the title menu, with discovery on loopback and the given ports.
void bootToTitle(Game& game, int gamePort, int discoveryPort);
/// Taps the widget until `done` holds (a few frames after each tap); false when it never did.
bool tapUntil(Game& game, const char* widget, const std::function<bool()>& done, int tries = 30);
/// Clicks the middle of an interface element.
void tapObject(Game& game, Object& widget);
/// New island: the creation window, a name typed in, then confirmed: this peer hosts.
void createCharacterAndHost(Game& game, const std::string& name);
/// Whether the named object is shown.
bool shown(const Game& game, const char* name);
/// The spawned player characters this peer knows.
std::vector<CharMovement*> spawnedPlayers();
/// The player character of a connection on this peer, or null.
CharMovement* playerOf(ConnectionId connection);

} // namespace fm::test
