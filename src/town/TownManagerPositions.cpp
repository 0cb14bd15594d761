/*
 * Answers both position queries by calling notBuiltYet with a short description, with the zero
 * vector as return value.
 */
#include "engine/core/Fault.h"
#include "town/TownManager.h"

namespace fm {

vec3 TownManager::lastSavedPos() {
    notBuiltYet("remember where the player last saved");
    return vec3(0);
}

vec3 TownManager::lastSleptPos() {
    notBuiltYet("remember where the player last slept");
    return vec3(0);
}

} // namespace fm
