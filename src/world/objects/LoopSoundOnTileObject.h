#pragma once
// playLoopSoundOnTileObject: the sound a placed object keeps up while it is shown — a clock's tick, a
// tank's hum, a music box's tune — from a point of the object, quiet beyond a few tiles and following
// the player's sound volume. It may also, every few seconds, play a sound of its own and let off a
// burst of particles there (bubbles rising in a tank). It lives on a child of the view named
// "LoopSound", which is shown while the object is, or only while its tile has the status its rules
// name; so the sound starts and stops on every peer with that status.
#include "engine/core/Event.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class AudioSource;
struct LoopSoundRules;

class playLoopSoundOnTileObject : public Behaviour {
public:
    Ref<AudioSource> myAudio;
    /// The source's own volume, taken from it when first shown; 0 until then.
    float defualtVolume = 0;
    bool useCoroutine = false;
    /// The sound (by name) and the effect (by name) of the periodic routine; "" for none.
    std::string soundForCoroutine, particlesToMatch;
    float waitTimeMin = 2, waitTimeMax = 8;
    bool setDefaultDistance = true;
    FIELDS(defualtVolume, useCoroutine, soundForCoroutine, particlesToMatch, waitTimeMin, waitTimeMax,
           setDefaultDistance)

    /// Heard fully within this distance, fading to silence at the far one.
    static constexpr float kNear = 1, kFar = 10;

    /// Gives a view its sounding child, shown.
    static void fitTo(Object& shown, const LoopSoundRules& rules);
    /// Shows or hides the view's sounding child for its tile's status.
    static void followStatus(Object& shown, const LoopSoundRules& rules, int status);
    /// Plays the source, when there is one and it is enabled (animation events and clock ticks).
    void playSoundForAnimation();

    void onEnable() override;
    void onDisable() override;

private:
    void applyVolume();
    Routine periodic();
    Subscription listening_ = 0;
    RandomSource random_;
};

} // namespace fm
