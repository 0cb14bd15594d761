#pragma once
// FacePieces: the shapes of a face, spawned on the empty face parts of a head ("EyeL", "EyeR",
// "Mouth", "Nose"). Each eye is an eye style with its iris and shine, plus a closed curve, a smiling
// arch and a brow for the poses that need them; the mouth is a mouth style whose closed and open
// shapes are scaled to show each mouth cell. A head without face parts gets no pieces and every call
// does nothing, so faces work the same without drawing.
#include "engine/math/Vec.h"
#include "looks/face/FaceCells.h"

#include <array>

namespace fm {

class Object;

class FacePieces {
public:
    explicit FacePieces(Object* head);

    void setEyeType(int type);
    void setMouthType(int type);
    void setNoseType(int type);
    int eyeType() const { return eyeType_; }
    int mouthType() const { return mouthType_; }

    void showLid(LidPose pose);
    void showMouth(MouthCell cell);
    /// Iris offset in the look target's units (each axis -0.15..0.15).
    void setIrisOffset(vec2 offset);
    /// The startled small iris.
    void setShockIris(bool on);

    void tintSkin(vec4 skin);
    void tintIris(vec4 colour);

private:
    struct Eye {
        Object* anchor = nullptr;
        Object* shape = nullptr;
        Object* iris = nullptr;
        Object* closed = nullptr;
        Object* happy = nullptr;
        Object* brow = nullptr;
        float side = 1;
    };
    std::array<Eye, 2> eyes_{};
    Object* mouthAnchor_ = nullptr;
    Object* mouth_ = nullptr;
    Object* noseAnchor_ = nullptr;
    Object* nose_ = nullptr;
    int eyeType_ = 0, mouthType_ = 0, noseType_ = 0;
    LidPose lid_ = LidPose::Open;
    MouthCell cell_ = MouthCell::Rest;
    vec2 irisOffset_{0};
    bool shock_ = false;
    vec4 skin_{1}, irisColour_{1};

    void buildEye(Eye& eye);
    void applyIris(Eye& eye);
};

} // namespace fm
