/*
 * Builds the shapes of a face under the head's anchors and changes them by scaling, showing,
 * moving and tinting. The current styles, pose, cell and colours are remembered, because a change
 * of style spawns fresh shapes that must be given them again. Anchors are looked up once, in the
 * constructor, and a missing one leaves its part of the face out. Eye shapes carry the iris and
 * shine as children, while lids and brows hang on the anchor beside them.
 */
#include "looks/face/FacePieces.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace fm {

namespace {

/// How an eye shows a lid pose: the eye's height, which of the extra shapes show, the brow's tilt
/// (degrees, positive lifts the inner end) and height above the eye.
struct LidLook {
    float eyeHeight;
    bool eyeShown, closedShown, happyShown, browShown;
    float browTilt, browRise;
};

// Poses with height 0 also hide the eye, so the flat shape is never seen. The return after the
// switch treats a value outside the enum as an open eye.
constexpr LidLook lidLook(LidPose pose) {
    switch (pose) {
    case LidPose::Open:
        return {1.0f, true, false, false, false, 0, 0};
    case LidPose::Quarter:
        return {0.7f, true, false, false, false, 0, 0};
    case LidPose::Half:
        return {0.42f, true, false, false, false, 0, 0};
    case LidPose::Closed:
        return {0.0f, false, true, false, false, 0, 0};
    case LidPose::Happy:
        return {0.0f, false, false, true, false, 0, 0};
    case LidPose::Angry:
        return {0.78f, true, false, false, true, -24, 0.085f};
    case LidPose::Sad:
        return {0.82f, true, false, false, true, 20, 0.1f};
    case LidPose::Shocked:
        return {1.18f, true, false, false, true, 0, 0.14f};
    }
    return {1.0f, true, false, false, false, 0, 0};
}

/// The open shape's size for each mouth cell; the closed shape shows only at rest.
constexpr vec2 mouthOpening(MouthCell cell) {
    switch (cell) {
    case MouthCell::Rest:
        // showMouth doesn't use this size, as it handles the rest cell itself.
        return {0, 0};
    case MouthCell::Talk1:
        return {0.55f, 0.4f};
    case MouthCell::Talk2:
        return {0.72f, 0.62f};
    case MouthCell::Talk3:
        return {0.88f, 0.88f};
    case MouthCell::Wide0:
        return {1.12f, 0.48f};
    case MouthCell::Wide1:
        return {1.2f, 0.85f};
    case MouthCell::Wide2:
        return {1.3f, 1.2f};
    }
    return {0, 0};
}

// The parent must not be null, since its layer is read and given to the piece.
Object* spawnPiece(const std::string& address, Object* parent, bool rigged = false) {
    Object* o = Model::load(address)->spawn(parent, rigged);
    o->setLayer(parent->layer(), true);
    return o;
}

void tint(Object* o, vec4 colour) {
    if (!o) return;
    if (auto* r = o->get<MeshRenderer>()) r->material(0).setMainColour(colour);
}

// Skips the call when the piece is already in the wanted state, as most are when one lid pose
// follows another.
void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Out-of-range numbers fall back to 0 rather than wrapping round: of 17 styles, 16 stays 16, while
// 17 and -1 give 0.
int wrapped(int type, int count) { return type >= 0 && type < count ? type : 0; }

} // namespace

FacePieces::FacePieces(Object* head) {
    if (!head) return;
    // side is -1 for the left eye and keeps its default of 1 for the right; the outward turn and
    // the brows are mirrored with it.
    eyes_[0].anchor = head->findDeep("EyeL");
    eyes_[0].side = -1;
    eyes_[1].anchor = head->findDeep("EyeR");
    mouthAnchor_ = head->findDeep("Mouth");
    noseAnchor_ = head->findDeep("Nose");
    // A copied head arrives with the pieces of its original; this face builds and tracks its own.
    for (Object* anchor : {eyes_[0].anchor, eyes_[1].anchor, mouthAnchor_, noseAnchor_})
        if (anchor)
            for (Object* old : anchor->children()) Scene::current().queueDestroy(old);
    // Spawning starts only after the old children are queued for destruction, or the new pieces
    // would be queued with them.
    for (auto& eye : eyes_) {
        if (!eye.anchor) continue;
        // The head is round: turn each eye a little outward so it lies on the surface.
        eye.anchor->setLocalEulerAngles({0, 14 * eye.side, 0});
        buildEye(eye);
    }
    setMouthType(0);
    setNoseType(0);
}

void FacePieces::buildEye(Eye& eye) {
    Scene& scene = Scene::current();
    // The iris and shine hang below the shape and go with it, so only the shape is queued.
    if (eye.shape) scene.queueDestroy(eye.shape);
    eye.shape = spawnPiece(fmt::format("models/character/eyes/eye_{:02d}.json", eyeType_), eye.anchor);
    eye.iris = spawnPiece(fmt::format("models/character/eyes/iris_{:02d}.json", eyeType_), eye.shape);
    spawnPiece("models/character/face/shine.json", eye.iris);
    // The lids and brow are the same for every style and sit on the anchor, so they are spawned
    // once and outlive a change of eyes. There they also escape the squashing of the eye shape.
    if (!eye.closed) {
        eye.closed = spawnPiece("models/character/face/lid_closed.json", eye.anchor);
        eye.happy = spawnPiece("models/character/face/lid_happy.json", eye.anchor);
        eye.brow = spawnPiece("models/character/face/brow.json", eye.anchor);
    }
    tint(eye.iris, irisColour_);
}

void FacePieces::setEyeType(int type) {
    type = wrapped(type, eyeTypeCount);
    // The shape is tested too, so that style 0 isn't taken as already shown when nothing has been
    // built.
    if (type == eyeType_ && eyes_[0].shape) return;
    eyeType_ = type;
    for (auto& eye : eyes_)
        if (eye.anchor) buildEye(eye);
    // Fresh shapes don't have the current pose yet, so it is applied again.
    showLid(lid_);
}

void FacePieces::setMouthType(int type) {
    mouthType_ = wrapped(type, mouthTypeCount);
    if (!mouthAnchor_) return;
    if (mouth_) Scene::current().queueDestroy(mouth_);
    // Numbers are padded to two digits, so style 3 loads mouth_03.json.
    mouth_ = spawnPiece(fmt::format("models/character/mouths/mouth_{:02d}.json", mouthType_), mouthAnchor_, true);
    showMouth(cell_);
}

void FacePieces::setNoseType(int type) {
    noseType_ = wrapped(type, noseTypeCount);
    if (!noseAnchor_) return;
    if (nose_) Scene::current().queueDestroy(nose_);
    nose_ = spawnPiece(fmt::format("models/character/noses/nose_{:02d}.json", noseType_), noseAnchor_);
    // A new nose arrives without the skin colour, so the remembered one is applied.
    tint(nose_, skin_);
}

void FacePieces::showLid(LidPose pose) {
    lid_ = pose;
    LidLook look = lidLook(pose);
    for (auto& eye : eyes_) {
        if (!eye.shape) continue;
        show(eye.shape, look.eyeShown);
        float h = look.eyeHeight;
        // The iris is a child of this shape and is squashed with it: Half leaves both at 0.42 of
        // their height.
        eye.shape->setLocalScale({pose == LidPose::Shocked ? 1.1f : 1.0f, h, 1});
        show(eye.closed, look.closedShown);
        show(eye.happy, look.happyShown);
        show(eye.brow, look.browShown);
        if (look.browShown) {
            // The brow shifts 0.01 toward the nose, which is +x for the left eye and -x for the
            // right. An angry tilt of -24 likewise gives -24 on the left and 24 on the right.
            eye.brow->setLocalPosition({0.01f * -eye.side, look.browRise, 0.01f});
            // The inner end of each brow points toward the nose, which lies at -side.
            eye.brow->setLocalEulerAngles({0, 0, look.browTilt * -eye.side});
        }
    }
}

void FacePieces::showMouth(MouthCell cell) {
    // Remembered even without a mouth, so that setMouthType can show it once one is spawned.
    cell_ = cell;
    if (!mouth_) return;
    Object* rest = mouth_->find("Rest");
    Object* open = mouth_->find("Open");
    vec2 size = mouthOpening(cell);
    // The unused shape is shrunk to 0.001 instead of being switched off, which hides it but keeps
    // its matrix invertible. Talk2, for example, shows the open shape at 0.72 by 0.62.
    if (rest) rest->setLocalScale(cell == MouthCell::Rest ? vec3(1) : vec3(0.001f));
    if (open) open->setLocalScale(cell == MouthCell::Rest ? vec3(0.001f) : vec3(size.x, size.y, 1));
}

void FacePieces::setIrisOffset(vec2 offset) {
    irisOffset_ = offset;
    for (auto& eye : eyes_) applyIris(eye);
}

void FacePieces::setShockIris(bool on) {
    shock_ = on;
    for (auto& eye : eyes_) applyIris(eye);
}

void FacePieces::applyIris(Eye& eye) {
    // Offset and shock are both written on each call, so changing one keeps the other. An offset
    // of 0.15 moves the iris 0.03 sideways or 0.024 up.
    if (!eye.iris) return;
    // The offset is in the look target's units; 0.15 moves the iris to the rim of the eye.
    eye.iris->setLocalPosition({irisOffset_.x * 0.2f, irisOffset_.y * 0.16f, 0});
    eye.iris->setLocalScale(vec3(shock_ ? 0.6f : 1.0f));
}

void FacePieces::tintSkin(vec4 skin) {
    // Only the nose takes the tint; the colour is kept for the next nose.
    skin_ = skin;
    tint(nose_, skin);
}

void FacePieces::tintIris(vec4 colour) {
    irisColour_ = colour;
    for (auto& eye : eyes_) tint(eye.iris, colour);
}

} // namespace fm
