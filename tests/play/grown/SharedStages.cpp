// The save, travel and long-play stages these scenarios share with those programs: one copy of each here.
#include "../levels/LevelStage.cpp"
#include "../saves/SaveStage.cpp"
#include "../week/WeekStage.cpp"
