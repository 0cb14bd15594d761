// The records read when network play starts: the host's world records and each peer's own.
#include "save/SaveLoad.h"

#include "engine/core/Fault.h"

namespace fm {

void SaveLoad::loadVehicles() { notBuiltYet("load the vehicles"); }
void SaveLoad::loadBulletinBoard() { notBuiltYet("load the bulletin board"); }
void SaveLoad::loadDropsAndCarriedObjects() { notBuiltYet("load the dropped items and carried objects"); }
void SaveLoad::loadMapMarkersAndWeather() { notBuiltYet("load the map markers and the weather"); }
void SaveLoad::loadPrivateStash() { notBuiltYet("load the local player's private stash"); }
void SaveLoad::loadPhotosAsClient() { notBuiltYet("load this slot's photos as a client"); }

} // namespace fm
