#pragma once
// The typed view of the game's action set: loads the definition "input/actions.json", finds both maps
// and all thirty-nine actions by name once (failing when one is missing) and hands out the live
// actions. The input facade owns the one instance; rebinding works on the same one.
#include "input/actions/ActionSet.h"

#include <memory>
#include <string_view>

namespace fm {

class Json;

class ControllerInputActions {
public:
    /// The play actions.
    struct ControlsActions {
        InputAction *Move, *Look, *TriggerLook, *SwapCamera, *Use, *Interact, *Jump, *Other, *RB, *LB, *Inventory,
            *Journal, *DropItem, *MousePosition, *SwapToController, *SwapToKeyboard, *VehicleAccelerate, *VehicleUse,
            *VehicleInteract, *OtherKeyboard, *NumKeys, *RBKeyBoard, *LBKeyBoard;
        ActionMap* map;
        ActionMap& get() const { return *map; }
        bool enabled() const { return map->enabled; }
        void enable() const { map->enable(); }
        void disable() const { map->disable(); }
    };
    /// The window and menu actions.
    struct UIActions {
        InputAction *Navigate, *Select, *UIAlt, *SelectActiveConfirmButton, *Cancel, *Point, *ScrollWheel, *MiddleClick,
            *RightClick, *TrackedDevicePosition, *TrackedDeviceOrientation, *OpenMap, *Whistle, *VC, *OpenChat,
            *KeyboardUpperCase;
        ActionMap* map;
        ActionMap& get() const { return *map; }
        bool enabled() const { return map->enabled; }
        void enable() const { map->enable(); }
        void disable() const { map->disable(); }
    };

    static constexpr std::string_view resource = "input/actions.json";

    /// Reads the shipped definition; throws a Fault when it is missing or incomplete.
    ControllerInputActions();
    /// Builds from a given definition (`source` names it in errors).
    ControllerInputActions(const Json& definition, std::string_view source);

    ActionSet& asset() { return *asset_; }
    const ControlsActions& Controls() const { return controls_; }
    const UIActions& UI() const { return ui_; }
    void Enable() { asset_->enable(); }
    void Disable() { asset_->disable(); }
    InputAction* FindAction(std::string_view nameOrId) const { return asset_->findAction(nameOrId); }
    int KeyboardMouseScheme();
    int GamepadScheme();
    /// How many times a scheme's index was looked up: each is looked up once.
    int schemeLookups() const { return schemeLookups_; }

private:
    void bind(std::string_view source);
    std::unique_ptr<ActionSet> asset_;
    ControlsActions controls_{};
    UIActions ui_{};
    int keyboardMouseScheme_ = -1;
    int gamepadScheme_ = -1;
    int schemeLookups_ = 0;
};

} // namespace fm
