#pragma once
// DailyTaskGenerator: the three daily tasks and the task report every system feeds.
namespace fm {

class DailyTaskGenerator {
public:
    /// Counts `amount` towards the daily task of kind `task`.
    static void doATask(int task, int amount);
};

} // namespace fm
