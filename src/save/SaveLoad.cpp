#include "save/SaveLoad.h"

#include "engine/core/Fault.h"

namespace fm {

void SaveLoad::openLoadWindow() { notBuiltYet("the save slot list and loading a chosen island"); }

} // namespace fm
