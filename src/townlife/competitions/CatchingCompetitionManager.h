#pragma once
// CatchingCompetitionManager: the town's bug-catching and fishing competitions: the day they are
// held, signing up, the log book and the scores. Until this part of the game is built, its
// operations only say so.
#include <string>

namespace fm {

class CatchingCompetitionManager {
public:
    static bool IsBugCompToday();
    static bool competitionActive();
};

} // namespace fm
