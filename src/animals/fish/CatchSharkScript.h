#pragma once
// CatchSharkScript: the shark that takes a bait meant for it. On the host it keeps watch just ahead
// of itself for a bobber that catches sharks, swims up to it, lunges, and a second later hooks itself
// on the rod, which takes it out of the water for the fight. A shark that is landed comes back on the
// bank: there it moves as a land creature, snaps only at what is close, and makes for the nearest
// water until it is back in.
#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "engine/animation/Animator.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"

namespace fm {

class BobberScript;
class NetworkFishingRod;

class CatchSharkScript : public NetworkBehaviour {
public:
    static constexpr float searchAhead = 1, searchHeight = 0.6f, searchRadius = 3.5f, searchSeconds = 0.75f;
    /// How far (tiles) a stranded shark looks for water.
    static constexpr int waterSearchTiles = 10;
    /// The creature kind whose navigation areas a shark on land borrows.
    static constexpr int landWalkerKind = 3;

    Ref<AnimalAI> myAi;
    Ref<AnimalAI_Attack> myAttack;
    Ref<Animator> myAnim;
    Ref<AnimateAnimalAI> animalAnim;
    int chaseDistanceWater = 15;
    /// Named sound of the shark's leap.
    std::string sharkJumpSound = "sharkLeap";
    FIELDS(myAi, myAttack, myAnim, animalAnim, chaseDistanceWater, sharkJumpSound)

    Ref<Object> lureInterestedIn;
    Ref<NetworkFishingRod> fishingRodInterestedIn;
    SyncVar<bool> isOnLand{this, false, &CatchSharkScript::onLandChange};

    /// Every peer: the lunge at the bait.
    CallToAll<> FM_REMOTE(RpcBiteHook, &CatchSharkScript::onBiteHook);

    /// Host: land or water under the shark now, and the movement that goes with it.
    void checkIfIsOnLand();
    void clearInterestInLure();
    /// The first bobber within reach ahead that catches sharks, or null.
    BobberScript* findSharkLure() const;
    /// An animation event of the leap.
    void playSharkJumpSound();
    bool onAnimationEvent(std::string_view name, int argument) override;

    void onStartServer() override;
    void onDisable() override;

private:
    void onLandChange(const bool& old, const bool& now);
    void onBiteHook();
    Routine checkForLure();
    Routine returnToWaterWait();
    Routine lungeLater();
    unsigned areaMaskOf(int kind) const;
    RoutineHandle search_, returnToWater_;
};

} // namespace fm
