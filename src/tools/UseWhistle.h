#pragma once
// UseWhistle: on a held whistle. A blow is heard on every peer with a puff of notes from the whistle;
// the host then calls every creature of the whistle's kinds within its reach to trot over to the
// whistler (the creatures' own walk to a called point). A pet whistle also makes a pet follow or stay,
// and a farmer's whistle pats the farm animals it calls now and then.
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
    /// A pet whistle: a called pet follows the whistler, or stays when it already follows them.
    bool isPetWhistle = false;
    /// A called farm animal is patted now and then (one call in ten).
    bool petsAllAnimalsThatHear = false;
    /// The whistle of a ridden kind: the nearest free animal of the first listed kind is brought near.
    bool callVehicleAnimal = false;

    /// Every peer: the sound and the notes; the host: the call.
    void useWhistle();
    /// Host: the creatures the whistle reaches from where it is blown, with the holder facing `forward`,
    /// once per matching entry of the call list.
    std::vector<AnimalAI*> creaturesInReach(vec3 whistleAt, vec3 holderAt, vec3 forward) const;
    /// The wild kinds of the island's table that walk on land: what a plain whistle calls.
    static std::vector<std::int32_t> landKinds();
    /// The kinds of the island's table that are pets: what a pet whistle calls.
    static std::vector<std::int32_t> petKinds();
    /// The owned farm kinds of the island's table: what a farmer's whistle calls.
    static std::vector<std::int32_t> farmKinds();
    /// The owned kinds of the island's table that can be ridden: what a saddle whistle calls.
    static std::vector<std::int32_t> mountKinds();

    void onCreate() override;
    void onFrame() override;

private:
    HeldUseButton use_;
};

} // namespace fm
