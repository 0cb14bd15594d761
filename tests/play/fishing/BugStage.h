#pragma once
// What the bug and sea-creature scenarios share: a bug or a sea creature of a chosen species let out
// at a point by the host, and the shipped species of each kind.
#include "animals/bugs/BugTypes.h"
#include "engine/math/Vec.h"

#include <string>
#include <vector>

namespace fm::test {

/// Host: a live creature of the island's bug kind (or, with `underwater`, its sea-creature kind) at a
/// point, of the species `itemId`; none when it cannot be made.
BugTypes* letOut(int itemId, vec3 at, bool underwater = false);
/// The last shipped flying bug that stands its ground rather than attacking up close, so a player
/// can walk up to it with a net; -1 when none is shipped.
int calmFlier();
/// The shipped species: every bug item, or every sea-creature item, in catalogue order.
std::vector<int> shippedSpecies(bool underwater);

} // namespace fm::test
