/*
 * Drives a fish on the host with three routines that work through shared fields. The search
 * routine picks a bobber, stores it with its rod, starts the bite routine and keeps steering
 * toward the bobber. The bite routine adds up nibbles until they make a real bite. Clearing the
 * two stored references ends both pursuits, because rodBusy() reads a missing rod as busy. A
 * fright turns canSearch off, and the third routine turns it on again after a delay. Remote calls
 * carry bites and nibbles to the peers.
 */
#include "animals/fish/FishScript.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "tools/fishing/BobberScript.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"

#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(FishScript)

namespace {

NetworkFishingRod* rodOf(const BobberScript& bobber) {
    const FishingRodCastAndReel* rod = bobber.connectedToRod.get();
    return rod ? rod->networkVersion.get() : nullptr;
}

bool hasSomethingOnLine(const NetworkFishingRod& rod) {
    return rod.fishOnLine.get() != NetworkFishingRod::nothingOnLine;
}

} // namespace

// The search period only keeps fish from all looking in step; it comes from a source of its own, so that
// making fish leaves the island's shared draws where they were.
void FishScript::onCreate() {
    // Static, so the fish draw in turn from one sequence. With this fixed seed, a source made for
    // each fish would give them all the same first number and so the same period.
    static RandomSource spread(1);
    myWaitTime = spread.range(0.5f, 1.0f);
}

void FishScript::onStartServer() {
    // A fish back from the pool starts unafraid, whatever fright it was in when it left.
    canSearch = true;
    fishInterestedAndBiting = false;
    clearInterestInLure();
    // A fright timer, bite routine or search left from before would otherwise go on changing the
    // fields just reset.
    stopRoutine(scared_);
    stopRoutine(bites_);
    stopRoutine(search_);
    search_ = startRoutine(checkForLure(), "checkForLure");
}

void FishScript::onDisable() {
    // Emptying the references is what makes a search or bite routine that is still waiting give up
    // at its next test.
    clearInterestInLure();
    fishInterestedAndBiting = false;
}

BobberScript* FishScript::findLure() const {
    const Object& me = object();
    vec3 point = me.position() + me.forward() * searchAhead;
    point.y = searchHeight;
    for (BobberScript* bobber : BobberScript::all()) {
        if (!bobber || !bobber->object().activeInHierarchy()) continue;
        const vec3 at = bobber->object().position();
        if (glm::distance(at, point) > searchRadius) continue;
        // A bobber with no networked rod, or with its line taken, is passed over and the scan goes
        // on, so a free one later in the list can still be found.
        if (const NetworkFishingRod* rod = rodOf(*bobber); rod && !hasSomethingOnLine(*rod)) return bobber;
    }
    return nullptr;
}

// A false result means the rod reference is set, which lets callers use it straight after the
// test.
bool FishScript::rodBusy() const { return !fishingRodInterestedIn || hasSomethingOnLine(*fishingRodInterestedIn); }

void FishScript::clearInterestInLure() {
    lureInterestedIn.reset(nullptr);
    fishingRodInterestedIn.reset(nullptr);
}

void FishScript::setInterested(bool interested) {
    if (animalAnim) animalAnim->fishInterested(interested);
}

Routine FishScript::checkForLure() {
    for (;;) {
        co_await seconds(myWaitTime);
        if (!canSearch) continue;
        BobberScript* found = findLure();
        if (!found) {
            clearInterestInLure();
            continue;
        }
        lureInterestedIn.reset(&found->object());
        // findLure() returns a bobber only when its rod exists, so the stored rod starts out set.
        fishingRodInterestedIn.reset(rodOf(*found));
        // The last bite routine may still be in one of its waits; left alone, it would nibble
        // alongside the new one.
        stopRoutine(bites_);
        bites_ = startRoutine(fishRandomBites(), "fishRandomBites");
        while (lureInterestedIn && !rodBusy()) {
            // Dragged at while nibbling, the fish darts off and keeps clear for a while.
            if (fishInterestedAndBiting && fishingRodInterestedIn->bobberScaresFish()) {
                clearInterestInLure();
                fishStartScared();
                break;
            }
            if (myAi) {
                // A real bite stores the bobber here as the thing to flee from, so that is undone
                // before the fish is sent toward a bobber again.
                myAi->currentlyRunningFrom.reset(nullptr);
                if (NavAgent* agent = myAi->myAgent.get(); agent && agent->enabled())
                    agent->setDestination(lureInterestedIn->position());
            }
            // This pause, half a second to a second, is also how often a drag on the bobber is
            // noticed.
            co_await seconds(myWaitTime);
        }
        clearInterestInLure();
    }
}

Routine FishScript::fishRandomBites() {
    int nibbles = 0;
    setInterested(true);
    for (;;) {
        if (rodBusy()) break;
        co_await seconds(Random::range(1.0f, 3.0f));
        // The bobber may have gone or the line been taken during the wait. Going back to the top
        // lets the test there end the routine.
        if (!lureInterestedIn || rodBusy()) continue;
        if (glm::distance(lureInterestedIn->position(), object().position()) >= nibbleReach) continue;
        // The first nibble takes one or two seconds more; later ones skip this because the flag is
        // then set.
        if (!fishInterestedAndBiting) co_await seconds(Random::range(1.0f, 2.0f));
        if (!lureInterestedIn || rodBusy()) continue;
        fishInterestedAndBiting = true;
        // Each draw adds 0 to 9. Draws of 3 and 5 make 8, which is still a nibble; a further 1
        // makes 9, past the limit of 8, and becomes the bite. A first draw of 9 bites at once.
        nibbles += Random::range(0, 10);
        if (nibbles <= nibblesBeforeBite) {
            RpcFakeFishBite(fishingRodInterestedIn->netId());
            continue;
        }
        RpcFishBite();
        co_await seconds(0.2);
        if (fishingRodInterestedIn) fishingRodInterestedIn->biteLine(netId());
        co_await seconds(0.7);
        // This must come before the references are cleared, since the fish flees from the stored
        // bobber.
        if (myAi && lureInterestedIn) myAi->currentlyRunningFrom = lureInterestedIn;
        clearInterestInLure();
        fishStartScared();
        break;
    }
    setInterested(false);
    fishInterestedAndBiting = false;
}

void FishScript::fishStartScared() {
    canSearch = false;
    // A second fright restarts the clock; the older timer would otherwise end it early.
    stopRoutine(scared_);
    scared_ = startRoutine(scaredFor(), "scared");
}

Routine FishScript::scaredFor() {
    co_await seconds(scaredSeconds);
    canSearch = true;
}

void FishScript::onFishBite() {
    if (myAnim) myAnim->setTrigger("Bitting");
}

void FishScript::onFakeFishBite(std::uint32_t rodId) {
    NetworkIdentity* identity = Network::find(rodId);
    NetworkFishingRod* rod = identity ? identity->object().get<NetworkFishingRod>() : nullptr;
    // The fish shows its bite even on a peer that cannot find the rod; only the bobber's twitch is
    // then left out.
    onFishBite();
    if (rod) startRoutine(showNibble(Ref<NetworkFishingRod>(rod)));
}

Routine FishScript::showNibble(Ref<NetworkFishingRod> rod) {
    co_await seconds(0.2);
    if (!rod) co_return;
    rod->fakeBitLine();
    if (rod->holderIsLocal() && InputMaster::input) InputMaster::input->doRumble(0.1f, 6);
}

} // namespace fm
