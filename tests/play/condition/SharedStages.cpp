// The condition scenarios' stages, shared rather than copied: the player stage and the helpers that
// stand the player, put an item in their hand and press the use button.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
