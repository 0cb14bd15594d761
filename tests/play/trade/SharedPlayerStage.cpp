// The player scenarios' stage, shared rather than copied: the same island, host and standing player.
#include "../player/PlayerStage.cpp"
