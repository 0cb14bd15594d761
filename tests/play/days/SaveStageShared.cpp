// The save scenarios' stage, shared rather than copied: a new island started through the title, and a
// slot loaded from it.
#include "../saves/SaveStage.cpp"
