#include "progression/pedia/PediaManager.h"

#include "engine/core/Fault.h"

namespace fm {

void PediaManager::openPedia() { notBuiltYet("the encyclopaedia page"); }

void PediaManager::closePedia() { notBuiltYet("close the encyclopaedia page"); }

bool PediaManager::entryFullScreenShown() {
    notBuiltYet("the full-screen encyclopaedia entry");
    return false;
}

void PediaManager::closeEntryDetails() { notBuiltYet("close the full-screen encyclopaedia entry"); }

} // namespace fm
