#pragma once
// EmotionEffects: the sounds and particles that go with a face's feelings (a laugh, tears, a thought
// cloud, steam of anger, clapping). Residents laugh in their own voice; players share one laugh.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class EmotionEffects : public Behaviour {
public:
    /// Named sounds of the sound list.
    std::string angrySoundEffect = "emoteAngry", cryingSoundEffect = "emoteCry", clapingSound = "emoteClap";
    /// Set on residents' faces: they laugh in their own voice and show their thoughts.
    bool resident = false;
    FIELDS(angrySoundEffect, cryingSoundEffect, clapingSound, resident)

    void LaughEffect();
    void angryEffect();
    void cryingEffect();
    void thinkingEffect();
    void sighEffect() {}
    void playClappingSound();
};

} // namespace fm
