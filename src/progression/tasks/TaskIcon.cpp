/*
 * Shows one daily task as a round picture with a progress ring, a text and a reward. The static
 * builder lays out the parts and hands their references to the component; after that, filling in a
 * task copies its numbers and keeps a pointer to it, so the caller's Task must stay alive while
 * the icon tracks it. A routine then moves the ring over several frames towards the share of
 * points reached. Enabling the object empties the ring and fills it again from the tracked task,
 * and completing the task shows the tick and pays out the reward.
 */
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/GameSounds.h"
#include "presentation/audio/SoundManager.h"
#include "progression/ProgressUi.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

using namespace progressui;

REGISTER_BEHAVIOUR(TaskIcon)

namespace {
constexpr float smallIcon = 40, bigIcon = 75;
}

TaskIcon* TaskIcon::make(Object* parent, int index) {
    Object* o = node(parent, "Task" + std::to_string(index), at({0, 1}, {0, 0}, {300, 56}));
    auto* icon = o->add<TaskIcon>();
    // A round picture with a ring that fills as the task goes, and the words beside it.
    Object* disc = node(o, "Disc", at({0, 0.5f}, {0, 0}, {52, 52}));
    card(disc, "Back", fill(), cream, -1, true);
    card(disc, "Track", fill(2), track, -1);
    UiImage* ring = card(disc, "Ring", fill(2), teal, -1);
    ring->fillMethod = FillMethod::Radial;
    ring->fillAmount = 0;
    icon->TaskCircle = Ref<UiImage>(ring);
    card(disc, "Inner", fill(7), cream, -1);
    icon->IconImage = Ref<UiImage>(picture(disc, "Icon", fill(11), "icon:1"));
    UiImage* tick = card(disc, "Tick", at({1, 0}, {4, -4}, {22, 22}), {0.353f, 0.620f, 0.251f, 1}, -1);
    picture(tick->objectPtr(), "Mark", fill(3), "icon:13");
    icon->completedTick = Ref<Object>(tick->objectPtr());
    tick->object().setActive(false);

    UiImage* words = card(o, "Desc", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {58, 0}, {236, 44}},
                          {0.988f, 0.957f, 0.89f, 0.92f}, 12, false);
    icon->taskDescBox = Ref<Object>(words->objectPtr());
    Text* text = label(words->objectPtr(), "Text", {{0, 0}, {1, 1}, {0, 0.5f}, {10, 0}, {-60, -4}}, "", 16);
    text->autoSize = true;
    text->minSize = 10;
    icon->TaskText = Ref<Text>(text);
    Object* reward = node(words->objectPtr(), "Reward", {{1, 0}, {1, 1}, {1, 0.5f}, {-6, 0}, {50, 0}});
    icon->rewardBox = Ref<Object>(reward);
    icon->rewardText = Ref<Text>(label(reward, "Text", fill(), "", 15, TextAlign::Right, true, teal));
    return icon;
}

void TaskIcon::fillWithDetails(const Task& task) {
    // Tasks are told apart by address, not by content. The tick is therefore set here only when
    // the icon switches to another Task; for the same one, completeTask and onEnable take care of
    // it.
    if (&task != trackingTask || !trackingTask) {
        if (completedTick) completedTick->setActive(task.completed);
        trackingTask = &task;
    }
    TaskText->setText(task.missionText);
    points = task.points;
    // At least 1, because fillTheBar divides by it.
    requiredPoints = std::max(task.requiredPoints, 1);
    // A running routine is left alone, as it reads the new numbers on its next frame. An inactive
    // icon starts none; onEnable comes back here once it is shown.
    if (!fillRoutine.running() && object().activeInHierarchy()) fillRoutine = startRoutine(fillTheBar(), "fill");
    rewardText->setText("<sprite=15>" + std::to_string(task.reward));
    showPicture(*IconImage, MilestoneManager::taskPicture(task.taskTypeId));
    if (task.taskTypeId == DailyTaskGenerator::Harvest) {
        const WorldManager* world = WorldManager::instance();
        const TileObjectSettings* settings = world ? world->settingsOf(task.tileObjectToInteract) : nullptr;
        const Inventory* pockets = Inventory::instance();
        const int drop = settings && pockets ? pockets->idOfKey(settings->growth.harvestDrop) : -1;
        // A harvest shows what it yields; without a drop, the kind's own picture.
        if (drop >= 0) ItemIcons::show(*IconImage, drop);
    }
}

Routine TaskIcon::fillTheBar() {
    for (;;) {
        // Worked out anew each frame, so points gained while the ring is moving are taken in.
        const float target = static_cast<float>(points) / static_cast<float>(requiredPoints);
        UiImage& ring = *TaskCircle;
        // Also pulls the ring back at once when the target has dropped, for instance after a
        // switch to a task with less progress.
        if (ring.fillAmount >= target) {
            ring.fillAmount = std::min(target, 1.0f);
            co_return;
        }
        // Aims 0.1 past the target, since easing towards the target itself would only creep
        // closer. With target 0.5, an empty ring and a frame of 0.05 s, it adds 0.6 * 0.1 = 0.06.
        // The overshoot is cut back to the target by the test above on the next round.
        ring.fillAmount += (target + 0.1f - ring.fillAmount) * std::clamp(2 * Time::delta(), 0.0f, 1.0f);
        ring.fillAmount = std::min(ring.fillAmount, 1.0f);
        // Needed when there are more points than required: 7 of 5 gives a target of 1.4, which the
        // capped ring can never reach, and the loop would not end.
        if (ring.fillAmount >= 1 && target >= 1) co_return;
        co_await nextFrame();
    }
}

// Each call pays the reward again, so call it once for a finished task. It does not change the
// task's own completed flag.
void TaskIcon::completeTask() {
    if (completedTick) completedTick->setActive(true);
    if (SoundManager::Instance)
        SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.taskAcceptedSound.get());
    if (trackingTask) PermitPointsManager::addPoints(trackingTask->reward);
}

// The HUD has no other place to read a task, so the small form keeps its words and reward; the two
// forms differ in the size of the picture.
void TaskIcon::makeSmall() {
    // 40 + 12 gives 52, the size the disc was built with, so this undoes makeBig.
    if (Object* disc = object().find("Disc"))
        if (UiRect* r = disc->get<UiRect>()) r->sizeDelta = {smallIcon + 12, smallIcon + 12};
}

void TaskIcon::makeBig() {
    if (taskDescBox) taskDescBox->setActive(true);
    if (rewardBox) rewardBox->setActive(true);
    if (Object* disc = object().find("Disc"))
        if (UiRect* r = disc->get<UiRect>()) r->sizeDelta = {bigIcon, bigIcon};
}

void TaskIcon::onEnable() {
    // Dropping the old handle lets fillWithDetails start a new routine for the emptied ring.
    fillRoutine = {};
    if (TaskCircle) TaskCircle->fillAmount = 0;
    if (!trackingTask) return;
    // Set here because fillWithDetails skips the tick for a task it already tracks.
    if (completedTick) completedTick->setActive(trackingTask->completed);
    fillWithDetails(*trackingTask);
}

} // namespace fm
