/*
 * Defines the shared window pointer, null at start, and two operations that only pass a message to
 * notBuiltYet.
 */
#include "tools/fishing/BugAndFishCelebration.h"

#include "engine/core/Fault.h"

namespace fm {

BugAndFishCelebration* BugAndFishCelebration::bugAndFishCel = nullptr;

void BugAndFishCelebration::openWindow(int) { notBuiltYet("open the catch window for a landed fish or netted bug"); }

void BugAndFishCelebration::openCompPoints(float) { notBuiltYet("show the points a competition catch earned"); }

} // namespace fm
