// NPCDoesTasks, walking to a chosen task and doing it: the outdoor and indoor walks, facing the task,
// watering, chatting in pairs, petting, the festival items and gazing at the sky. The host runs all
// of it; the other peers see the walk, the held item and the calls.
#include "animals/farm/FarmAnimal.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCHoldsItems.h"
#include "residents/looks/NPCIk.h"
#include "residents/map/NPCMapAgent.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <array>

namespace fm {

namespace {

using Task = NPCDoesTasks::typeOfTask;

// Includes n, unlike Random::range: draw(2) gives 0, 1 or 2, so a test for 2 holds one time in
// three.
int draw(int n) { return Random::range(0, n + 1); }

/// The largest turn of one frame, in degrees.
constexpr float kTurnStep = 4;
/// A resident has reached a task this close; seats and farm animals are reached from further off.
constexpr float kReach = 2.5f, kSeatReach = 6, kPetReach = 15;
/// The emotions residents show one another after a festival chat.
constexpr std::array<int, 5> kFestivalEmotions{1, 8, 13, 17, 12};
/// The look-at-sky clap.
constexpr int kSkyEmotion = 12;

bool festivalToday() { return TownEventManager::townEventOn() != TownEventManager::TownEventType::None; }

} // namespace

// Turns one step and returns the degrees still left, which callers compare with 2 to stop. It
// returns 0, as if already facing, when there is no agent or no level direction to the target, so
// that their loops end.
float NPCDoesTasks::turnToward(vec3 target) {
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    if (!agent) return 0;
    Object& a = agent->object();
    vec3 d = target - a.position();
    // A vector of almost no length is not normalised, as that would divide by zero.
    d = glm::length(d) > 1e-5f ? glm::normalize(d) : vec3(0);
    d.y = 0;
    // Catches a target straight above or below, which has no direction left once the height is
    // dropped.
    if (glm::length(d) < 1e-5f) return 0;
    const quat wanted = math::lookRotation(d);
    const float left = glm::degrees(glm::angle(glm::normalize(wanted * glm::inverse(a.rotation()))));
    // Takes the shorter way round: 350 degrees becomes 10.
    const float angle = std::min(left, 360.f - left);
    // The share is chosen so that one call turns by kTurnStep: with 40 degrees left it is 4 / 40 =
    // 0.1, and 36 are returned. Below 4 degrees the share is capped at 1 and the turn is finished.
    // The test before it keeps the division away from zero.
    if (angle > 1e-3f) a.setRotation(glm::slerp(a.rotation(), wanted, std::min(1.f, kTurnStep / angle)));
    return std::max(0.f, angle - kTurnStep);
}

// Callers must look at hasTask afterwards: after eight seconds of turning without success the task
// is dropped here, and waterPlant and petAnimal then skip their action.
Routine NPCDoesTasks::faceCurrentTask() {
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    if (!agent) co_return;
    agent->updateRotation = false;
    float turnTimer = 0;
    while (myAi && myAi->myAgent && myAi->myAgent->isActiveAndEnabled() && turnTimer < 8 &&
           turnToward(taskPosition) > 2) {
        turnTimer += Time::delta();
        co_await nextFrame();
    }
    if (turnTimer >= 8) hasTask = false;
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = true;
}

// Each full pass first lets a fright or a greeting run, then walks or does the task, and last
// brings the target up to date. The task routines signal their end by clearing hasTask, which is
// read at the top of the next pass.
Routine NPCDoesTasks::walkToTask() {
    for (;;) {
        if (!hasTask || !myAi) co_return;
        // Waits one frame, not the whole talk; the empty branch further down is what keeps a
        // talking resident from being sent on.
        if (isTalking()) co_await nextFrame();
        if (!isFree() || !myAi->myManager || myAi->myManager->isInsideABuilding()) {
            hold(-1);
            currentTask = Task::None;
            hasTask = false;
            taskPosition = vec3(0);
            co_return;
        }
        // Fright comes before greeting, so a resident does not stop to wave with a hunter near.
        // Both may suspend for a long time, hence the test of myAi after them and the distance
        // measured only then.
        co_await checkIfShouldBeScared();
        co_await checkIfShouldGreet();
        if (!myAi) co_return;
        const float d = glm::distance(object().position(), taskPosition);
        // The reach depends on the task: at 5 units a seat counts as reached, while a crop does
        // not until under 2.5.
        const bool arrived = d < kReach || (currentTask == Task::FindingSeat && d <= kSeatReach) ||
                             (currentTask == Task::FindingAnimalToPet && d <= kPetReach);
        if (!arrived) {
            if (isTalking()) {
            } else if (!agentReady()) {
                hasTask = false;
            } else if (currentTask == Task::FindingSeat || myAi->canStillReachTaskLocation(taskPosition)) {
                // A destination is set only once the agent has finished its last one, so the path
                // is not restarted on each frame.
                if (agentArrived()) myAi->myAgent->setDestination(taskPosition);
            } else {
                hasTask = false;
                randomiseTasks();
            }
        } else {
            switch (currentTask) {
            case Task::FindingCrop:
                co_await waterPlant();
                break;
            case Task::FindingSeat:
                co_await sitDownInSeat();
                break;
            case Task::FindingSomeoneToTalkTo:
                co_await talkToOtherNpc();
                break;
            case Task::FindingAnimalToPet:
                // An animal counts as reached from 15 units, but is petted only within 2.5;
                // between the two the resident keeps walking up to it.
                if (d <= kReach) {
                    co_await petAnimal();
                } else if (wantsToPet && !myAi->canStillReachTaskLocation(taskPosition)) {
                    hasTask = false;
                    randomiseTasks();
                } else if (agentReady() && agentArrived()) {
                    // Near the animal but not yet beside it: walk on up to it, wherever it has wandered.
                    myAi->myAgent->setDestination(taskPosition);
                }
                break;
            case Task::HuntingBugs:
                co_await tryAndCatchTheBug();
                break;
            case Task::BlowingPartyHorn:
                co_await blowOnPartyHorn();
                break;
            case Task::HoldingBalloon:
                co_await holdingBalloon();
                break;
            case Task::HoldingKite:
                co_await HoldingKite();
                break;
            case Task::LookAtSkyAndClap:
                // Whole seconds from 10 to 24, as the upper bound is left out.
                co_await lookAtSkyAndClapServer(Random::range(10, 25));
                break;
            case Task::LookAtSkyAndGlee:
                co_await LookAtSkyAndGleeServer(Random::range(10, 25));
                break;
            default:
                break;
            }
        }
        // The task routines above can suspend for minutes, so the resident is tested again before
        // its fields are used.
        if (!myAi) co_return;
        WorldManager* world = WorldManager::instance();
        // Targets that move, such as a partner, a bug or an animal, have their position copied
        // afresh, and tasks that someone else has finished or taken are dropped.
        switch (currentTask) {
        case Task::FindingSomeoneToTalkTo:
            if (NPCAI* partner = wantsToTalkTo.get()) {
                if (partner->talkingTo.get() != 0 || partner->followingNetId.get() != 0)
                    hasTask = false;
                else
                    taskPosition = partner->object().position();
            }
            break;
        case Task::HuntingBugs:
            // Compared first, so the net is not taken in hand again on each frame.
            if (holdingId() != idOf(myBugNet)) hold(myBugNet);
            if (wantToCatch)
                taskPosition = wantToCatch->position();
            else
                hasTask = false;
            break;
        case Task::FindingAnimalToPet:
            if (wantsToPet) taskPosition = wantsToPet->position();
            break;
        case Task::FindingSeat:
            if (world && world->isSeatTaken(taskPosition, -1)) hasTask = false;
            break;
        case Task::FindingCrop:
            if (world && world->hasSquareBeenWatered(taskPosition)) hasTask = false;
            break;
        default:
            break;
        }
        co_await nextFrame();
    }
}

// The indoor counterpart of walkToTask: it has no fright check, acts only on talking and sitting,
// and ends when the resident is no longer inside a building.
Routine NPCDoesTasks::walkToTaskInside() {
    for (;;) {
        if (!hasTask || !myAi) co_return;
        if (isTalking()) co_await nextFrame();
        co_await checkIfShouldGreet();
        if (!myAi) co_return;
        if (!isFree() || !myAi->myManager || !myAi->myManager->isInsideABuilding()) {
            hold(-1);
            currentTask = Task::None;
            hasTask = false;
            taskPosition = vec3(0);
            co_return;
        }
        const float d = glm::distance(object().position(), taskPosition);
        const bool arrived = d < kReach || (currentTask == Task::FindingSeat && d <= kSeatReach);
        if (!arrived) {
            if (isTalking()) {
            } else if (agentReady() &&
                       (currentTask == Task::FindingSeat || myAi->canStillReachTaskLocation(taskPosition))) {
                if (agentArrived()) myAi->myAgent->setDestination(taskPosition);
            } else {
                hasTask = false;
            }
        } else if (currentTask == Task::FindingSomeoneToTalkTo) {
            co_await talkToOtherNpc();
        } else if (currentTask == Task::FindingSeat) {
            co_await sitDownOnInsideSeat();
        }
        if (currentTask == Task::FindingSomeoneToTalkTo)
            if (NPCAI* partner = wantsToTalkTo.get()) {
                if (partner->talkingTo.get() != 0 || partner->followingNetId.get() != 0)
                    hasTask = false;
                else
                    taskPosition = partner->object().position();
            }
        // Each pass waits its frame, so a greeting check that ends at once cannot spin the walk.
        co_await nextFrame();
    }
}

// The target tile is set and the can is in hand before the turn, and the can is in use for one
// taskGap. A failed turn skips the watering, but both ways end with hasTask cleared and the agent
// released.
Routine NPCDoesTasks::waterPlant() {
    stopAgent(true);
    co_await nextFrame();
    if (npcHolds) npcHolds->setTargetTile(taskTile());
    if (holdingId() != idOf(myWaterCan)) hold(myWaterCan);
    co_await faceCurrentTask();
    if (hasTask && npcHolds) {
        co_await seconds(taskGap);
        npcHolds->setUsing(true);
        co_await seconds(taskGap);
        // Tested again because npcHolds may have gone during the wait.
        if (npcHolds) npcHolds->setUsing(false);
        co_await seconds(taskGap);
        co_await seconds(taskGap);
    }
    hasTask = false;
    stopAgent(false);
}

// Claims work by net id, with 0 for nobody. Both residents are claimed in one go and let go after
// two to five seconds; if the partner is already taken, the chat is skipped and the routine goes
// on to its end.
Routine NPCDoesTasks::talkToOtherNpc() {
    NPCAI* partner = wantsToTalkTo.get();
    if (partner && myAi && partner->talkingTo.get() == 0 && partner->followingNetId.get() == 0) {
        partner->talkingTo = myAi->netId();
        myAi->talkingTo = partner->netId();
        co_await seconds(Random::range(2.f, 5.f));
        // Read again from wantsToTalkTo, as the pointer taken before the wait may no longer be
        // valid.
        if (NPCAI* still = wantsToTalkTo.get()) still->talkingTo = 0;
        if (myAi) myAi->talkingTo = 0;
    }
    // Does not depend on the chat having taken place. The two emotions are drawn separately, so
    // the pair may show different ones.
    if (festivalToday()) {
        RpcPlayEmotion(kFestivalEmotions[static_cast<std::size_t>(Random::range(0, 5))]);
        if (NPCAI* other = wantsToTalkTo.get())
            if (NPCDoesTasks* theirs = other->doesTask)
                theirs->RpcPlayEmotion(kFestivalEmotions[static_cast<std::size_t>(Random::range(0, 5))]);
        co_await seconds(2);
    }
    hasTask = false;
    co_await seconds(waitTime);
    // The kind of task is kept two times in three, and forgotten if the resident is no longer
    // free.
    if (!isFree() || draw(2) == 2) currentTask = Task::None;
}

Routine NPCDoesTasks::petAnimal() {
    stopAgent(true);
    co_await nextFrame();
    hold(-1);
    co_await faceCurrentTask();
    if (hasTask) {
        RpcPatAnimation();
        // The animal counts as patted today and answers with its hop and call on every peer.
        if (FarmAnimal* animal = wantsToPet ? wantsToPet->get<FarmAnimal>() : nullptr) animal->petOnServer();
        for (int i = 0; i < 4; ++i) co_await seconds(taskGap);
        hasTask = false;
    }
    // One time in three the kind of task is forgotten as well; otherwise only this animal is let
    // go.
    if (draw(2) == 2) currentTask = Task::None;
    wantsToPet = {};
    stopAgent(false);
}

Routine NPCDoesTasks::blowOnPartyHorn() {
    // The task is left as it is, so walkToTask comes back here on a later pass when the agent is
    // ready.
    if (!agentReady()) co_return;
    stopAgent(true);
    co_await seconds(taskGap);
    hold(partyHorn);
    co_await seconds(taskGap);
    if (npcHolds) npcHolds->setUsing(true);
    for (int i = 0; i < 4; ++i) co_await seconds(taskGap);
    if (npcHolds) npcHolds->setUsing(false);
    for (int i = 0; i < 3; ++i) co_await seconds(taskGap);
    co_await seconds(2);
    hold(-1);
    stopAgent(false);
    hasTask = false;
    currentTask = Task::None;
}

// The agent is not stopped, and the balloon stays in hand at the end, after 30 to 59 seconds.
Routine NPCDoesTasks::holdingBalloon() {
    hold(balloon);
    co_await seconds(Random::range(30, 60));
    hasTask = false;
    currentTask = Task::None;
}

// Wanders while holding the kite: on each arrival a new random point is chosen, unless the
// resident is talking. The time runs on during a talk.
Routine NPCDoesTasks::HoldingKite() {
    hold(festivalKite());
    for (float holdingTimer = float(Random::range(60, 180)); holdingTimer > 0; holdingTimer -= Time::delta()) {
        if (myAi && agentReady() && !isTalking() && agentArrived())
            myAi->myAgent->setDestination(myAi->getSureRandomPos());
        co_await nextFrame();
    }
    hasTask = false;
    currentTask = Task::None;
}

// The same length goes to the peers and to the wait here, so the host keeps the resident standing
// for as long as the gaze is shown.
Routine NPCDoesTasks::lookAtSkyAndClapServer(int secondsToLook) {
    stopAgent(true);
    RpcLookAtSkyAndClap(secondsToLook);
    co_await seconds(secondsToLook);
    hasTask = false;
    currentTask = Task::None;
    stopAgent(false);
}

Routine NPCDoesTasks::LookAtSkyAndGleeServer(int secondsToLook) {
    stopAgent(true);
    RpcLookAtSkyAndGlee(secondsToLook);
    co_await seconds(secondsToLook);
    hasTask = false;
    currentTask = Task::None;
    stopAgent(false);
}

void NPCDoesTasks::onLookAtSky(std::int32_t secondsToLook) {
    // The length comes over the wire: kept to what a gaze can last.
    stopRoutines("lookAtSky");
    // A length below 0 becomes 0 and one above maxSkySeconds is cut to it. Any earlier gaze was
    // stopped first, so its end cannot lower the new one.
    startRoutine(lookAtSkyForSeconds(std::clamp(secondsToLook, 0, maxSkySeconds)), "lookAtSky");
}

// The head looks up for the whole time and the clap fills the second half: with 20 seconds it
// starts after 10 and the body holds it for 10, while animateEmotion drops the face's emotion
// after two.
Routine NPCDoesTasks::lookAtSkyForSeconds(int secondsToLook) {
    NPCIk* look = get<NPCIk>();
    if (look) look->lookAtSky = true;
    co_await seconds(secondsToLook * 0.5);
    // Shares its routine name with onPlayEmotion, so the newer emotion replaces the older one,
    // whose timer would otherwise stop it early.
    stopRoutines("emotion");
    startRoutine(animateEmotion(kSkyEmotion), "emotion");
    if (myAi && myAi->myAnim) myAi->myAnim->setInt("Emotion", kSkyEmotion);
    co_await seconds(secondsToLook * 0.5);
    if (myAi && myAi->myAnim) myAi->myAnim->setInt("Emotion", 0);
    if (NPCIk* still = get<NPCIk>()) still->lookAtSky = false;
}

// Fired as a trigger, so unlike the wave and the clap no routine here has to reset it.
void NPCDoesTasks::onPatAnimation() {
    NPCAI* ai = get<NPCAI>();
    if (ai && ai->myAnim) ai->myAnim->setTrigger("Pet");
}

} // namespace fm
