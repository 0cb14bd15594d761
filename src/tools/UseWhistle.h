#pragma once
// UseWhistle: on a held whistle. A blow is heard on every peer with a puff of notes from the whistle;
// the host then calls every creature of the whistle's kinds within its reach to trot over to the
// whistler (the creatures' own walk to a called point).
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

#include <cstdint>
#include <vector>

namespace fm {

class AnimalAI;
class ASound;

class UseWhistle : public Behaviour {
public:
    Ref<ASound> whistleSound;
    /// Kinds the whistle calls; a kind listed twice is called twice.
    std::vector<std::int32_t> callAnimalId;
    float whistleRadius = 10;
    /// Physics layers whose colliders count as creatures.
    unsigned animalLayer = 1u << 14;
    Ref<CharMovement> myChar;

    /// Every peer: the sound and the notes; the host: the call.
    void useWhistle();
    /// Host: the creatures the whistle reaches from where it is blown, with the holder facing `forward`,
    /// once per matching entry of the call list.
    std::vector<AnimalAI*> creaturesInReach(vec3 whistleAt, vec3 holderAt, vec3 forward) const;
    /// The wild kinds of the island's table that walk on land: what a plain whistle calls.
    static std::vector<std::int32_t> landKinds();

    void onCreate() override;
    void onFrame() override;

private:
    HeldUseButton use_;
};

} // namespace fm
