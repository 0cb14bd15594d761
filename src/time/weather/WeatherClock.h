#pragma once
// What the weather's effects ask of the clock: the hour (noon when there is no clock yet) and whether
// the game is in the mine.
#include "time/RealWorldTimeLight.h"

namespace fm::weatherclock {

inline int hour() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour : 12; }
inline int minute() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentMinute : 0; }
inline bool underground() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround; }
inline int sunset() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->getSunSetTime() : 18; }

} // namespace fm::weatherclock
