// The day's tasks drawn afresh.
#include "progression/tasks/DailyTaskGenerator.h"

#include "engine/core/Fault.h"

namespace fm {

void DailyTaskGenerator::generateNewDailyTasks() {
    notBuiltYet("draw the day's tasks and check distances toward them");
}

} // namespace fm
