// The condition scenarios' stage, shared rather than copied: the same island, host and standing
// player, with the reshaping helpers that find tiles, hold tools and swing by real input.
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
