#pragma once
// RangedWeapon: a held bow or thrower. The holder's first use lifts it to the eye (the aiming view and
// the cross hair); holding use draws the shot, which grows stronger up to `strengthMax`; letting go
// fires after a short delay, spending one of the ammunition items from the pockets. A shot is either a
// projectile that every peer flies for itself or, with `spawnAndFire`, a shared object that lands as
// the thrown item. Every copy of the weapon plays the draw and the shot; only the holder's own copy
// aims and fires.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class CharMovement;
class EquipItemToChar;
struct InventoryItem;

class RangedWeapon : public Behaviour {
public:
    // --- Authored
    /// Key of the ammunition item.
    std::string useAsAmmo;
    Ref<Object> lookable, faceCam;
    int projectileId = 0;
    float projectileDelay = 0.5f, holdToFireAgainDelay = 0.5f;
    float strengthMax = 5, chargeSpeed = 3;
    /// The looping draw sound and its loudest volume, times the sound volume.
    Ref<AudioSource> stretchSound;
    float stretchSoundMax = 0.1f;
    /// Named sound of each shot.
    std::string fireSound;
    /// What the aim ray can hit.
    unsigned canHitLayer = 23553;
    /// When set, a shot throws this shared template instead of firing a projectile.
    std::string spawnAndFire;
    FIELDS(useAsAmmo, lookable, faceCam, projectileId, projectileDelay, holdToFireAgainDelay, strengthMax, chargeSpeed,
           stretchSound, stretchSoundMax, fireSound, canHitLayer, spawnAndFire)

    // --- Found when enabled
    Ref<EquipItemToChar> attachedChar;
    Ref<CharMovement> connectedChar;
    int ammoId = -1;
    bool lookingDownSights = false;

    /// The pockets hold at least one round.
    bool canFire() const;
    void consumeAmmo();
    void updateAmmoCounter();
    void exitSights();

    /// The weapon an item is held as (its held template's), or none.
    static const RangedWeapon* ofItem(const InventoryItem& item);
    /// The strength after holding for `held` seconds.
    static float chargedStrength(float held, float chargeSpeed, float strengthMax);

    void onEnable() override;
    void onDisable() override;

private:
    bool local() const;
    bool holderUsing() const;
    void fire(float strength);
    Routine aimAndFire();
    Routine sights();
    Routine lookTarget();
    Routine leftHand();
};

} // namespace fm
