#pragma once
// What the farm scenarios share: owned animals made on the host by the dock, found again on any
// peer by name, and a night passed on every peer of a group.
#include "engine/math/Vec.h"

#include <functional>
#include <string>

namespace fm {
class CharMovement;
class FarmAnimal;
} // namespace fm

namespace fm::test {

/// The live farm animal with this name on this peer, or null.
FarmAnimal* farmAnimalNamed(const std::string& name);
/// The host's record index of the animal with this name, or -1.
int recordNamed(const std::string& name);
/// Host: an owned animal of a kind on open grass near the dock, `east` tiles along; its name.
bool makeOwnedAnimal(int kind, const std::string& name, int east);
/// Runs `frame` until the night under way has ended on this peer (its count of nights moved on),
/// confirming the end-of-day window as a player would; false when it did not end.
bool sleepThroughNight(const std::function<void()>& frame, int nightsBefore, int maxFrames = 9000);
/// This peer's count of nights passed.
int nightsPassed();
/// Host: an animal that stands still where it is (a hungry one walks off to its feeder), so a player
/// can walk up to it.
void holdStill(FarmAnimal& animal);
/// Walks up to the animal and presses Interact until it answers with a pat; true when it did.
bool patByHand(const std::function<void()>& frame, CharMovement& player, FarmAnimal& animal);

} // namespace fm::test
