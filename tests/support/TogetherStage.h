#pragma once
// The steps every host-and-guest scenario takes: the host hands the guest its ports and the tiles it
// works from, then waits in rounds for each step the guest reports (or for its failure); the guest,
// its part done, lets its last report reach the host and leaves the game, or ends its process.
#include "engine/math/Vec.h"
#include "engine/net/Network.h"
#include "support/PeerGroup.h"

#include <cstdlib>
#include <string>

namespace fm::test {

/// The ports the host listens on, as the guest's settings GAME_PORT and DISCOVERY_PORT.
inline void shareHostPorts(PeerGroup& group, int gamePort, int discoveryPort) {
    group.setSetting("GAME_PORT", std::to_string(gamePort));
    group.setSetting("DISCOVERY_PORT", std::to_string(discoveryPort));
}

/// A tile for the guest, as the settings NAME_X and NAME_Y.
inline void shareTile(PeerGroup& group, const std::string& name, ivec2 tile) {
    group.setSetting(name + "_X", std::to_string(tile.x));
    group.setSetting(name + "_Y", std::to_string(tile.y));
}

/// On the guest: a tile the host shared.
inline ivec2 sharedTile(const std::string& name) {
    return {std::stoi(peerSetting(name + "_X")), std::stoi(peerSetting(name + "_Y"))};
}

/// Rounds until the guest reports `key` or a failure, at most `maxRounds`; true only for `key`.
inline bool guestReached(PeerGroup& group, const std::string& key, int maxRounds, const std::string& role = "guest") {
    const bool came =
        group.runUntil([&] { return group.reported(role, key) || group.reported(role, "failed"); }, maxRounds);
    return came && !group.reported(role, "failed");
}

/// The guest's part is done: a few more frames carry its last report to the host, then it leaves.
inline void leaveTogether(PeerChild& me) {
    me.stepUntil([] { return false; }, 30);
    Network::stop();
    me.finish();
}

/// The guest's part is done: `frames` more frames carry its last report to the host, then its process
/// ends on the spot, its game left as it stands: the host's side of the test is the one that judges.
[[noreturn]] inline void endGuestProcess(PeerChild& me, int frames) {
    for (int i = 0; i < frames; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

} // namespace fm::test
