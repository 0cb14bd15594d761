// The fishing scenarios' stages, shared rather than copied: the player stage, the ways to stand the
// player and put an item in its hand, and the hosted and joined islands of the toy scenarios.
#include "../condition/ToysStage.cpp"
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
