#pragma once
// NPCManager: the roster of residents and the looks of the villagers that walk the island.
// Until this part of the game is built, its operations only say so.
#include <cstdint>

namespace fm {

class NPCManager {
public:
    /// Fill in a resident's looks on its character.
    static void fillVillagerDetails(std::uint32_t netId, int npcId, bool gen, int nameId, int skinId, int hairId,
                                    int hairColourId, int eyeId, int eyeColourId, int shirtId, int pantsId,
                                    int shoesId);
    /// Ask the host for every villager's looks.
    static void requestVillagerInventories();
    /// Give every resident its schedule for a date.
    static void giveSchedulesForDate(int day, int week, int month);
    /// Whether a resident has moved into town, how many have, and whether one is off on a weekday (1..7).
    static bool hasMovedIn(int npcNo);
    static int movedInCount();
    static bool isDayOff(int npcNo, int weekday);
};

} // namespace fm
