// The harm scenarios' stages, shared rather than copied: the player scenarios' island with its hosted
// standing player, and the reshaping scenarios' helpers for holding, swinging, hosting and joining.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
