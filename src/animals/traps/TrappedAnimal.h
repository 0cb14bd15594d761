#pragma once
// TrappedAnimal: a crate holding a caught creature, which players carry like any other carryable. Every
// peer shows the creature's own model inside, turned at random. Carried to the trapper's drop-off it is
// delivered; put down anywhere else, or broken, it opens: the creature runs free on the spot, as hurt
// as it was when caught, and the trap comes back as an item. A strong creature that was not worn down
// first breaks out by itself after a few seconds.
#include "engine/animation/Animator.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Routine.h"
#include "presentation/audio/ASound.h"

#include <cstdint>
#include <string>

namespace fm {

class AnimalAI;
class PickUpAndCarry;

class TrappedAnimal : public NetworkBehaviour {
public:
    /// Key of the trap item given back when the crate opens.
    std::string trapItemDropAfterOpen;
    /// Where the creature's model sits inside the crate, and its size there.
    Ref<Object> animalInside;
    float insideScale = 0.55f;
    /// The crate's animator: bool "Caught" (held still, or bucking while it breaks out), triggers
    /// "Rattle" and "Open".
    Ref<Animator> anim;
    /// Keeps creatures from walking through the crate while it stands.
    Ref<NavObstacle> obs;
    /// What offers the pick-up, hidden once the crate opens.
    Ref<Object> interactBox;
    /// The knock of slats as the creature inside shifts.
    Ref<ASound> rattleSound;
    FIELDS(trapItemDropAfterOpen, animalInside, insideScale, anim, obs, interactBox, rattleSound)

    SyncVar<std::int32_t> trappedAnimalId{this, -1, &TrappedAnimal::onTrapAnimal};
    SyncVar<std::int32_t> trappedAnimalVariation{this, 0, &TrappedAnimal::onVariationSet};
    /// The creature is held; false once it broke out.
    SyncVar<bool> caught{this, true, &TrappedAnimal::onCaughtChange};
    CallToAll<> FM_REMOTE(RpcOpen, &TrappedAnimal::onOpen);

    /// The damage the creature had taken when it was caught.
    int animalInsideHealth = 0;

    /// The trap's strength: creatures stronger than this, and still fresh, break out.
    static int trapStrength(bool stickTrap) { return stickTrap ? 15 : 35; }
    /// Whether a creature breaks out of this trap at once: stronger than the trap, with more than two
    /// thirds of its health left, and in a stick trap more than two above the health it flees at.
    static bool breaksOut(bool stickTrap, int maxHealth, int health, float runAwayAtHealth);
    /// Whether a crate may hold this creature: a kind this island knows, in one of its kind's looks
    /// (look 0 alone for a kind with a single coat). Anything else is an empty crate.
    static bool isKnownCreature(int species, int variation);

    /// Host: the creature is caught in this crate.
    void holdCreature(const AnimalAI& creature, bool stickTrap);
    /// Host: the crate's health ran out.
    void OpenTrap();
    /// Host: the carrying player put the crate down away from a drop-off.
    void OpenOnServerWhenOnFloor();
    /// Host: the break-out.
    void startFreeSelfRoutine();
    /// The trap item's id, or -1.
    int trapItemId() const;
    bool isDelivered() const;
    /// The creature shown inside wears its kind's look number `variation`.
    void setVariationNo(int animalId, int variation);

    void onStartClient() override;
    void onStartServer() override;

private:
    void onTrapAnimal(const std::int32_t& old, const std::int32_t& now);
    void onVariationSet(const std::int32_t& old, const std::int32_t& now);
    void onOpen();
    void onCaughtChange(const bool& old, const bool& now);
    void showInside(int species);
    /// The crate stops standing in creatures' way and can no longer be lifted.
    void standAside();
    Routine rattle();
    Routine animalNotCaught();
    Routine openOnServer();
    Routine waitToOpenDelay();
    Routine openTheTrap();
    Ref<Object> shownModel_;
    bool opening_ = false;
};

} // namespace fm
