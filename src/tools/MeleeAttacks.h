#pragma once
// MeleeAttacks: on a held weapon or swung tool, the swing that the body's animation starts: the hold
// on the holder's feet and facing around the hit, the swing sound and trail, the forward lunge and the
// stamina and wear of a swing. Only the holder's own peer decides a swing's effects; every other copy
// plays its sound, so each peer hears every swing.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "tools/ItemHitBox.h"

#include <string>
#include <vector>

namespace fm {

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
    /// Hit points past the tool's tip that some swings work ("toolDoesDamageToolPosNo").
    std::vector<Ref<Object>> otherToolPos;
    int showSwingPartsForFrames = 6;
    bool playSwingSoundWithPart = false;
    bool useEnergyOnSwing = true;
    bool consumeFuelOnSwing = true;
    /// Frames of the hit, before it and after it (60 a second).
    int attackFramesLength = 3, framesBeforeAttackLocked = 6, framesAfterAttackLocked = 10;
    bool lockedDuringAttack = false;
    float forwardSpeed = 0, forwardTime = 0;
    /// The swing's hit box; the first one below the object when not set.
    Ref<ItemHitBox> myHitBox;
    /// The hit box leaves the hand for a place fixed to the holder's body (`holdHitPos`, in the
    /// holder's space), so a swing reaches the same span in front whatever the arm is doing.
    bool hitBoxMovesToHoldPos = false;
    vec3 holdHitPos{0, 1.1f, 1.1f};
    FIELDS(myHitBox, hitBoxMovesToHoldPos, holdHitPos, swordSwing, otherToolPos, showSwingPartsForFrames, playSwingSoundWithPart, useEnergyOnSwing,
           consumeFuelOnSwing, attackFramesLength, framesBeforeAttackLocked, framesAfterAttackLocked,
           lockedDuringAttack, forwardSpeed, forwardTime)

    /// A swing is running on the holder's own peer.
    bool attackPlaying = false;
    bool lockingPos = false;

    void turnOnLookLockForFramesWithoutUsing(int frames);
    void attack();
    void lockPosForFrames(int frames);
    void toolDoesDamageToolPosNo(int noToUse);
    void playSwordSwingSound();
    void playSwingPartsForFrames();
    /// A new target of this swing's hit box: the holder's own peer asks the host to deal the hit.
    void attackAndDealDamage(Damageable& target);

    /// Gives a held weapon its swing: the item's own swing template ("Swing." and its key) when there
    /// is one, else the plain "Swing", made under the held object.
    static void attachTo(Object& held, const InventoryItem& item);
    /// The hit box a held item's swing is authored with, read by the host to stun and burn; none
    /// without a swing template of its own.
    static const ItemHitBox* authoredHitBox(const InventoryItem& item);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    CharMovement* holder() const;
    bool ownedHere() const;
    Routine swing();
    Routine remoteSwingSound();
    Routine lookLockFor(int frames);
    Routine positionLockFor(int frames);
    Routine trail();
};

} // namespace fm
