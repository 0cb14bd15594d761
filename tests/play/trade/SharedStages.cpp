// The trade scenarios' stages, shared rather than copied: the player stage and the ways to stand the
// player on the island.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
