#pragma once
// EmotionEffects: the sounds and particles that go with a face's feelings (a laugh, tears, a thought
// cloud, steam of anger, clapping). Residents laugh in their own voice; players share one laugh.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class NPCIdentity;

class EmotionEffects : public Behaviour {
public:
    /// Named sounds of the sound list.
    std::string angrySoundEffect = "emote_angry", cryingSoundEffect = "emote_cry", clapingSound = "emote_clap";
    FIELDS(angrySoundEffect, cryingSoundEffect, clapingSound)

    void LaughEffect();
    void angryEffect();
    void cryingEffect();
    void thinkingEffect();
    void sighEffect() {}
    void playClappingSound();
    /// True on a resident's face (thinking shows only there).
    bool onResident() const;

    void onStart() override;

private:
    bool resident_ = false;
};

} // namespace fm
