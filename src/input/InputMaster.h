#pragma once
// The one place where the game asks about input. Each query reads the live state of one action at the
// moment it is asked (a press lasts its one frame for every reader); walking and the throttle read the
// on-screen stick when a finger holds it and the "Move" action otherwise, so keys, gamepad and a
// rebound "Move" drive the same vector. The facade also drives the gamepad's rumble motors.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Rect.h"
#include "input/actions/ControllerInputActions.h"

#include <memory>

namespace fm {

class InputMaster : public Behaviour {
public:
    static InputMaster* input;
    /// Camera drag delta of the touch drag surface, written by the touch layer.
    static glm::vec2 xyMouseDelta;

    /// The on-screen stick, when the scene has one.
    Ref<Joystick> joystick;
    FIELDS(joystick)

    /// Shared by copies of the object; built from the definition when the object is created.
    std::shared_ptr<ControllerInputActions> controls;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // --- Play
    bool Use() const { return pressed(c().Use); }
    bool UseHeld() const { return held(c().Use); }
    bool Interact() const { return pressed(c().Interact); }
    bool InteractHeld() const;
    bool Jump() const { return pressed(c().Jump); }
    bool JumpHeld() const { return held(c().Jump); }
    bool Other() const { return pressed(c().Other); }
    bool OtherKeyboard() const { return held(c().OtherKeyboard) && UISelect(); }
    bool SprintHeld() const { return held(c().OtherKeyboard); }
    bool drop() const { return pressed(c().DropItem); }
    bool RB() const { return pressed(c().RB); }
    bool LB() const { return pressed(c().LB); }
    bool RBHeld() const { return held(c().RB); }
    bool LBHeld() const { return held(c().LB); }
    bool RBKeyBoard() const { return pressed(c().RBKeyBoard); }
    bool LBKeyBoard() const { return pressed(c().LBKeyBoard); }
    bool OpenInventory() const { return pressed(c().Inventory); }
    bool Journal() const { return pressed(c().Journal); }
    bool SwapCamera() const { return pressed(c().SwapCamera); }
    bool TriggerLook() const { return pressed(c().TriggerLook); }
    bool TriggerLookHeld() const { return held(c().TriggerLook); }
    bool VehicleUse() const { return pressed(c().VehicleUse); }
    bool VehicleUseHeld() const { return held(c().VehicleUse); }
    bool VehicleInteract() const { return pressed(c().VehicleInteract); }
    bool VehicleInteractHeld() const { return held(c().VehicleInteract); }
    bool invSlotNumberPressed() const { return held(c().NumKeys); }
    int getInvSlotNumber() const;
    glm::vec2 getRightStick() const { return c().Look->readVector(); }
    glm::vec2 getLeftStick() const;
    float VehicleAccelerate() const;
    bool ChangeToKeyboard() const;
    bool ChangeToController() const { return pressed(c().SwapToController); }

    // --- Windows and menus
    bool UISelect() const;
    bool UISelectHeld() const { return held(u().Select); }
    bool UICancel() const { return pressed(u().Cancel); }
    bool UICancelHeld() const { return held(u().Cancel); }
    bool UIAlt() const { return pressed(u().UIAlt); }
    bool UIAltHeld() const { return held(u().UIAlt); }
    bool UISelectActiveConfirmButton() const { return pressed(u().SelectActiveConfirmButton); }
    glm::vec2 UINavigation() const { return u().Navigate->readVector(); }
    glm::vec3 getMousePos() const { return glm::vec3(u().Point->readVector(), 0); }
    float getScrollWheel() const { return u().ScrollWheel->readVector().y; }
    bool OpenMap() const { return pressed(u().OpenMap); }
    bool Whistle() const { return pressed(u().Whistle); }
    bool WhistleHeld() const { return held(u().Whistle); }
    bool VoiceChatToggle() const { return pressed(u().VC); }
    bool VoiceChatHeld() const { return held(u().VC); }
    bool OpenChat() const { return pressed(u().OpenChat); }
    bool KeyboardUpperCase() const { return pressed(u().KeyboardUpperCase); }

    glm::vec2 getMousePosOld() const { return xyMouseDelta; }

    // --- Rumble
    /// A fading pulse of `rumbleMax` lasting about 1 / fadeSpeed seconds; nothing in pointer mode or
    /// with rumble switched off in the options.
    void doRumble(float rumbleMax, float fadeSpeed);
    void harvestRumble() { doRumble(0.05f, 4); }
    /// Both motors off (a running pulse writes them again next frame).
    void stopRumble();
    bool rumbling() const { return currentRumbleRoutine.running(); }
    /// The motors follow the throttle of the vehicle the local player drives, softer in the air,
    /// until the drive ends or the vehicle goes; a pulse meanwhile ends it for the rest of the drive.
    void connectRumbleToVehicle(class VehicleMakeParticles* connected);
    /// Returns every device to rest, then reloads the stored overrides.
    void refreshInputAfterOverlay();

    /// Options key of the rumble switch (1 on, 0 off).
    static constexpr const char* rumbleKey = "rumbleOn";
    /// Pointer mode: the player last used mouse, keys or touch rather than a gamepad.
    static bool usingMouse();

private:
    const ControllerInputActions::ControlsActions& c() const { return controls->Controls(); }
    const ControllerInputActions::UIActions& u() const { return controls->UI(); }
    static bool pressed(InputAction* a) { return a->triggered(); }
    static bool held(InputAction* a) { return a->phase() == ActionPhase::Performed; }
    Routine pulse(float strength, float fadeSpeed);
    Routine vehicleRumble(Ref<class VehicleMakeParticles> connected);
    RoutineHandle currentRumbleRoutine;
};

} // namespace fm
