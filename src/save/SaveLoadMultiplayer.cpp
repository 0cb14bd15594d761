/*
 * The save manager's joining and leaving entries, each passing notBuiltYet a text that names its
 * record work.
 */
#include "engine/core/Fault.h"
#include "save/SaveLoad.h"

namespace fm {

void SaveLoad::LoadInvForMultiplayer() {
    notBuiltYet("read the joining slot's player, skills, recipes, licences and relations");
}

void SaveLoad::savePlayerBeforeLeaving() {
    notBuiltYet("save the local player's records into its slot before leaving the game");
}

} // namespace fm
