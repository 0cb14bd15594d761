#include "progression/tasks/DailyTaskGenerator.h"

#include "engine/core/Fault.h"

namespace fm {

void DailyTaskGenerator::doATask(int, int) { notBuiltYet("counting daily tasks"); }

} // namespace fm
