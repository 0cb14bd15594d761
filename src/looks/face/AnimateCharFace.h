#pragma once
// AnimateCharFace: sits beside the body animator on a character's root and passes the animator's
// face events and its "Emotion" number on to the face. A lock keeps stray events of a clip that is
// fading out from changing the face: while locked only calls with a bypass argument get through.
#include "engine/scene/Behaviour.h"
#include "looks/face/EmotionEffects.h"
#include "looks/face/EyesScript.h"

namespace fm {

class Animator;

class AnimateCharFace : public Behaviour {
public:
    Ref<Animator> bodyAnim;
    Ref<EyesScript> eyes;
    Ref<EmotionEffects> myEmotionEffects;
    bool emotionsLocked = true;
    FIELDS(eyes, myEmotionEffects, emotionsLocked)

    void setFaceSleeping();
    void stopFaceSleeping();
    void stopFaceEmotion();
    void setFaceLaughing();
    void setHappyFace(int bypassLock);
    void setEyesClosed(int bypassLock);
    void setFaceAngry(int bypassLock);
    void setFaceCrying(int bypassLock);
    void setFaceThinking(int bypassLock);
    void setFaceSigh(int bypassLock);
    void setFacePumped(int bypassLock);
    void setFaceShocked(int bypassLock);
    void setFaceWorried(int bypassLock);
    void setFaceProud(int bypassLock);
    void setFaceQuestion(int bypassLock);
    void setFaceShy(int bypassLock);
    void setHappyGlee(int bypassLock);
    void setTriggerTalk();
    void playClappingSound();
    /// Locks the face, stops its emotion and sets "Emotion" to 0.
    void stopEmotions();
    /// Shows emote number n through the animator (unlocking the face).
    void setEmotionNo(int emotionNo);

    void onStart() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    bool blocked(int bypassLock) const { return emotionsLocked && bypassLock == 0; }
    EyesScript* face() const;
};

} // namespace fm
