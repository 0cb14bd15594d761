// The house scenarios stand on the player scenarios' stage: the shipped scene, a generated island and
// this peer hosting, its player on open ground; a cottage is stood in front of it as the night's
// building would leave one.
// The player stage comes with the travel scenarios' one, which the airport scenario stands on.
#include "../levels/LevelStage.cpp"
// The guest scenarios host and join through the title, as the container scenarios do.
#include "../items/ChestStage.cpp"
