// The player scenarios' stage, shared so that the condition scenarios play on the same island and player.
#include "../player/PlayerStage.cpp"
