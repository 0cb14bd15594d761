// The stages of the reshaping and player scenarios, shared rather than copied: the host and guest of
// the main scene, standing beside a tile, and a drawn game with its standing player.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
