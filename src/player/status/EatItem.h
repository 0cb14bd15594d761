#pragma once
// EatItem: the behaviour of a food held in a player's hand, on every copy of the holder. Holding the
// use button lifts it to the mouth; the bite at the eat moment stores the food (on the eater's own
// peer only), and a full or sick player shakes their head instead and is told why.
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace fm {

class Animator;
class CharMovement;
class EquipItemToChar;
class ParticleSystem;

class EatItem : public Behaviour {
public:
    /// The holder's body animator, movement and held-item parts.
    Ref<Animator> parentAnim;
    Ref<CharMovement> myCharMovement;
    Ref<EquipItemToChar> holder;
    /// The eat moment is open to the local player while this is false.
    bool usingChanger = false;

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    /// Moments of the body's eating and refusing clips, relayed by the held-item component.
    bool onBodyEvent(std::string_view name);
    void EatObject();
    void giveToFullWarning();
    void PlayEatSound();
    void playEatAnimation();

private:
    bool isLocal() const;
    bool wasUsing_ = false;
    int frames_ = 0;
    double lastBite_ = -10;
};

} // namespace fm
