// The travel scenarios' stage (the lift, prints of levels), shared rather than copied.
#include "../levels/LevelStage.cpp"
