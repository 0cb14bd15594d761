/*
 * Runs a shark on the host as two looping routines around one synced flag, isOnLand. The search
 * routine finds a bait, chases it and hooks the shark on the rod, and it leaves the chase when it
 * sees the flag set. The land routine starts when the ground check finds land, repeats that check
 * each frame and ends once the shark is in water. The check also sets the agent's areas and the
 * chase distance, so movement changes together with the flag. Peers get the lunge through a remote
 * call and the animator state through the flag's change callback.
 */
#include "animals/fish/CatchSharkScript.h"

#include "animals/AnimalManager.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Registry.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/effects/FootStepEffects.h"
#include "presentation/audio/SoundManager.h"
#include "tools/fishing/BobberScript.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(CatchSharkScript)

namespace {

constexpr int kSharkKind = 5;

NetworkFishingRod* rodOf(const BobberScript& bobber) {
    const FishingRodCastAndReel* rod = bobber.connectedToRod.get();
    return rod ? rod->networkVersion.get() : nullptr;
}

bool lineTaken(const NetworkFishingRod& rod) { return rod.fishOnLine.get() != NetworkFishingRod::nothingOnLine; }

float flatDistance(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

} // namespace

void CatchSharkScript::onStartServer() {
    // The flag is cleared and any old land routine stopped before the check, because the check
    // starts a new routine only when none is running. A leftover one would be taken for this
    // start's own.
    isOnLand = false;
    stopRoutine(returnToWater_);
    checkIfIsOnLand();
    clearInterestInLure();
    stopRoutine(search_);
    search_ = startRoutine(checkForLure(), "checkForLure");
}

void CatchSharkScript::onDisable() { clearInterestInLure(); }

// Borrows the navigation areas of the template creature of that kind. Without a manager, a
// template or an agent on it, the mask allows every area rather than none.
unsigned CatchSharkScript::areaMaskOf(int kind) const {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(kind) : nullptr;
    const NavAgent* agent = source ? source->get<NavAgent>() : nullptr;
    return agent ? agent->areaMask : NavAreas::everything;
}

void CatchSharkScript::checkIfIsOnLand() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !myAi) return;
    const vec3 at = object().position();
    // Tiles are two units wide and halves go to the even number: x = 7 gives 3.5 and so tile 4,
    // while x = 5 gives 2.5 and so tile 2.
    const int x = math::roundHalfEven(at.x / 2), y = math::roundHalfEven(at.z / 2);
    // Water needs a tile on the map, a bed below height 0 and the water flag, all at once. A shark
    // off the map therefore counts as stranded, and testing the map first keeps the lookups in
    // range.
    const bool water = WorldManager::isPositionOnMap(x, y) && world->heightMap(x, y) < 0 && world->waterMap(x, y);
    NavAgent* agent = myAi->myAgent.get();
    if (water) {
        isOnLand = false;
        if (agent) agent->areaMask = areaMaskOf(kSharkKind);
        myAi->waterOnly = true;
        if (myAttack) myAttack->chaseDistance = static_cast<float>(chaseDistanceWater);
        return;
    }
    isOnLand = true;
    if (agent) agent->areaMask = areaMaskOf(landWalkerKind);
    myAi->waterOnly = false;
    // The land routine calls this method again every frame, so without the running test each call
    // would start another copy.
    if (!returnToWater_.running()) returnToWater_ = startRoutine(returnToWaterWait(), "returnToWater");
    // The cast comes before the division to keep fractions: the default 15 gives 3, and 17 would
    // give 3.4 rather than 3.
    if (myAttack) myAttack->chaseDistance = static_cast<float>(chaseDistanceWater) / 5;
}

void CatchSharkScript::onLandChange(const bool&, const bool& now) {
    // The animator's flag is the reverse of the synced one.
    if (myAnim) myAnim->setBool("InWater", !now);
    if (!now)
        if (FootStepEffects* steps = get<FootStepEffects>()) steps->enterDeepWater();
}

Routine CatchSharkScript::returnToWaterWait() {
    // The land check that started this routine has just run; the next one is a frame later.
    co_await nextFrame();
    while (isOnLand.get()) {
        checkIfIsOnLand();
        if (!isOnLand.get()) break;
        const bool attacking = myAttack && myAttack->hasTarget();
        // A new goal is set only when the shark has no target and has reached its last goal, so
        // the search for water neither pulls it out of a fight nor repeats while it is still on
        // its way.
        if (!attacking && myAi && myAi->checkIfHasArrivedAtDestination())
            if (const WorldManager* world = WorldManager::instance()) {
                const vec3 water = world->findClosestWaterTile(object().position(), waterSearchTiles, true, -1);
                // No water near: the shark keeps heading where it was going rather than for the map's corner.
                if (water != vec3(0))
                    if (NavAgent* agent = myAi->myAgent.get(); agent && agent->enabled()) agent->setDestination(water);
            }
        co_await nextFrame();
    }
}

BobberScript* CatchSharkScript::findSharkLure() const {
    // The centre of the search lies one unit ahead at a fixed height of 0.6, whatever the shark's
    // own depth. With a radius of 3.5, a bobber at that height straight ahead is seen from 4 units
    // away (3 from the centre) but not from 5 (4 from the centre).
    vec3 point = object().position() + object().forward() * searchAhead;
    point.y = searchHeight;
    for (BobberScript* bobber : BobberScript::all()) {
        if (!bobber || !bobber->object().activeInHierarchy()) continue;
        if (glm::distance(bobber->object().position(), point) > searchRadius) continue;
        // Only the nearest bait counts, and only a bait meant for sharks.
        return bobber->catchSharks ? bobber : nullptr;
    }
    return nullptr;
}

void CatchSharkScript::clearInterestInLure() {
    lureInterestedIn.reset(nullptr);
    fishingRodInterestedIn.reset(nullptr);
    if (animalAnim) animalAnim->fishInterested(false);
}

Routine CatchSharkScript::checkForLure() {
    for (;;) {
        co_await seconds(searchSeconds);
        // Fighting and fleeing come before feeding: a busy shark looks at no bobber, and the empty
        // result also clears an older interest.
        const bool busy = (myAttack && myAttack->hasTarget()) || (myAi && myAi->isInjuredAndNeedsToRunAway());
        BobberScript* found = busy ? nullptr : findSharkLure();
        NetworkFishingRod* rod = found ? rodOf(*found) : nullptr;
        if (!rod) {
            clearInterestInLure();
            continue;
        }
        lureInterestedIn.reset(&found->object());
        fishingRodInterestedIn.reset(rod);
        // A moment's circling before it goes for the bait.
        for (float wait = Random::range(1.5f, 2.5f);
             wait > 0 && lureInterestedIn && lureInterestedIn->activeInHierarchy() && !isOnLand.get();
             wait -= Time::delta())
            co_await nextFrame();
        for (;;) {
            // The rod is tested for null before its line is read. Something else on the line ends
            // the chase, as does a bobber that is no longer active.
            if (!lureInterestedIn || !lureInterestedIn->activeInHierarchy() || isOnLand.get() ||
                !fishingRodInterestedIn || lineTaken(*fishingRodInterestedIn))
                break;
            NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
            if (agent && agent->enabled()) agent->setDestination(lureInterestedIn->position());
            if (animalAnim) animalAnim->fishInterested(true);
            co_await nextFrame();
            // A frame has passed, and either reference may have been emptied in it, for example by
            // onDisable().
            if (!lureInterestedIn || !fishingRodInterestedIn) break;
            // The shark swims on until the bait is within its reach, then lunges.
            const float reach = agent ? agent->stoppingDistance + agent->radius * 2 : 1.0f;
            // Height is left out of the comparison. With a stopping distance of 1 and a radius of
            // 0.5 the reach is 2 units; beyond that the loop goes round again, one turn a frame.
            if (flatDistance(object().position(), lureInterestedIn->position()) > reach) continue;
            // The holder and the held item are noted before the one-second wait, so that the same
            // pair can be asked for after it.
            EquipItemToChar* holder = fishingRodInterestedIn->myEquip.get();
            const int held = holder ? holder->currentlyHoldingItemId.get() : -1;
            if (holder && !lineTaken(*fishingRodInterestedIn)) RpcBiteHook();
            co_await seconds(1);
            NetworkFishingRod* line = fishingRodInterestedIn.get();
            const bool stillHeld = holder && held != -1 && fishingRodInterestedIn &&
                                   fishingRodInterestedIn->myEquip.get() == holder &&
                                   holder->currentlyHoldingItemId.get() == held;
            // The shark is hooked only if, after the wait, the same player still holds the same
            // item, the line is still free and the cast is complete. Otherwise the lunge was for
            // nothing.
            if (stillHeld && line && !lineTaken(*line) && line->isCastCompleted()) line->HookShark(netId());
            // One lunge for each find: hooked or not, the shark forgets the bait and waits out the
            // next search pause.
            break;
        }
        clearInterestInLure();
    }
}

void CatchSharkScript::onBiteHook() {
    if (myAnim) myAnim->setTrigger("WindUp");
    startRoutine(lungeLater());
}

Routine CatchSharkScript::lungeLater() {
    // The strike follows the wind-up by a tenth of a second, and the animator is tested again
    // because it may have gone in between.
    co_await seconds(0.1);
    if (myAnim) myAnim->setTrigger("BasicAttack");
}

void CatchSharkScript::playSharkJumpSound() {
    SoundManager* sounds = SoundManager::Instance;
    if (sounds) sounds->playASoundAtPoint(sounds->find(sharkJumpSound), object().position());
}

bool CatchSharkScript::onAnimationEvent(std::string_view name, int) {
    if (name != "playSharkJumpSound") return false;
    playSharkJumpSound();
    return true;
}

} // namespace fm
