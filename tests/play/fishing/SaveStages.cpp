// The save scenarios' stage, shared rather than copied: a new island and a load from the title.
#include "../saves/SaveStage.cpp"
