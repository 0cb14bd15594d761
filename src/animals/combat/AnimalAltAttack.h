#pragma once
// AnimalAltAttack: one special attack of a creature, beside its bite. A component may do several
// things in a fixed order: an area attack (an effect object such as a ground slam, a ring of spikes or
// a volley of falling rocks, or a wide hit box), a charge, a spin, a call that sets its kin on the
// target, summoning helpers, and spitting one or three projectiles. The host runs it; every peer plays
// the clip, sound and particles and makes its own copy of an area effect or projectile from the calls,
// the area effect from the one seed the host sends, so every screen shows the same attack.
#include "animals/combat/AttackEffects.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "presentation/audio/ASound.h"
#include "tools/ItemHitBox.h"

#include <string>

namespace fm {

class AnimalAI;
class AnimalAI_Attack;

class AnimalAltAttack : public NetworkBehaviour {
public:
    Ref<ItemHitBox> attackBox;
    float jumpTowardsDistance = 1;
    float attackStartAtFrame = 30;
    int totalAnimationFrames = 60;
    int framesHitBoxOn = 3;
    bool AOEAttack = true;
    float AOEWindUpTime = 1;
    /// The area effect's template name; without one the area attack opens `attackBox`.
    std::string aOESpawn;
    Ref<Object> AOEFireFrom;
    Ref<FireTongueAttack> tongueAttack;
    bool chargAttack = false;
    float chargeAtSpeedMultiplier = 3;
    float chargeTime = 1.5f;
    Ref<ASound> altChargeSound;
    bool spinAttack = false;
    bool callForHelp = false;
    Ref<ASound> callforHelpSound;
    unsigned animalLayer = 0;
    Ref<Object> headPos;
    bool spawnHelp = false;
    unsigned helpCheckLayer = 0;
    int maxHelpers = 5;
    int myHelperId = 35;
    bool fireProjectile = false;
    bool fire3Projectiles = false;
    Ref<ASound> altAttackSound;
    int projectileId = 1;
    std::string altAnimName = "AltAttack";
    FIELDS(attackBox, jumpTowardsDistance, attackStartAtFrame, totalAnimationFrames, framesHitBoxOn, AOEAttack,
           AOEWindUpTime, aOESpawn, AOEFireFrom, tongueAttack, chargAttack, chargeAtSpeedMultiplier, chargeTime,
           altChargeSound, spinAttack, callForHelp, callforHelpSound, animalLayer, headPos, spawnHelp, helpCheckLayer,
           maxHelpers, myHelperId, fireProjectile, fire3Projectiles, altAttackSound, projectileId, altAnimName)

    Ref<AnimalAI> myAi;
    Ref<AnimalAI_Attack> attacks;
    bool callforhelpReady = true;

    /// Host: every kind this component does, in order, each to its end.
    Routine Attack(Ref<Object> currentlyAttacking);
    Routine startAOE();
    /// Every peer: makes the area effect and starts it.
    void spawnAOEObject(std::int32_t randomSeed);
    Routine startChargeAttack();
    Routine startSpinAttack();
    bool checkIfNeedToCallForHelp() const;
    Routine startCallForHelp();
    void resetCallForHelpTimer();
    Routine callForHelpTimer();
    Routine startSpawnHelp();
    Routine startFireProjectile();
    Routine hitBoxOn();
    Routine emitCallSoundAndParticle();
    void playAltAttackSound();
    void playAltChargeSound();
    /// The area seed from a position and the clock: the same formula for every creature.
    static std::int32_t areaSeed(vec3 position, int hour, int minute);

    CallToAll<> FM_REMOTE(RpcAltAttack, &AnimalAltAttack::onAltAttack);
    CallToAll<std::int32_t> FM_REMOTE(RpcAltAttackAOE, &AnimalAltAttack::onAltAttackAOE);
    CallToAll<> FM_REMOTE(RpcCancelAttack, &AnimalAltAttack::onCancelAttack);
    CallToAll<> FM_REMOTE(RpcEndAlt, &AnimalAltAttack::onEndAlt);

    void onStart() override;
    void onStartServer() override;
    void onEnable() override;

private:
    void onAltAttack();
    void onAltAttackAOE(std::int32_t randomSeed);
    void onCancelAttack();
    void onEndAlt();
    Routine callForHelpClient();
    Routine fireProjectileClient();
    Routine spawnAOEClient(std::int32_t randomSeed);
    /// Waits `attackStartAtFrame` frames of frame time while the agent is on; false when it went off.
    bool agentActive() const;
    Routine windDown();
    /// After the wait before the effect: the agent went off (a stun), so the attack is called off.
    bool brokenOff();
    void fireShots();
    void lookUp();
    RoutineHandle callTimer_;
    /// This peer's pending side of the latest call: its sound, its shots or its area effect.
    RoutineHandle clientRoutine_;
};

} // namespace fm
