/*
 * Counts reported actions toward milestones and the three daily tasks, and makes travel reports
 * from the local body's movement. The static calls go through `generate` and do nothing while it
 * is null. A set has to exist in currentTasks before progress can be counted, shown or restored,
 * while milestones are fed without one. Icons are optional throughout: tasks progress and pay out
 * without them.
 */
#include "progression/tasks/DailyTaskGenerator.h"

#include "engine/scene/Registry.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "ui/hud/CurrencyWindows.h"
#include "vehicles/Vehicle.h"
#include "world/objects/ObjectTables.h"

#include <glm/geometric.hpp>

namespace fm {

DailyTaskGenerator* DailyTaskGenerator::generate = nullptr;

REGISTER_BEHAVIOUR(DailyTaskGenerator)

void DailyTaskGenerator::onCreate() { generate = this; }

void DailyTaskGenerator::onDestroy() {
    // Clears the pointer only if it is still this one, so a newer instance that has taken over
    // stays published.
    if (generate == this) generate = nullptr;
}

void DailyTaskGenerator::onStart() { buildIcons(); }

void DailyTaskGenerator::buildIcons() {
    if (!taskBar) return;
    for (int i = 0; i < 3; ++i) {
        taskIcons[i] = TaskIcon::make(taskBar.get(), i);
        taskIcons[i]->object().setActive(false);
    }
}

void DailyTaskGenerator::doATask(int taskType, int addAmount) {
    if (generate) generate->report(taskType, -1, addAmount);
}

void DailyTaskGenerator::doATaskTileObject(int taskType, int tileId, int addAmount) {
    if (generate) generate->report(taskType, tileId, addAmount);
}

// A tileId of -1 matches on kind alone. With tile 12, a harvest task for tile 7 is passed over,
// yet the milestone has already counted it.
void DailyTaskGenerator::report(int taskType, int tileId, int addAmount) {
    if (taskType <= None || taskType >= KindCount) return;
    if (MilestoneManager::manage) MilestoneManager::manage->doATaskAndCountToMilestone(taskType, addAmount);
    if (!currentTasks) return;
    for (int i = 0; i < 3; ++i) {
        Task& task = (*currentTasks)[i];
        if (task.taskTypeId != taskType) continue;
        if (tileId >= 0 && task.tileObjectToInteract != tileId) continue;
        task.points += addAmount;
        // The completed flag makes this happen once. At 4 of 5 points, a report of 3 gives 7 and
        // completes the task; later reports only raise the points.
        if (task.points >= task.requiredPoints && !task.completed) {
            task.completed = true;
            if (taskIcons[i])
                taskIcons[i]->completeTask();
            else
                PermitPointsManager::addPoints(task.reward);
        }
        if (taskIcons[i]) taskIcons[i]->fillWithDetails(task);
    }
}

bool DailyTaskGenerator::checkIfTaskDoubled(int toCheck) const {
    for (int kind : doublesCheck)
        if (kind == toCheck) return true;
    return false;
}

void DailyTaskGenerator::fillDailyTasksFromLoad(std::vector<int> newLoadedPoints) {
    loadedTaskCompletion = std::move(newLoadedPoints);
}

void DailyTaskGenerator::loadDailyTaskCompletion() {
    // Without a set the stored points are left untouched, so they can still be applied once one
    // exists.
    if (!loadedTaskCompletion || !currentTasks) return;
    std::vector<int>& stored = *loadedTaskCompletion;
    for (std::size_t i = 0; i < stored.size() && i < 3; ++i) {
        Task& task = (*currentTasks)[i];
        task.points = stored[i];
        // A restored task that had reached its amount counts as done; its reward was paid before.
        if (task.points >= task.requiredPoints) task.completed = true;
        if (taskIcons[i]) taskIcons[i]->fillWithDetails(task);
    }
    // The saved points are good for one set only. After this, a further call restores 0 instead of
    // old progress.
    for (int& value : stored) value = 0;
}

void DailyTaskGenerator::showTask(int index) {
    // Records the kind for checkIfTaskDoubled, so makeFirstSet clears the list before it starts.
    // The set must already exist here.
    doublesCheck.push_back((*currentTasks)[index].taskTypeId);
    if (TaskIcon* icon = taskIcons[index]) {
        icon->object().setActive(true);
        icon->fillWithDetails((*currentTasks)[index]);
    }
}

void DailyTaskGenerator::generateNewDailyTasks() {
    if (!generate) return;
    generate->drawSet();
    generate->startDistanceChecker();
}

void DailyTaskGenerator::generateFirstDailyTasks() {
    if (generate) generate->makeFirstSet();
}

void DailyTaskGenerator::makeFirstSet() {
    doublesCheck.clear();
    currentTasks.emplace();
    for (int i = 0; i < 3; ++i) {
        (*currentTasks)[i] = firstDayTask(i);
        showTask(i);
    }
    // Comes after the loop, since creating a task would overwrite points restored earlier.
    loadDailyTaskCompletion();
    if (CurrencyWindows::currency) CurrencyWindows::currency->closeJournal();
}

// ------------------------------------------------------------------------------------------ travel

void DailyTaskGenerator::startDistanceChecker() {
    // A second tracker running beside the first would report the same distance twice.
    if (!distanceRoutine_.running()) distanceRoutine_ = startRoutine(distanceTracker(), "distanceTracker");
}

namespace {
/// The vehicle kind of the flying gyro, whose distance also counts as flying.
constexpr int helicopterSaveId = 6;
} // namespace

Routine DailyTaskGenerator::distanceTracker() {
    co_await until([] { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->localChar; });
    Ref<CharMovement> body = NetworkMapSharer::Instance->localChar;
    glm::vec3 last = body->object().position();
    float distance = 0;
    for (;;) {
        co_await nextFrame();
        if (!body) {
            // A new body after a level change: follow it from where it stands.
            if (!NetworkMapSharer::Instance || !NetworkMapSharer::Instance->localChar) continue;
            body = NetworkMapSharer::Instance->localChar;
            last = body->object().position();
            continue;
        }
        const glm::vec3 now = body->object().position();
        // Steps of 0.1 or less, or of 3 and more, add nothing. Four frames of 0.3 make 1.2, which
        // sends one report and starts again from 0.
        distance += countedStep(glm::length(now - last));
        // Moves on even when the step didn't count, so a long jump is dropped once and not
        // measured again in the next frame.
        last = now;
        if (distance < 1) continue;
        distance = 0;
        // Driving, or carried along on something that moves (a rider is parented to what carries it).
        const bool riding = body->driving || body->object().parent() != nullptr;
        if (riding) {
            // A ridden farm animal is a vehicle with a mind of its own; the gyro counts as flying too.
            const auto* hands = body->object().get<CharPickUp>();
            // Stays null for a passenger, whose distance then counts as plain vehicle travel.
            const Vehicle* vehicle = hands && hands->drivingVehicle ? hands->currentlyDriving.get() : nullptr;
            doATask(vehicle && vehicle->myAi ? RideAnAnimal : TravelDistanceOnVehicle, 1);
            if (vehicle && vehicle->saveId == helicopterSaveId) doATask(FlyAHelicopter, 1);
        } else if (body->usingHangGlider) {
            doATask(HangGlide, 1);
        } else {
            doATask(TravelDistance, 1);
        }
    }
}

} // namespace fm
