// The save and long-play stages these scenarios share with those programs: one copy of each here.
#include "../saves/SaveStage.cpp"
#include "../week/WeekStage.cpp"
