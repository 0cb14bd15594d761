#pragma once
// EyesScript: the living face on a character's head, player or resident. It blinks (and opens its eyes
// again after sleep or an emotion), looks where the head looks, gets a tired face when its player runs
// out of stamina, talks a word at a time, and shows twelve emotions, each with its lids, mouth, sound
// and particles. It also takes the looks the appearance code chooses: eye style and colour, mouth,
// nose, skin tint. The shapes themselves are face pieces on the head's empty face parts.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "looks/face/EmotionEffects.h"
#include "looks/face/FaceCells.h"

#include <memory>

namespace fm {

class CharMovement;
class FaceItemMoveWithMouth;
class FacePieces;

class EyesScript : public Behaviour {
public:
    /// The point the eyes follow; its local x and y (clamped to 0.15) steer the irises.
    Ref<Object> eyeLookAtTrans;
    /// The head, searched for a worn item that moves with the mouth.
    Ref<Object> HeadPos;
    Ref<EmotionEffects> effects;
    FIELDS(eyeLookAtTrans, HeadPos, effects)

    /// The iris offset as it eases toward the look target.
    vec2 eyeOffset{0};
    RoutineHandle currentBlink, currentEmotion, sayingWord;
    Emotion playingCurrentEmotion = Emotion::None;
    /// The player whose face this is; residents have none and never get tired.
    Ref<CharMovement> myChar;
    bool tired = false;
    Ref<FaceItemMoveWithMouth> faceMove;
    /// Length of one mouth cell while talking, and of a tired breath.
    static constexpr float mouthWait = 0.015f, breathSeconds = 1.5f;

    EyesScript();
    EyesScript(const EyesScript& other);
    ~EyesScript() override;

    // --- Looks
    /// Eye style 0..16 (an unknown number shows style 0), then the skin tint again.
    void changeEyeMat(int eyeType, vec4 skinColour);
    void changeEyeColor(vec4 irisColour);
    /// Mouth style; the mouth goes to its rest cell.
    void changeMouthMat(int mouthType, vec4 skinColour);
    void changeNose(int noseType, vec4 skinColour);
    void changeSkinColor(vec4 skinColour);
    int eyeType() const;
    int mouthType() const;

    // --- Eyelid poses (all but setEyesOpen stop blinking)
    void setEyesOpen();
    void setSleeping();
    void setHappyEyes();
    void setSadEyes();
    void setThinkingEyes();
    void setAngryEyes();
    void setShyEyes();
    void setShockedEyes();
    void setPumpedEyes();
    void setSupriseEyes();

    // --- Emotions
    void setFaceLaughing();
    void setFaceCrying();
    void setFaceThinking();
    void setFaceGlee();
    void setFaceShocked();
    void setFaceWorried();
    void setFaceProud();
    void setFaceShy();
    void setFaceSigh();
    void setFaceQuestion();
    void setFacePumped();
    /// Shows the emotion of that number (None stops the current one).
    void showEmotion(Emotion e);
    void stopEmotion();

    // --- Mouth
    void sayWord();
    void supriseMouth();
    void happyMouth();
    void happyMouthUntilCelebrationOver();
    void speakingWordsPart();
    void lookForFaceMoveItems();

    // --- Blinking
    void startBlinking();
    void stopBlinking();
    bool needsTiredFace() const;

    // --- What is shown now
    LidPose lidPose() const { return lid_; }
    MouthCell mouthCell() const { return mouth_; }
    bool blinking() const { return currentBlink.running(); }

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;

private:
    LidPose lid_ = LidPose::Open;
    MouthCell mouth_ = MouthCell::Rest;
    bool shockIris_ = false;
    std::unique_ptr<FacePieces> pieces_;
    FacePieces& pieces();
    void setLid(LidPose pose);
    void setMouth(MouthCell cell);
    bool beginEmotion(Emotion e, LidPose pose);
    bool cameraFar() const;
    Routine blinkRoutine();
    Routine tiredRoutine();
    Routine breathRoutine();
    Routine wordRoutine();
    Routine quickMouth(MouthCell cell, bool surprise);
    Routine celebrationMouth();
    Routine laughLoop();
    Routine cryLoop();
    Routine thinkOnce();
    Routine gleeLoop();
    Routine shockedHold();
    Routine worriedLoop();
    Routine proudOnce();
    Routine shyLoop();
};

} // namespace fm
