#pragma once
// DailyTaskGenerator: the three daily tasks and the task report every system feeds.
namespace fm {

class DailyTaskGenerator {
public:
    /// Counts `amount` towards the daily task of kind `task`.
    static void doATask(int task, int amount);
    /// Draws the day's three tasks and starts the checker of distances walked toward them.
    static void generateNewDailyTasks();
};

} // namespace fm
