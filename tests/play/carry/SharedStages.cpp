// The stages of the level, reshaping and player scenarios, shared rather than copied: the host and
// guest of the main scene, standing beside a tile or in a lift, and a drawn game with its player.
#include "../levels/LevelStage.cpp"
