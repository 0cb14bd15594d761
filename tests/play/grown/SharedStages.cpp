// The save, travel and long-play stages these scenarios share with those programs: one copy of each here.
#include "../condition/ToysStage.cpp"
#include "../farm/FarmStage.cpp"
#include "../fishing/BugStage.cpp"
#include "../levels/LevelStage.cpp"
#include "../saves/SaveStage.cpp"
#include "../week/WeekStage.cpp"
