// The reshaping stage's ways to stand the player on the island, shared rather than copied (the player
// stage itself comes with SharedPlayerStage.cpp).
#include "../reshape/ReshapeStage.cpp"
