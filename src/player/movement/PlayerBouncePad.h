#pragma once
// PlayerBouncePad: a short-lived patch of ground on which characters jump far higher. It grows from a
// small size, stays a few seconds throwing particles, then switches off and removes itself. Each peer
// runs its own pad; only the local player's own copy ever uses its jump height.
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class CharMovement;

class PlayerBouncePad : public Behaviour {
public:
    /// What a pad adds to the jump height of a character standing on it.
    static constexpr float jumpBoost = 55;

    Ref<ParticleSystem> myPart;
    Ref<CapsuleCollider> jumpCollider;
    float startSize = 0.5f;
    /// Seconds the pad stays at full size.
    float remainingTime = 4;
    FIELDS(myPart, jumpCollider, startSize, remainingTime)

    std::vector<Ref<CharMovement>> charsOnPad;
    bool padActive = false;

    void onEnable() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void RemoveAllBuffs();
    void GiveBuff(CharMovement& character);
    void RemoveBuff(CharMovement& character);

private:
    Routine padRoutine();
    void setSize(float size);
    void emitFor(float size);
    bool onPad(const CharMovement* character) const;
};

} // namespace fm
