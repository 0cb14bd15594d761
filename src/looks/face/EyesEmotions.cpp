// The twelve emotions of a face: each sets its lids and mouth, and runs its own routine of sounds and
// particles while it lasts.
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "looks/face/EmotionEffects.h"
#include "looks/face/EyesScript.h"
#include "looks/face/FacePieces.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"

namespace fm {

namespace {

// The fallback keeps the offsets below usable without a camera. Adding this vector to a position
// moves it away from the viewer, subtracting it brings it nearer.
vec3 cameraForward() {
    auto* rig = CameraController::control;
    return rig && rig->mainCamera ? rig->mainCamera->object().forward() : vec3(0, 0, 1);
}

void emit(ParticleSystem* ParticleManager::*which, vec3 at, int count) {
    auto* particles = ParticleManager::manage;
    if (particles && particles->*which) particles->emitParticleAtPosition(particles->*which, at, count);
}

void soundAt(Ref<ASound> GameSounds::*which, vec3 at) {
    auto* sounds = SoundManager::Instance;
    if (sounds && (sounds->sounds.*which)) sounds->playASoundAtPoint((sounds->sounds.*which).get(), at);
}

Object& root(Object& o) {
    Object* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

} // namespace

// Returns false when the emotion is already showing, so an event that fires again does not restart
// its routine or repeat its sound. Otherwise it clears the way for the new one: routines held in
// currentEmotion are stopped here, while those of Shocked and Shy, which are not held there,
// notice the changed playingCurrentEmotion and end by themselves.
bool EyesScript::beginEmotion(Emotion e, LidPose pose) {
    if (playingCurrentEmotion == e) return false;
    playingCurrentEmotion = e;
    // A blink would replace the lids set next, so blinking stops first; stopEmotion starts it
    // again.
    stopBlinking();
    setLid(pose);
    stopRoutine(currentEmotion);
    currentEmotion = {};
    return true;
}

// Goes through the same setters as the animation events, so showing the current emotion again has
// no effect. With no default case, a compiler can warn when an Emotion is added and not handled
// here.
void EyesScript::showEmotion(Emotion e) {
    switch (e) {
    case Emotion::None:
        stopEmotion();
        break;
    case Emotion::Laughing:
        setFaceLaughing();
        break;
    case Emotion::Crying:
        setFaceCrying();
        break;
    case Emotion::Thinking:
        setFaceThinking();
        break;
    case Emotion::Glee:
        setFaceGlee();
        break;
    case Emotion::Shocked:
        setFaceShocked();
        break;
    case Emotion::Worried:
        setFaceWorried();
        break;
    case Emotion::Proud:
        setFaceProud();
        break;
    case Emotion::Shy:
        setFaceShy();
        break;
    case Emotion::Sigh:
        setFaceSigh();
        break;
    case Emotion::Question:
        setFaceQuestion();
        break;
    case Emotion::Pumped:
        setFacePumped();
        break;
    }
}

void EyesScript::setFaceLaughing() {
    if (beginEmotion(Emotion::Laughing, LidPose::Happy)) currentEmotion = startRoutine(laughLoop(), "emotion");
}
void EyesScript::setFaceCrying() {
    if (beginEmotion(Emotion::Crying, LidPose::Sad)) currentEmotion = startRoutine(cryLoop(), "emotion");
}
void EyesScript::setFaceThinking() {
    if (beginEmotion(Emotion::Thinking, LidPose::Half)) currentEmotion = startRoutine(thinkOnce(), "emotion");
}
void EyesScript::setFaceGlee() {
    if (beginEmotion(Emotion::Glee, LidPose::Happy)) currentEmotion = startRoutine(gleeLoop(), "emotion");
}
void EyesScript::setFaceShocked() {
    if (!beginEmotion(Emotion::Shocked, LidPose::Shocked)) return;
    setMouth(MouthCell::Wide1);
    soundAt(&GameSounds::shockedSound, root(object()).position());
    emit(&ParticleManager::shockedPart, object().position() + cameraForward(), 10);
    // The handle is deliberately not put into currentEmotion: stopping this routine from there
    // would skip the lines after its loop, and the shocked iris would stay.
    startRoutine(shockedHold(), "shocked");
}
void EyesScript::setFaceWorried() {
    if (!beginEmotion(Emotion::Worried, LidPose::Sad)) return;
    soundAt(&GameSounds::worriedSound, root(object()).position());
    currentEmotion = startRoutine(worriedLoop(), "emotion");
}
void EyesScript::setFaceProud() {
    if (beginEmotion(Emotion::Proud, LidPose::Angry)) currentEmotion = startRoutine(proudOnce(), "emotion");
}
void EyesScript::setFaceShy() {
    if (!beginEmotion(Emotion::Shy, LidPose::Half)) return;
    setMouth(MouthCell::Talk2);
    // Not held in currentEmotion either, so that the loop can end by itself and reach the happy
    // mouth after it.
    startRoutine(shyLoop(), "shy");
}
// This one has no routine: the sound and the puff happen once, and lids and mouth stay as set
// until something else changes them.
void EyesScript::setFaceSigh() {
    if (!beginEmotion(Emotion::Sigh, LidPose::Sad)) return;
    supriseMouth();
    soundAt(&GameSounds::sighSound, root(object()).position());
    emit(&ParticleManager::sighPart, object().position() + object().forward() * 0.25f, 1);
}
void EyesScript::setFaceQuestion() {
    // A question leaves the eyes and their blinking as they are.
    if (playingCurrentEmotion == Emotion::Question) return;
    // These are the steps of beginEmotion without the lids and the blinking. The new value also
    // ends a Shocked or Shy routine that is still running.
    playingCurrentEmotion = Emotion::Question;
    stopRoutine(currentEmotion);
    currentEmotion = {};
    soundAt(&GameSounds::questionSound, root(object()).position());
    emit(&ParticleManager::questionPart, object().position() + vec3(0, 1, 0), 1);
}
void EyesScript::setFacePumped() {
    if (!beginEmotion(Emotion::Pumped, LidPose::Angry)) return;
    happyMouth();
    emit(&ParticleManager::pumpedParticle, object().position() + cameraForward(), 10);
}

void EyesScript::stopEmotion() {
    // Set before anything else, since the emotion loops compare against it. It also lets the same
    // emotion be started again afterwards.
    playingCurrentEmotion = Emotion::None;
    startBlinking();
    stopRoutine(currentEmotion);
    currentEmotion = {};
    setMouth(MouthCell::Rest);
    eyeOffset = vec2(0);
}

Routine EyesScript::laughLoop() {
    // Each pair is a mouth and how many waits of mouthWait it lasts. One round takes 2 + 3 + 2 + 4
    // + 3 + 2 = 16 waits, and the laugh effect comes once in it, after the first 7, when the mouth
    // is widest.
    static constexpr std::pair<MouthCell, int> steps[] = {{MouthCell::Rest, 2},  {MouthCell::Wide0, 3},
                                                          {MouthCell::Wide1, 2}, {MouthCell::Wide2, 4},
                                                          {MouthCell::Wide1, 3}, {MouthCell::Wide0, 2}};
    // Checked only between rounds; a new emotion cuts in sooner because it stops the routine
    // through currentEmotion.
    while (playingCurrentEmotion == Emotion::Laughing) {
        for (auto [cell, count] : steps) {
            for (int i = 0; i < count; ++i) {
                if (cell == MouthCell::Wide2 && i == 0 && effects) effects->LaughEffect();
                setMouth(cell);
                co_await seconds(mouthWait);
            }
        }
    }
}

Routine EyesScript::cryLoop() {
    while (playingCurrentEmotion == Emotion::Crying) {
        if (effects) effects->cryingEffect();
        // Tears and sound are repeated between six and seven times a second (1 / 0.15).
        co_await seconds(0.15);
    }
}

Routine EyesScript::thinkOnce() {
    if (effects) effects->thinkingEffect();
    // Gives setFaceThinking time to store the handle before it is cleared below. The emotion
    // itself stays Thinking, so a repeated event does not play the effect again.
    co_await nextFrame();
    currentEmotion = {};
}

Routine EyesScript::gleeLoop() {
    while (playingCurrentEmotion == Emotion::Glee) {
        emit(&ParticleManager::gleePart, object().position() + vec3(0, 1, 0) + cameraForward(), 2);
        soundAt(&GameSounds::gleeSound, root(object()).position());
        co_await seconds(1);
    }
}

Routine EyesScript::shockedHold() {
    shockIris_ = true;
    pieces().setShockIris(true);
    while (playingCurrentEmotion == Emotion::Shocked) co_await nextFrame();
    shockIris_ = false;
    pieces().setShockIris(false);
    // Reached in the first frame in which the emotion is no longer Shocked.
    supriseMouth();
}

Routine EyesScript::worriedLoop() {
    // Only the particles repeat; the sound was played once by setFaceWorried.
    while (playingCurrentEmotion == Emotion::Worried) {
        emit(&ParticleManager::worriedPart, object().position() + vec3(0, 1, 0) + cameraForward(), 2);
        co_await seconds(1);
    }
}

Routine EyesScript::proudOnce() {
    Object& r = root(object());
    emit(&ParticleManager::proudPart, object().position() - r.right() / 1.5f + vec3(0, 1, 0) / 1.5f, 1);
    // The routine is held in currentEmotion during this wait, so an emotion that changes within
    // 0.7 seconds cancels the sound.
    co_await seconds(0.7);
    auto* sounds = SoundManager::Instance;
    if (sounds && sounds->sounds.proudSound) sounds->play2DSound(sounds->sounds.proudSound.get());
    currentEmotion = {};
}

Routine EyesScript::shyLoop() {
    // Four particles open the emotion, then the loop adds one each 0.15 seconds, half a unit in
    // front of the face.
    emit(&ParticleManager::shyPart, object().position() - cameraForward(), 4);
    while (playingCurrentEmotion == Emotion::Shy) {
        co_await seconds(0.15);
        // The emotion may have changed during the wait; without this second check one more
        // particle would appear after it ended.
        if (playingCurrentEmotion != Emotion::Shy) break;
        emit(&ParticleManager::shyPart, object().position() + object().forward() * 0.5f - cameraForward(), 1);
    }
    happyMouth();
}

} // namespace fm
