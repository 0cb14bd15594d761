// The condition scenarios' stages, shared rather than copied: the ways to stand the player, put an
// item in its hand and press the use button (the player stage itself comes in through Stage.cpp).
#include "../reshape/ReshapeStage.cpp"
