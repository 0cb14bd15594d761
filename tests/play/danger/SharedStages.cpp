// The danger scenarios' stages, shared rather than copied: the player stage, the ways to stand the
// player and put an item in its hand, the hosted and joined islands of the toy scenarios, and a new
// island and a load through the title.
#include "../condition/ToysStage.cpp"
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
#include "../saves/SaveStage.cpp"
