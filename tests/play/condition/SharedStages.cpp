// The condition scenarios' stages, shared rather than copied: the player stage, and the ways to stand
// the player, find tiles, put an item in its hand and press the use button.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
