#pragma once
// CameraHandHeld: the photo camera in a player's hand. A press of Use raises it to the eye, its lens
// runs out, and on the holder's own peer the viewfinder opens; when the viewfinder closes the camera
// comes down again and the other players are told, so everyone sees it raised and put away.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

namespace fm {

class CharMovement;

class CameraHandHeld : public Behaviour {
public:
    /// The parts that move: the whole camera (raised to the eye) and the lens barrel (runs out).
    Ref<Object> body, lens;
    FIELDS(body, lens)

    Ref<CharMovement> myChar;
    /// The rig's rotation when the viewfinder opened, given back when it closes.
    quat startRot{1, 0, 0, 0};
    bool cameraOpen = false;
    /// 0 down at the hip, 1 at the eye; eases toward `raised_`.
    float raise = 0;

    void openCameraMenu();
    void closeCameraView();
    /// Every peer: the camera goes up, or back down.
    void showRaised(bool up);
    bool raisedWanted() const { return raised_; }

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;

private:
    bool local() const;
    bool freeToRaise() const;
    Routine raiseThenOpen();
    HeldUseButton use_;
    bool raised_ = false;
};

} // namespace fm
