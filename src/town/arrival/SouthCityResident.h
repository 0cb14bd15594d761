#pragma once
// SouthCityResident: a figure of the arrival's scenery, a fellow traveller aboard the airship. Each
// gets a look of its own drawn from the creator's tables, worn with its hair tucked under a hat; the
// one standing for the guide wears the guide's skin, and the one standing for the newcomer copies the
// local player's look. A seated figure sits, a walking one strolls slowly forward, tired from the trip.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Animator;
class CharacterBody;

class SouthCityResident : public Behaviour {
public:
    Ref<Animator> myAnim;
    bool sitting = false, walking = false, warmingHands = false;
    /// Stands for the guide, or for the local player.
    bool isZazavu = false, isPlayer = false;
    /// The hat the figure travels in (a worn model), over its tucked-in hair.
    std::string hat = "models/clothes/hat_cap.json";
    FIELDS(myAnim, sitting, walking, warmingHands, isZazavu, isPlayer, hat)

    /// How fast a walking figure strolls, per physics step of travel time.
    static constexpr float kStrollSpeed = 0.25f;
    /// Random looks are put on after a short random delay, so a crowd does not change all at once.
    static constexpr float kMostDelay = 0.25f;

    /// The hair shown now (null before the look is on).
    Object* hairObject() const { return hair_.get(); }
    vec3 startingPos() const { return startingPos_; }

    void onStart() override;
    void onEnable() override;
    void onFrame() override;
    /// Does nothing: a figure's steps come from its frame-by-frame stroll.
    void takeAStep() {}

private:
    Routine dress();
    void randomLook(CharacterBody& body);
    void copyLocalPlayer(CharacterBody& body);
    void wearHair(CharacterBody& body, int style, vec4 colour);
    void pose();
    Ref<Object> hair_, hat_;
    vec3 startingPos_{0};
    bool started_ = false;
};

} // namespace fm
