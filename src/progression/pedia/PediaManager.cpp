#include "progression/pedia/PediaManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool PediaManager::isInPedia(int) {
    notBuiltYet("the encyclopaedia of catches");
    return false;
}

void PediaManager::addCaughtToList(int) { notBuiltYet("count a catch in the encyclopaedia"); }

} // namespace fm
