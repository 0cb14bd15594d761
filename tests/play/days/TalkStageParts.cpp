// The item windows' stage, shared so that the conversation window is played on the same island and player.
#include "../items/WindowsStage.cpp"
