// The house scenarios stand on the player scenarios' stage: the shipped scene, a generated island and
// this peer hosting, its player on open ground; a cottage is stood in front of it as the night's
// building would leave one.
#include "../player/PlayerStage.cpp"
