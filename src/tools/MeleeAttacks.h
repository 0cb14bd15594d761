#pragma once
// MeleeAttacks: on a held weapon or swung tool, the swing that the body's animation starts: the hold
// on the holder's feet and facing around the hit, the swing sound and trail, the forward lunge and the
// stamina and wear of a swing. Only the holder's own peer decides a swing's effects; every other copy
// plays its sound and effects, so each peer sees and hears every swing.
//
// Two animations drive it. The body's swing clip reaches it through the held-item component
// (`startAttack`, `makeSwingSound` and the like); the held tool's own clip, which every swing starts
// on every copy, calls the rest directly: the trail, the facing, the strike's ground particles and
// the short pause of the tool at the hit.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "tools/ItemHitBox.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Animator;
class BugTypes;
class CharMovement;
class CharInteract;
class Damageable;
class EquipItemToChar;
class ItemHitBox;
struct InventoryItem;

class MeleeAttacks : public Behaviour {
public:
    /// Named sound of the swing ("" for none).
    std::string swordSwing = "impactDamageSound";
    /// The tool's hit point: where the strike's ground particles rise and `toolDoesDamageToolPos`
    /// works the ground.
    Ref<Object> toolPos;
    /// Hit points past the tool's tip that some swings work ("toolDoesDamageToolPosNo").
    std::vector<Ref<Object>> otherToolPos;
    /// The trail that follows the swing; none for a swing without one.
    Ref<ParticleSystem> swingParts;
    int showSwingPartsForFrames = 6;
    bool playSwingSoundWithPart = false;
    /// The item is a weapon (its description shows damage per second).
    bool isWeapon = true;
    bool useEnergyOnSwing = true;
    bool consumeFuelOnSwing = true;
    /// Frames of the hit, before it and after it (60 a second).
    int attackFramesLength = 3, framesBeforeAttackLocked = 6, framesAfterAttackLocked = 10;
    bool lockedDuringAttack = false;
    float forwardSpeed = 0, forwardTime = 0;
    /// The player turns to the closest creature as the swing starts.
    bool faceTargetsWhenAttacking = false;
    /// While the item is used the player walks slowly; with `cantClimbWhileUsing` it cannot climb either.
    bool slowWalkWhileUsing = false;
    bool cantClimbWhileUsing = false;
    /// The swing's hit box; the first one below the object when not set.
    Ref<ItemHitBox> myHitBox;
    /// The hit box leaves the hand for a place fixed to the holder's body (`holdHitPos`, in the
    /// holder's space), so a swing reaches the same span in front whatever the arm is doing.
    bool hitBoxMovesToHoldPos = false;
    vec3 holdHitPos{0, 1.1f, 1.1f};
    /// The hit point rides on the holder's body as well (`holdToolPos`, in the holder's space): a tool's
    /// strike lands on the ground ahead of the holder, where the tile it works lies.
    bool toolPosMovesToHoldPos = false;
    vec3 holdToolPos{0, 0.2f, 1.8f};
    /// State machine of the held tool's own swing clip, played on the held object from each swing's
    /// start ("" for none).
    std::string toolAnimator;
    /// The area attack of special weapons: a template raised at each swing, or three projectiles of
    /// type `projectileId` fanned out from the hit box.
    std::string spawnAOEObjectOnAttack;
    bool fireProjectileAoe = false;
    int projectileId = 1;
    FIELDS(spawnAOEObjectOnAttack, fireProjectileAoe, projectileId, myHitBox, hitBoxMovesToHoldPos, holdHitPos, toolPos,
           toolPosMovesToHoldPos, holdToolPos, toolAnimator, swordSwing, otherToolPos, swingParts,
           showSwingPartsForFrames, playSwingSoundWithPart, isWeapon, useEnergyOnSwing, consumeFuelOnSwing,
           attackFramesLength, framesBeforeAttackLocked, framesAfterAttackLocked, lockedDuringAttack, forwardSpeed,
           forwardTime, faceTargetsWhenAttacking, slowWalkWhileUsing, cantClimbWhileUsing)

    /// The held object's own animator (its "speed" float is what the hit pause holds at 0).
    Ref<Animator> myAnim;
    /// Damage factor the last `charAttackForward` gave.
    float multiplier = 1;
    /// A swing is running on the holder's own peer.
    bool attackPlaying = false;
    bool lockingPos = false;
    /// This object has caught a bug: one held net catches one bug, however long the swing goes on.
    bool hasCaughtBug = false;

    /// Frames the hit pause holds the tool still.
    static constexpr int kPauseFrames = 8;
    /// Trail particles of `playSwingParticles` and of each frame of `playSwingPartsForFrames`.
    static constexpr int kSwingParticles = 8, kSwingParticlesPerFrame = 10;

    // --- The swing and its hits
    void attack();
    /// A new target of this swing's hit box: the holder's own peer asks the host to deal the hit.
    void attackAndDealDamage(Damageable& target);
    /// The swing's hit box touched a bug: the holder's peer catches it (src/animals/bugs/BugCatching.cpp).
    void catchBug(BugTypes& bug);
    /// The durability of a swing that strikes nothing (a night tool by day).
    void UseStaminaOnAttackForLocalPlayer();

    // --- Operations the animations call (the body's through the held-item component, the tool's directly)
    void lockPosForFrames(int frames);
    void turnOnLookLockForFrames(int frames);
    void turnOnLookLockForFramesWithoutUsing(int frames);
    void lookLockOn();
    void lookLockOff();
    void lockPlayerInPlace();
    void charAttackForward(float attackMultiplier);
    void faceTarget();
    void lockPositionAllowRotation();
    void lockPositionAndRotation();
    void rotationOnlyAttack_Start();
    void rotationOnlyAttack_End();
    void startAttackNoLock();
    void startAttackSlowWalk();
    void charStartAttackStill();
    void endAttackNoLock();
    void endAttackSlowWalk();
    void endAttackStill();
    void slowWalkNoClimb();
    void stopSlowWalkNoClimb();
    void startCharSneak();
    void endCharSneak();
    void toolDoesDamageToolPos();
    void toolDoesDamageToolPosNo(int noToUse);
    void playSwordSwingSound();
    void playSwingParticles();
    void playSwingPartsForFrames();
    void playGroundParticles();
    void pauseAttack();
    /// Runs the operation an animation event names; false for a name this swing does not answer.
    bool runEvent(std::string_view name, int argument);

    /// Gives a held weapon its swing: the item's own swing template ("Swing." and its key) when there
    /// is one, else the plain "Swing", made under the held object.
    static void attachTo(Object& held, const InventoryItem& item);
    /// Gives a swung tile tool its swing, from the template of its swing kind ("ToolSwing." and the
    /// kind's number); false when its kind has none (a rod, a can, a detector).
    static bool attachToolSwing(Object& held, const InventoryItem& item);
    /// The hit box a held item's swing is authored with, read by the host to stun and burn; none
    /// without a swing template of its own.
    static const ItemHitBox* authoredHitBox(const InventoryItem& item);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    CharMovement* holder() const;
    EquipItemToChar* holderEquip() const;
    CharInteract* holderInteract() const;
    /// The holder is this peer's own player.
    bool ownedHere() const;
    bool holderUsing() const;
    void spendSwing(bool stamina, bool durability);
    void openHitBox();
    void closeHitBox();
    void startToolAnimation();
    void moveOntoHolder(Object& part, vec3 localPosition);
    Routine swing();
    Routine endOfSwing();
    Routine remoteSwingSound();
    Routine lookLockFor(int frames);
    Routine positionLockFor(int frames);
    Routine trail();
    Routine pause();
    Routine useWatcher();
};

} // namespace fm
