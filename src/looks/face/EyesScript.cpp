/*
 * Turns requests for looks and expressions into lid poses and mouth cells, and passes them to the
 * FacePieces it builds on first use. setLid and setMouth record what is shown and forward it, so
 * the pose getters agree with the shapes. One handle, currentBlink, stands for blinking: fixed
 * expressions stop it before setting their lids, and enabling the face starts it afresh. Each
 * frame the irises ease toward the look target, independently of the lids.
 */
#include "looks/face/EyesScript.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "looks/face/FaceItemMoveWithMouth.h"
#include "looks/face/FacePieces.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"

#include <algorithm>

namespace fm {

// The constructors and destructor are defined here because the header only declares FacePieces,
// and the unique_ptr needs the full type to delete it.
EyesScript::EyesScript() = default;
// A copy takes only the three listed references. It starts without pieces, routine handles or
// character, and builds pieces on its own object.
EyesScript::EyesScript(const EyesScript& other)
    : Behaviour(other), eyeLookAtTrans(other.eyeLookAtTrans), HeadPos(other.HeadPos), effects(other.effects) {}
EyesScript::~EyesScript() = default;

FacePieces& EyesScript::pieces() {
    if (!pieces_) pieces_ = std::make_unique<FacePieces>(&object());
    return *pieces_;
}

// --- Looks

void EyesScript::changeEyeMat(int eyeType, vec4 skinColour) {
    pieces().setEyeType(eyeType);
    // startBlinking does nothing while a blink runs, so the stop must come first for the new eyes
    // to open from closed. A hidden face is left to onEnable.
    stopBlinking();
    if (enabled() && object().activeInHierarchy()) startBlinking();
    setMouth(MouthCell::Rest);
    changeSkinColor(skinColour);
}

void EyesScript::changeEyeColor(vec4 irisColour) { pieces().tintIris(irisColour); }

void EyesScript::changeMouthMat(int mouthType, vec4 skinColour) {
    pieces().setMouthType(mouthType);
    pieces().tintSkin(skinColour);
    setMouth(MouthCell::Rest);
}

void EyesScript::changeNose(int noseType, vec4 skinColour) {
    pieces().setNoseType(noseType);
    pieces().tintSkin(skinColour);
}

void EyesScript::changeSkinColor(vec4 skinColour) {
    pieces().tintSkin(skinColour);
    setMouth(MouthCell::Rest);
}

// Asking for a style doesn't build the pieces; until they exist the answer is 0.
int EyesScript::eyeType() const { return pieces_ ? pieces_->eyeType() : 0; }
int EyesScript::mouthType() const { return pieces_ ? pieces_->mouthType() : 0; }

void EyesScript::setLid(LidPose pose) {
    lid_ = pose;
    pieces().showLid(pose);
}

void EyesScript::setMouth(MouthCell cell) {
    mouth_ = cell;
    pieces().showMouth(cell);
}

// --- Eyelid poses

void EyesScript::setEyesOpen() { setLid(LidPose::Open); }
// In these poses the stop comes first, or the blink would overwrite the lids. None of them starts
// blinking again; that takes a call to startBlinking.
void EyesScript::setSleeping() { stopBlinking(), setLid(LidPose::Closed); }
void EyesScript::setHappyEyes() { stopBlinking(), setLid(LidPose::Happy); }
void EyesScript::setSadEyes() { stopBlinking(), setLid(LidPose::Sad); }
void EyesScript::setThinkingEyes() { stopBlinking(), setLid(LidPose::Half); }
void EyesScript::setAngryEyes() { stopBlinking(), setLid(LidPose::Angry); }
void EyesScript::setShyEyes() { stopBlinking(), setLid(LidPose::Half), setMouth(MouthCell::Talk2); }
void EyesScript::setShockedEyes() { stopBlinking(), setLid(LidPose::Shocked), setMouth(MouthCell::Wide1); }
void EyesScript::setPumpedEyes() { stopBlinking(), setLid(LidPose::Angry), setMouth(MouthCell::Talk3); }
void EyesScript::setSupriseEyes() { stopBlinking(), setLid(LidPose::Shocked); }

// --- Blinking control

void EyesScript::startBlinking() {
    if (!currentBlink.running()) currentBlink = startRoutine(blinkRoutine(), "blink");
}

void EyesScript::stopBlinking() {
    stopRoutine(currentBlink);
    currentBlink = {};
}

// Stamina of 0.5 counts as tired and exactly 1 does not.
bool EyesScript::needsTiredFace() const { return myChar && myChar->stamina < 1; }

// Without a camera rig the face counts as near, so blinking isn't held back.
bool EyesScript::cameraFar() const {
    auto* rig = CameraController::control;
    return rig && glm::distance(rig->object().position(), object().position()) > 50;
}

// --- Lifecycle

void EyesScript::onEnable() {
    // onDisable also stopped the breath loop. If the flag stayed set, tiredRoutine would take that
    // loop as running and never start it.
    tired = false;
    pieces();
    stopBlinking();
    startBlinking();
}

void EyesScript::onDisable() {
    // A hidden face stops every routine; enabling starts blinking afresh.
    stopAllRoutines();
    currentBlink = {};
}

void EyesScript::onStart() {
    if (!HeadPos) HeadPos = &object();
    myChar = object().getInParents<CharMovement>();
}

void EyesScript::onFrame() {
    vec2 target{0};
    if (eyeLookAtTrans) {
        vec3 local = eyeLookAtTrans->localPosition();
        target = {std::clamp(local.x, -0.15f, 0.15f), std::clamp(local.y, -0.15f, 0.15f)};
    }
    // Each frame covers a share of the remaining way: at 0.02 s the share is 0.4, so a target of
    // 0.1 is approached as 0.04, then 0.064. The clamp keeps frames longer than 0.05 s from
    // overshooting.
    eyeOffset += (target - eyeOffset) * std::clamp(20 * Time::delta(), 0.f, 1.f);
    pieces().setIrisOffset(eyeOffset);
}

// The item found is kept until the next call, so a change of worn items needs a new search.
// Finding none leaves faceMove empty, which wordRoutine allows for.
void EyesScript::lookForFaceMoveItems() {
    Object* head = HeadPos ? HeadPos.get() : &object();
    faceMove = head->getInChildren<FaceItemMoveWithMouth>();
}

REGISTER_BEHAVIOUR(EyesScript)

} // namespace fm
