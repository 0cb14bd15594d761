// The save scenarios' stage (a new island or a slot through the title), shared rather than copied.
#include "../saves/SaveStage.cpp"
