#pragma once
// FishingLineHealthBar: the line's health beside the player while a fish is on. It fills from teal at
// full health to coral as the line wears, shakes and strains audibly while it suffers, and tells the
// player what to do in large letters: "Reel in!" while the fish rests and the line is slack, "Let it
// run!" while the fish pulls and the player reels against it. It shows only once the line has lost
// something and hides again when nothing has changed for a while. Published in `bar`.
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"

namespace fm {

class NetworkFishingRod;

class FishingLineHealthBar : public Behaviour {
public:
    static FishingLineHealthBar* bar;
    /// Seconds an unchanged bar stays up.
    static constexpr float showSeconds = 2;
    /// Where the bar rests, beside the player.
    static constexpr vec2 restPosition{-35, 0};

    Ref<UiRect> myTrans;
    Ref<Object> toHide;
    Ref<UiImage> healthBar;
    vec4 fullHealthColour{0.184f, 0.561f, 0.616f, 1}, lowHealthColour{0.91f, 0.396f, 0.31f, 1};
    Ref<AudioSource> mySound;
    Ref<Object> goText, stopText;
    /// Canvas units the bar jumps per unit of shake.
    float shakeStrength = 6;
    FIELDS(myTrans, toHide, healthBar, fullHealthColour, lowHealthColour, mySound, goText, stopText, shakeStrength)

    float lastShowingHealth = 1;
    float hideTimer = 0;
    vec2 shakePos{0};

    void showHealthbar();
    void shakeBar();
    void playSound();
    void stopSound();
    /// The fill's colour for a fill of 0..1.
    vec4 colourFor(float fill) const;
    bool showing() const;

    void onCreate() override;
    void onDestroy() override;

private:
    NetworkFishingRod* localRod() const;
    void hide();
    Routine barRoutine();
    Routine goAndStop();
};

} // namespace fm
