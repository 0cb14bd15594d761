#pragma once
// Damageable: the health of everything that can be hurt: players, creatures, vehicles, carried crates,
// balls and lanterns. Every kind of harm goes through it on the host: swings and projectiles, creature
// attacks, bombs and falling rocks, burning, and the player's own condition changes. The host alone
// writes `health` and the three status flags; every peer runs the health hook, which is where a hit
// becomes visible (the floating number, the flinch, sparks, the thump, the camera's jolt). Status
// effects (fire, poison, stun, regeneration) live in DamageableStatus.cpp, the hook in
// DamageableHook.cpp, the damage rule and the commands in Damageable.cpp.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class AnimalAI;
class CharMovement;
class Vehicle;

class Damageable : public NetworkBehaviour {
public:
    /// The kind of tool that may damage the object; carried for authoring, no rule reads it.
    enum class onlyDamageWithToolType { All = 0, Wood = 1, HardWood = 2, Stone = 3, HardStone = 4 };

    Damageable() = default;
    Damageable(const Damageable& other) = default;

    // --- Synchronised, in their change-bit order (1, 2, 4, 8).
    SyncVar<std::int32_t> health{this, 100, &Damageable::OnTakeDamage};
    SyncVar<bool> onFire{this, false, &Damageable::onFireChange};
    SyncVar<bool> poisoned{this, false, &Damageable::onPoisonChange};
    SyncVar<bool> stunned{this, false, &Damageable::onStunned};

    // --- Authored
    /// Upper bound of health. Local to each peer: a player's is set on its own peer and sent to the host.
    int maxHealth = 100;
    /// Where loot falls when a creature dies: one draw per point.
    std::vector<Ref<Object>> dropPositions;
    /// Loot table keys: the weighted table, and one extra draw at death ("" for none).
    std::string lootDrops, guaranteedDrops;
    /// The world object a destroyed object leaves behind, by template name ("" for none).
    std::string spawnWorldObjectOnDeath;
    /// Plays "TakeHit" on objects that are not creatures.
    Ref<Animator> myAnim;
    /// A dead creature is removed without waiting for its death animation.
    bool instantDie = false;
    /// Friendly objects are hurt only by hit boxes that may damage friends.
    bool isFriendly = false;
    /// Where the stun's stars circle; 2.5 above the object when not set.
    Ref<Object> headPos;
    /// Named sounds replacing the standard hit and final-hit sounds ("" for the standard ones).
    std::string customDamageSound, customDeathSound;
    onlyDamageWithToolType damageType = onlyDamageWithToolType::All;
    /// Damage divisor. A player's is set on the host from the defence buff.
    float defence = 1;
    bool fireImmune = false;
    bool lightStunImmune = false;
    /// Creature kinds whose attacks do not hurt this object.
    std::vector<std::int32_t> cantBeDamagedBy;
    FIELDS(maxHealth, dropPositions, lootDrops, guaranteedDrops, spawnWorldObjectOnDeath, myAnim, instantDie,
           isFriendly, headPos, customDamageSound, customDeathSound, damageType, defence, fireImmune, lightStunImmune,
           cantBeDamagedBy)

    // --- Looked up on the same object when enabled
    /// The creature this is the health of, or none: the object is a creature when it is set.
    Ref<AnimalAI> myAnimalAi;
    /// The player this is the health of, or none.
    Ref<CharMovement> myChar;
    /// Set when the object starts on the host.
    Ref<Vehicle> isVehicle;

    // --- Rule state (each peer's own; only the host's copy takes part in the rules)
    /// False during the invulnerability window after an accepted hit.
    bool canBeDamaged = true;
    /// False during the lock-out after a stun by light.
    bool canBeStunned = true;
    RoutineHandle regenRoutine;
    /// Invulnerability windows of objects and of creatures, and the regeneration tick.
    static constexpr float delayWait = 0.45f, animalWait = 0.125f, regenWait = 2.0f;

    // --- Host operations
    /// A hit: invulnerability window, knock-back, the dangerous wish, defence, then the new health.
    void attackAndDoDamage(int damageToDeal, Object* attackedBy, float knockBackAmount = 0);
    /// Health + dif, clamped to 0..maxHealth.
    void changeHealth(int dif);
    /// Health - damage, clamped; no window, no defence (burning).
    void doDamageFromStatus(int damageToDeal);
    bool checkIfCanBeDamagedBy(int animalId) const;
    /// Whether a loss of healthDif (negative) shows as a hit: flinch, sparks, shake.
    bool checkIfShouldShowDamage(int healthDif) const;
    AnimalAI* isAnAnimal() const;

    // --- Status effects, host (DamageableStatus.cpp)
    void setOnFire();
    void poison();
    void stun();
    void stunWithLight(int damageAmount);
    void unStun();
    bool isStunned() const { return stunned.get(); }
    void startRegenAndSetTimer(float newTimer, int level);

    // --- Commands from the owning client (a player's condition code for its own health)
    Command<std::int32_t> FM_REMOTE(CmdChangeHealth, &Damageable::hostChangeHealth);
    Command<std::int32_t> FM_REMOTE(CmdChangeHealthTo, &Damageable::hostChangeHealthTo);
    Command<std::int32_t> FM_REMOTE(CmdChangeMaxHealth, &Damageable::hostChangeMaxHealth);
    Command<> FM_REMOTE(CmdStopStatusEffects, &Damageable::hostStopStatusEffects);

    // --- Calls from the host to every peer
    CallToAll<> FM_REMOTE(RpcPutOutFireInWater, &Damageable::onPutOutFireInWater);
    CallToAll<> FM_REMOTE(RpcPlayStunnedByLight, &Damageable::onPlayStunnedByLight);

    void onEnable() override;
    void onStart() override;
    void onStartServer() override;
    void onStartClient() override;
    /// What every peer shows as the object stops existing on it: puffs where its loot falls, the
    /// scattered smoke of a wreck or a broken crate.
    void onStopNetwork() override;

    /// Pure parts of the rule, shared by the host's operations.
    /// The dealt damage of a hit: damage / defence clamped to 1..250, rounded half to even.
    static int dealtDamage(int damageToDeal, float defence);
    /// a + b clamped to lo..hi, without overflow whatever the operands.
    static int clampedSum(int a, int b, int lo, int hi);

private:
    // Hooks of the synchronised values
    void OnTakeDamage(const std::int32_t& oldHealth, const std::int32_t& newHealth);
    void onFireChange(const bool& old, const bool& now);
    void onPoisonChange(const bool& old, const bool& now);
    void onStunned(const bool& old, const bool& now);

    void hostChangeHealth(std::int32_t newHealth);
    void hostChangeHealthTo(std::int32_t newHealth);
    void hostChangeMaxHealth(std::int32_t newMaxHealth);
    void hostStopStatusEffects();
    void onPutOutFireInWater();
    void onPlayStunnedByLight();

    // Steps of the health hook
    void showLoss(int oldHealth, int h, int dif);
    void playHitSound(int h, bool visible);
    void reactByKind(int h, bool visible);
    /// Death of a creature on every peer (death animation, loot, back to the pool).
    void onAnimalDeath();
    /// Every peer: the death sound once the fall has played; then on the host the loot, once per drop
    /// point, and the creature goes back to its pool without a record.
    Routine disapearAfterDeathAnimation();
    /// Death of what is not a creature, on the host: a crate, a trap, what leaves a world object.
    void hostObjectDeath();
    /// The carrier of a carried object lets it go.
    void dropFromCarrier();
    /// One loot draw from a table, dropped at a point (creature loot counts toward the day's hunting).
    void dropLoot(const std::string& table, vec3 at, bool hunting);
    Routine DestroyWithDelay();

    /// Set once the object is in play: the health it starts with is no hit to show.
    bool live_ = false;

    bool isLocalPlayersOwn() const;
    bool hostSide() const;
    bool drivenVehicle() const;

    Routine invulnerable(float seconds);
    Routine onFireEffect();
    Routine poisionEffect();
    Routine stunnedRoutine();
    Routine stunTimer();
    Routine startHealthRegen(float seconds, int level);
    Routine coolOffSmokeParticles();
    /// The burn stops here: water object or water tile underfoot.
    bool standingInWater() const;
};

} // namespace fm
