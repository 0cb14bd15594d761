// The saved-house scenario starts and loads islands through the title, as the save scenarios do.
#include "../saves/SaveStage.cpp"
