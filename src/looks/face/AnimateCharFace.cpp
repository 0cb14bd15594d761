/*
 * Relays a character's animation events to its face. onAnimationEvent finds the event's name in a
 * fixed table and calls the matching method, which hands it on to EyesScript or EmotionEffects if
 * the character has one. The lockable calls first check emotionsLocked, which is on by default;
 * setEmotionNo turns it off when an emote begins and stopEmotions turns it on again. The calls for
 * sleeping, stopping, talking and clapping pass whatever the lock says.
 */
#include "looks/face/AnimateCharFace.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <functional>
#include <string_view>
#include <unordered_map>

namespace fm {

EyesScript* AnimateCharFace::face() const { return eyes.get(); }

// The eyes and effects are searched for only when they have not been set beforehand; the animator
// is taken from this object in either case.
void AnimateCharFace::onStart() {
    bodyAnim = object().get<Animator>();
    if (!eyes) eyes = object().getInChildren<EyesScript>(true);
    if (!myEmotionEffects) myEmotionEffects = object().get<EmotionEffects>();
}

// The order matters: stopEmotion starts the blinking again and resets the mouth, so the closed
// eyes have to be set after it.
void AnimateCharFace::setFaceSleeping() {
    if (auto* f = face()) f->stopEmotion(), f->setSleeping();
}
void AnimateCharFace::stopFaceSleeping() {
    if (auto* f = face()) f->stopEmotion();
}
void AnimateCharFace::stopFaceEmotion() {
    if (auto* f = face()) f->stopEmotion();
}
// There is no bypass argument here, so the lock cannot be passed. Stopping first sets the emotion
// to None, which makes EyesScript take the laugh as new and start it from the beginning, even if
// the face was laughing already.
void AnimateCharFace::setFaceLaughing() {
    if (emotionsLocked) return;
    if (auto* f = face()) f->stopEmotion(), f->setFaceLaughing();
}

// The lockable face calls: each runs one face operation unless the face is locked and not bypassed.
#define FM_LOCKABLE(name, call)                                                                                        \
    void AnimateCharFace::name(int bypassLock) {                                                                       \
        if (blocked(bypassLock)) return;                                                                               \
        if (auto* f = face()) f->call();                                                                               \
    }
// While locked, an argument of 0 is dropped and any other number gets through; while unlocked, the
// argument makes no difference. Unlike setFaceLaughing, these do not stop the running emotion
// first.
FM_LOCKABLE(setHappyFace, setHappyEyes)
FM_LOCKABLE(setEyesClosed, setSleeping)
FM_LOCKABLE(setFaceAngry, setAngryEyes)
FM_LOCKABLE(setFaceCrying, setFaceCrying)
FM_LOCKABLE(setFaceThinking, setFaceThinking)
FM_LOCKABLE(setFaceSigh, setFaceSigh)
FM_LOCKABLE(setFacePumped, setFacePumped)
FM_LOCKABLE(setFaceShocked, setFaceShocked)
FM_LOCKABLE(setFaceWorried, setFaceWorried)
FM_LOCKABLE(setFaceProud, setFaceProud)
FM_LOCKABLE(setFaceQuestion, setFaceQuestion)
FM_LOCKABLE(setFaceShy, setFaceShy)
FM_LOCKABLE(setHappyGlee, setFaceGlee)
#undef FM_LOCKABLE

void AnimateCharFace::setTriggerTalk() {
    if (auto* f = face()) f->sayWord();
}

void AnimateCharFace::playClappingSound() {
    if (myEmotionEffects) myEmotionEffects->playClappingSound();
}

void AnimateCharFace::stopEmotions() {
    if (!bodyAnim) return;
    emotionsLocked = true;
    stopFaceEmotion();
    bodyAnim->setInt("Emotion", 0);
}

void AnimateCharFace::setEmotionNo(int emotionNo) {
    // Going from 1 to 3 clears the face and sets "Emotion" to 0 before the 3 is written below.
    // Sending 3 again skips this, so the face already showing is not disturbed. The lock is open
    // afterwards in both cases, also when the number is 0.
    if (bodyAnim && emotionNo != bodyAnim->getInt("Emotion")) stopEmotions();
    emotionsLocked = false;
    if (bodyAnim) bodyAnim->setInt("Emotion", emotionNo);
}

bool AnimateCharFace::onAnimationEvent(std::string_view name, int argument) {
    using Call = std::function<void(AnimateCharFace&, int)>;
    // Built at the first event and shared by all instances, which is why each entry takes the
    // component as an argument. The string_view keys point at literals, which live as long as the
    // program.
    static const std::unordered_map<std::string_view, Call> calls = {
        {"setFaceSleeping", [](AnimateCharFace& a, int) { a.setFaceSleeping(); }},
        {"stopFaceSleeping", [](AnimateCharFace& a, int) { a.stopFaceSleeping(); }},
        {"stopFaceEmotion", [](AnimateCharFace& a, int) { a.stopFaceEmotion(); }},
        {"setFaceLaughing", [](AnimateCharFace& a, int) { a.setFaceLaughing(); }},
        {"setHappyFace", &AnimateCharFace::setHappyFace},
        {"setEyesClosed", &AnimateCharFace::setEyesClosed},
        {"setFaceAngry", &AnimateCharFace::setFaceAngry},
        {"setFaceCrying", &AnimateCharFace::setFaceCrying},
        {"setFaceThinking", &AnimateCharFace::setFaceThinking},
        {"setFaceSigh", &AnimateCharFace::setFaceSigh},
        {"setFacePumped", &AnimateCharFace::setFacePumped},
        {"setFaceShocked", &AnimateCharFace::setFaceShocked},
        {"setFaceWorried", &AnimateCharFace::setFaceWorried},
        {"setFaceProud", &AnimateCharFace::setFaceProud},
        {"setFaceQuestion", &AnimateCharFace::setFaceQuestion},
        {"setFaceShy", &AnimateCharFace::setFaceShy},
        {"setHappyGlee", &AnimateCharFace::setHappyGlee},
        {"setTriggerTalk", [](AnimateCharFace& a, int) { a.setTriggerTalk(); }},
        {"playClappingSound", [](AnimateCharFace& a, int) { a.playClappingSound(); }},
        {"angryEffect",
         [](AnimateCharFace& a, int) {
             if (a.myEmotionEffects) a.myEmotionEffects->angryEffect();
         }},
        {"sighEffect",
         [](AnimateCharFace& a, int) {
             if (a.myEmotionEffects) a.myEmotionEffects->sighEffect();
         }},
    };
    auto it = calls.find(name);
    if (it == calls.end()) return false;
    it->second(*this, argument);
    // True means that the name is known, not that the face changed: the lock may have dropped the
    // call, or there may be no face.
    return true;
}

REGISTER_BEHAVIOUR(AnimateCharFace)

} // namespace fm
