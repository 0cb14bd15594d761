// The reshaping helpers, shared rather than copied, for the condition scenarios that find tiles, hold
// tools and swing by real input (the player stage itself comes with Stage.cpp).
#include "../reshape/ReshapeStage.cpp"
