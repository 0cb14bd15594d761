// The face's timed routines: blinking, the tired face, talking and the quick mouths.
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "looks/face/EyesScript.h"
#include "looks/face/FaceItemMoveWithMouth.h"
#include "looks/face/LookRandom.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "ui/fishing/BugAndFishCelebration.h"

namespace fm {

namespace {

/// A wait counted down by frame time until it is negative, as blink pauses are.
Routine countDown(float secondsLeft) {
    // A negative wait ends at once, and a wait of zero still takes one frame. The test comes
    // before the subtraction, so the pause overruns by up to a frame.
    while (secondsLeft >= 0) {
        co_await nextFrame();
        secondsLeft -= Time::delta();
    }
}

} // namespace

// Blinking and the tired face take turns under the one handle currentBlink: whichever hands over
// stores the other's handle there and returns. stopBlinking therefore stops the one that is
// running. While the camera is far, the lids stay as they were and the opening waits.
Routine EyesScript::blinkRoutine() {
    if (needsTiredFace()) {
        currentBlink = startRoutine(tiredRoutine(), "blink");
        co_return;
    }
    while (cameraFar()) co_await nextFrame();
    // Every start of blinking shows the eyes opening: after sleep, an emotion or a new look.
    for (LidPose p : {LidPose::Closed, LidPose::Half, LidPose::Quarter}) {
        setLid(p);
        for (int i = 0; i < 3; ++i) co_await nextFrame();
    }
    setLid(LidPose::Open);
    for (;;) {
        // Tiredness is tested once per round, after this pause, so the tired face can come several
        // seconds after stamina runs out.
        co_await countDown(lookRandom().range(3.f, 7.f));
        if (needsTiredFace()) {
            currentBlink = startRoutine(tiredRoutine(), "blink");
            co_return;
        }
        // The steps are counted in frames, 1 + 2 + 2 + 7 + 3 + 3 = 18, or 0.3 s at 60 frames a
        // second. A higher frame rate makes the blink shorter.
        static constexpr std::pair<LidPose, int> blink[] = {{LidPose::Open, 1}, {LidPose::Quarter, 2},
                                                            {LidPose::Half, 2}, {LidPose::Closed, 7},
                                                            {LidPose::Half, 3}, {LidPose::Quarter, 3}};
        for (auto [pose, frames] : blink) {
            setLid(pose);
            for (int i = 0; i < frames; ++i) co_await nextFrame();
        }
        setLid(LidPose::Open);
    }
}

Routine EyesScript::tiredRoutine() {
    // The flag stays set when stopBlinking ends this routine, and breathRoutine runs on. A restart
    // must not add a second breath loop that would fight over the mouth.
    if (!tired) {
        tired = true;
        startRoutine(breathRoutine(), "breath");
    }
    setLid(LidPose::Closed);
    for (int i = 0; i < 3; ++i) co_await nextFrame();
    for (;;) {
        // Stamina is tested after the closed lids and again after the long pause, so recovery
        // doesn't have to wait for a whole round.
        if (!needsTiredFace()) break;
        setLid(LidPose::Half);
        co_await countDown(lookRandom().range(3.f, 7.f));
        if (!needsTiredFace()) break;
        setLid(LidPose::Closed);
        for (int i = 0; i < 7; ++i) co_await nextFrame();
    }
    // Clearing the flag is what ends breathRoutine, which sees it only when its current breath is
    // over.
    tired = false;
    happyMouth();
    currentBlink = startRoutine(blinkRoutine(), "blink");
}

Routine EyesScript::breathRoutine() {
    // The flag is read once per breath of two 1.5 s halves, so the mouth may still change once
    // after tired is cleared.
    while (tired) {
        setMouth(MouthCell::Wide1);
        co_await seconds(breathSeconds);
        setMouth(MouthCell::Wide0);
        co_await seconds(breathSeconds);
    }
}

void EyesScript::sayWord() {
    // sayingWord is shared with the quick mouths. A word asked for while any of them runs is
    // dropped, not queued.
    if (!sayingWord.running()) sayingWord = startRoutine(wordRoutine(), "word");
}

Routine EyesScript::wordRoutine() {
    if (faceMove) faceMove->openMouth();
    // Only a draw of 2 takes the wide mouth; other draws take the talking one.
    int kind = lookRandom().range(0, 3);
    setMouth(MouthCell::Rest);
    co_await seconds(mouthWait);
    // A hold repeats the cell before it.
    static constexpr MouthCell wide[] = {MouthCell::Wide0, MouthCell::Wide0, MouthCell::Wide1, MouthCell::Wide2,
                                         MouthCell::Wide2, MouthCell::Wide1, MouthCell::Wide0};
    // With the rest cell before it, this list takes 7 waits of 0.015 s, about 0.1 s, and the wide
    // one takes 8.
    static constexpr MouthCell talk[] = {MouthCell::Talk1, MouthCell::Talk2, MouthCell::Talk3,
                                         MouthCell::Talk3, MouthCell::Talk2, MouthCell::Talk1};
    if (kind == 2) {
        for (MouthCell c : wide) setMouth(c), co_await seconds(mouthWait);
    } else {
        for (MouthCell c : talk) setMouth(c), co_await seconds(mouthWait);
    }
    setMouth(MouthCell::Rest);
    sayingWord = {};
}

void EyesScript::supriseMouth() {
    if (!sayingWord.running()) sayingWord = startRoutine(quickMouth(MouthCell::Talk1, true), "word");
}

void EyesScript::happyMouth() {
    if (!sayingWord.running()) sayingWord = startRoutine(quickMouth(MouthCell::Wide0, false), "word");
}

Routine EyesScript::quickMouth(MouthCell cell, bool surprise) {
    setMouth(cell);
    co_await seconds(lookRandom().range(1.f, 1.8f));
    setMouth(MouthCell::Rest);
    // A surprise keeps the mouth at rest for two more frames before the handle is freed, so no new
    // word can start in them.
    if (surprise) {
        co_await nextFrame();
        co_await nextFrame();
    }
    sayingWord = {};
}

void EyesScript::happyMouthUntilCelebrationOver() { startRoutine(celebrationMouth(), "celebration"); }

Routine EyesScript::celebrationMouth() {
    // A running blink would overwrite the happy lids at its next step. startBlinking later brings
    // the eyes back through their opening.
    stopBlinking();
    setMouth(MouthCell::Talk1);
    setLid(LidPose::Happy);
    // The smile lasts as long as the catch window is open (and a moment at least).
    co_await seconds(0.5);
    while (BugAndFishCelebration::isOpen()) co_await nextFrame();
    setMouth(MouthCell::Rest);
    startBlinking();
    sayingWord = {};
}

void EyesScript::speakingWordsPart() {
    auto* particles = ParticleManager::manage;
    auto* rig = CameraController::control;
    if (!particles || !particles->playerSpeakingPart) return;
    // Without a camera the particles go one unit along z instead of along the view.
    vec3 forward = rig && rig->mainCamera ? rig->mainCamera->object().forward() : vec3(0, 0, 1);
    vec3 at = object().position() + vec3(0, 1, 0) + forward;
    particles->emitParticleAtPosition(particles->playerSpeakingPart, at, 4);
}

} // namespace fm
