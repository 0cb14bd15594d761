/*
 * Holds the shared music manager pointer, null at first, and stores the master volume callers
 * choose.
 */
#include "presentation/audio/MusicManager.h"

#include "engine/core/Fault.h"

namespace fm {

MusicManager* MusicManager::manage = nullptr;

void MusicManager::changeVolume(float newVolume) {
    musicMasterVolume = newVolume;
    notBuiltYet("set the playing music's level from the music and master volumes");
}

} // namespace fm
