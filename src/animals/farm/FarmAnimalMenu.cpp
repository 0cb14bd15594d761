#include "animals/farm/FarmAnimalMenu.h"

#include "engine/core/Fault.h"

namespace fm {

bool FarmAnimalMenu::farmAnimalMenuOpen() {
    notBuiltYet("the farm animal window");
    return false;
}

void FarmAnimalMenu::openAnimalMenu(int, int) { notBuiltYet("the window to buy an animal of a kind"); }

void FarmAnimalMenu::openJournalTab() { notBuiltYet("the farm animal journal page"); }

void FarmAnimalMenu::closeJournalTab() { notBuiltYet("close the farm animal journal page"); }

} // namespace fm
