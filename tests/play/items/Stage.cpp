// The player scenarios' stage, shared so that crafting is played on the same island and player object.
#include "../player/PlayerStage.cpp"
