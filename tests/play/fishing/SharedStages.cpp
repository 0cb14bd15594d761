// The fishing scenarios' stages, shared rather than copied: the player stage and the ways to stand the
// player and put an item in its hand.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
