// The fish ponds' night: the ponds the night's pass met breed and lay roe on the host.
#include "engine/core/Fault.h"
#include "items/containers/ContainerManager.h"

namespace fm {

void FishPondManager::AddToPondToEndOfDayList(int, int) { notBuiltYet("list the ponds met by the night's pass"); }

void FishPondManager::DoFishPondNextDay() { notBuiltYet("let the night's ponds breed and lay roe"); }

} // namespace fm
