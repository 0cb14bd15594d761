#pragma once
// What the shop scenarios with a guest share: the host's start, with a building's room made at a tile
// both peers agree on (so that the same room, with the same seats and stalls, stands on each), and the
// guest's last steps, getting up from a shop's seat.
#include "../together/SharedIsland.h"
#include "interaction/CharPickUp.h"
#include "support/PeerGroup.h"
#include "support/TogetherStage.h"
#include "town/doors/BuildingInterior.h"
#include "town/doors/LoadBuildingInsides.h"

#include <functional>

#include <gtest/gtest.h>

namespace fm::test {

/// Makes the room of the building at tile (x, y) from the interior template `interior`, as its door
/// makes it, and shows it; false when no room came.
inline bool showInteriorAt(int x, int y, const char* interior) {
    BuildingInterior* room = LoadBuildingInsides::interiorFor(x, y, interior);
    if (!room) return false;
    room->room()->setActive(true);
    return true;
}

/// The host's start: boots and hosts the main scene as hostMainScene does, lets half a second pass, then
/// opens the shop's room with `openRoom`; false when any of it failed.
inline bool hostWithRoom(const std::function<bool()>& openRoom) {
    if (!hostMainScene()) return false;
    for (int i = 0; i < 30; ++i) frame();
    return openRoom();
}

/// The guest's end: gets up from the shop's seat it sits in, reports "up" once `seatFreed` holds, and
/// leaves as endGuestProcess does. A seat still taken after five seconds fails the test.
inline void getUpAndLeave(PeerChild& me, CharPickUp& hands, const std::function<bool()>& seatFreed) {
    hands.getUpFromShopSeat();
    if (!me.stepUntil(seatFreed, 300)) {
        ADD_FAILURE() << "the seat was not freed";
        return;
    }
    me.report("up");
    endGuestProcess(me, 30);
}

} // namespace fm::test
