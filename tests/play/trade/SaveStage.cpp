// The trade scenarios that save and load start and load islands through the title, as the save scenarios do.
#include "../saves/SaveStage.cpp"
