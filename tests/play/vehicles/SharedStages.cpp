// The vehicle scenarios' stages, shared rather than copied: the hosted and joined islands, the ways
// to stand the player and put an item in its hand, the player stage they rest on, the trips between
// levels, a farm animal to pat, and a new island and a load through the title.
#include "../condition/ToysStage.cpp"
#include "../farm/FarmStage.cpp"
#include "../levels/LevelStage.cpp"
#include "../saves/SaveStage.cpp"
