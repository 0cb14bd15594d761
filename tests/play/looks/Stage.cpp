// The player scenarios' stage, shared so that the body is seen on the same island and player object.
#include "../player/PlayerStage.cpp"
