// The player stage, shared rather than copied.
#include "../player/PlayerStage.cpp"
