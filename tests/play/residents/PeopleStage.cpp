// The residents' scenarios stand on the player scenarios' stage: the shipped scene, a generated
// island and this peer hosting, its player by the dock.
#include "../player/PlayerStage.cpp"
