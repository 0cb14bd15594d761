#pragma once
// TownManager: the town's rating, debt, deeds and what the town has unlocked.
namespace fm {

class TownManager {
public:
    static bool journalUnlocked();
};

} // namespace fm
