// The town-life scenarios host and join through the title as the container scenarios do, and find open
// ground with the player scenarios' helpers.
#include "../items/ChestStage.cpp"
#include "../player/PlayerStage.cpp"
