#pragma once
// Steps shared by the save scenarios: start a new island through the title, mark a recognisable state
// on it (pockets, wallet, a tile of each layer, the date), and read a slot back the way a load does.
#include "support/Game.h"
#include "support/PeerGroup.h"

#include <cstdint>
#include <string>

namespace fm::test {

/// The game a scenario's child process plays from the title, on the home folder its parent named: every
/// frame is one of the parent's rounds, so the parent hears from it each frame however slowly the
/// machine runs the island's start, a load or a save.
inline GameOptions firstRunGame() {
    return {.home = peerSetting("HOME"), .frame = [](bool drawn) {
                PeerChild& me = PeerChild::get();
                me.drawFrames(drawn);
                me.step();
            }};
}

/// The start of a save scenario's first process: a new island named "Pell" from the title, settled for
/// half a second; false, with "no island" reported as its failure, when none started.
bool startFirstRun(Game& game);
/// A save scenario's first process gives up: tells its parent why under "failed" and steps no more.
void failFirstRun(const std::string& why);
/// The end of a save scenario's first process: stopped as the desktop stops the game, it tells its
/// parent under "stopped" whether the save on the way out was written ("saved" or "not saved").
void stopAsTheDesktopDoes(Game& game);
/// A child's part ends early: it tells its parent why under "failed" and finishes.
void reportFailed(PeerChild& me, const std::string& why);
/// The parent's side: runs the first process (role "firstRun") on the home folder `home` until it has
/// finished and exited, and expects it to have saved on the way out; a report "failed" fails the test.
/// What it reported under `key` lands in `reported`.
void playFirstRun(const std::string& home, const std::string& key = {}, std::string* reported = nullptr);

/// Starts a new island from the title with the creator's confirm button, on `port` (a free one when 0);
/// true once the local player stands on it.
bool startNewIsland(Game& game, const std::string& name = "Wren", int port = 0);
/// Loads slot row `row` of the title's list and waits until it hosts; false when no host started.
bool loadFromTitle(Game& game, int row = 0);
/// Presses an interface element in the middle with the mouse.
void clickWidget(Game& game, const std::string& path);
/// A guest's side: types the host's loopback address in the join menu and joins it on `port`.
void joinTypedAddress(Game& game, int port);
/// A guest's side: true once its player stands on the host's island.
bool onIslandAsGuest();

/// Deletes from the slot folder `folder` the files the current format writes beside the older ones, so
/// that only what an older game would have left stays.
void leaveOnlyOlderFiles(const std::string& folder);

/// A state numbered `n`: wallet 1000 + n, pocket slot 3 holding n + 1 of the first real item, the
/// object layer of tile (305, 407) set to object id n, heights and grounds of (306, 407), water of
/// (307, 407), and the date's day.
void markState(int n);
/// Which state `markState` the live game shows, or -1 when the parts disagree.
int liveState();
/// Which state the slot holds when read as a load reads it, or -1 when its parts disagree. Throws when
/// the slot cannot be read.
int slotState(int slot);

/// The lowest id of a real item of the catalogue.
int firstRealItem();
/// The object id of a real tile object (not 0 or 1) for a state number.
int objectFor(int n);

} // namespace fm::test
