#pragma once
// FishScript: how a fish takes the bait, decided by the host. Now and then the fish looks just ahead
// of itself for a cast bobber; finding one, it swims up to it and nibbles a few times (each nibble
// twitches the bobber on every peer and, for the holder, the controller), and at last bites, which
// opens the rod's moment to strike. After a real bite, and when the bobber is dragged at it, the fish
// takes fright and ignores every bobber for a few seconds. A fish never goes for a bobber whose rod
// already has something on the line.
#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "engine/animation/Animator.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace fm {

class BobberScript;
class NetworkFishingRod;

class FishScript : public NetworkBehaviour {
public:
    /// How far ahead of the fish its search point lies, its height, and how far round it a bobber is seen.
    static constexpr float searchAhead = 1, searchHeight = 0.6f, searchRadius = 3.5f;
    /// How near the bobber must be for the fish to nibble at it, and how long a fright lasts.
    static constexpr float nibbleReach = 3, scaredSeconds = 3;
    /// A bite comes once the nibbles add up past this.
    static constexpr int nibblesBeforeBite = 8;

    Ref<AnimalAI> myAi;
    Ref<Animator> myAnim;
    Ref<AnimateAnimalAI> animalAnim;
    FIELDS(myAi, myAnim, animalAnim)

    /// The bobber the fish is going for, and its rod; empty when none.
    Ref<Object> lureInterestedIn;
    Ref<NetworkFishingRod> fishingRodInterestedIn;
    /// Seconds between looks, drawn once per fish.
    float myWaitTime = 0.75f;
    bool canSearch = true;
    bool fishInterestedAndBiting = false;

    /// Every peer: the fish lunges at the bobber.
    CallToAll<> FM_REMOTE(RpcFishBite, &FishScript::onFishBite);
    /// Every peer: a nibble at the rod with that network id.
    CallToAll<std::uint32_t> FM_REMOTE(RpcFakeFishBite, &FishScript::onFakeFishBite);

    /// Host: the fish ignores bobbers for a few seconds (after a bite, or when it breaks free).
    void fishStartScared();
    void clearInterestInLure();
    /// Host: the first bobber whose rod is free within the search sphere ahead of the fish, or null.
    BobberScript* findLure() const;

    void onCreate() override;
    void onStartServer() override;
    void onDisable() override;

private:
    Routine checkForLure();
    Routine fishRandomBites();
    Routine scaredFor();
    void onFishBite();
    void onFakeFishBite(std::uint32_t rodId);
    Routine showNibble(Ref<NetworkFishingRod> rod);
    void setInterested(bool interested);
    bool rodBusy() const;
    RoutineHandle search_, bites_, scared_;
};

} // namespace fm
