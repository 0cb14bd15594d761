/*
 * The save query and the two ways out of a game; each entry first calls notBuiltYet with a text
 * naming its task.
 */
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "save/SaveLoad.h"

namespace fm {

bool SaveLoad::savingInProgress() {
    notBuiltYet("saving the island");
    return false;
}

void SaveLoad::quitGame() {
    notBuiltYet("saving the island before the app ends");
    Engine::quit();
}

void SaveLoad::returnToMenu() { notBuiltYet("saving and going back to the title menu"); }

} // namespace fm
