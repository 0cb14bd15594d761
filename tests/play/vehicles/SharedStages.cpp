// The vehicle scenarios' stages, shared rather than copied: the hosted and joined islands, the ways
// to stand the player and put an item in its hand, and the player stage they rest on.
#include "../condition/ToysStage.cpp"
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
