/*
 * Ties each RebindType to its live input action, names the bindings for option rows and prompts,
 * and undoes rebindings. The action pointers are filled together by pointAtActions, at start or at
 * the first actionOf call that finds them empty. An override lives on the binding itself, so names
 * are read afresh through effectivePath. After a change the rows must be refreshed, since they
 * hold only copied text, and a reset must also reach the stored record or the old key returns at
 * the next load.
 */
#include "input/rebind/InputRebind.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "input/InputMaster.h"
#include "input/rebind/RemapButton.h"

namespace fm {

InputRebind* InputRebind::rebind = nullptr;

void InputRebind::onCreate() { rebind = this; }

void InputRebind::onDestroy() {
    // If a newer instance has already taken the pointer, it stays in place.
    if (rebind == this) rebind = nullptr;
}

void InputRebind::onStart() {
    pointAtActions();
    refreshButtonBindings();
}

void InputRebind::pointAtActions() {
    // Without controls the pointers stay null; actionOf tries again later, so the start order of
    // InputMaster and this behaviour does not matter.
    if (!InputMaster::input || !InputMaster::input->controls) return;
    auto& c = InputMaster::input->controls->Controls();
    auto& u = InputMaster::input->controls->UI();
    move = c.Move, jump = c.Jump, use = c.Use, interact = c.Interact, other = c.Other;
    inventory = c.Inventory, journal = c.Journal, vehicleMovement = c.VehicleAccelerate;
    vehicleUse = c.VehicleUse, vehicleInteract = c.VehicleInteract, swapCameraMode = c.SwapCamera;
    openMap = u.OpenMap, openChat = u.OpenChat, moveCameraButton = c.TriggerLook, voiceChat = u.VC;
}

InputAction* InputRebind::actionOf(RebindType type) {
    // A null move stands for "nothing filled yet", because pointAtActions sets all the pointers in
    // one go.
    if (!move) pointAtActions();
    switch (type) {
    case RebindType::Movement:
        return move;
    case RebindType::Jump:
        return jump;
    case RebindType::Use:
        return use;
    case RebindType::Interact:
        return interact;
    case RebindType::Other:
        return other;
    case RebindType::Inventory:
        return inventory;
    case RebindType::Journal:
        return journal;
    case RebindType::DropItem:
        // DropItem has no pointer of its own, so it is looked up in the controls each time and
        // needs its own null checks.
        return InputMaster::input && InputMaster::input->controls ? InputMaster::input->controls->Controls().DropItem
                                                                  : nullptr;
    case RebindType::VehicleMovement:
        return vehicleMovement;
    case RebindType::VehicleUse:
        return vehicleUse;
    case RebindType::VehicleInteract:
        return vehicleInteract;
    case RebindType::SwapCameraMode:
        return swapCameraMode;
    case RebindType::MoveCameraButton:
        return moveCameraButton;
    case RebindType::OpenMap:
        return openMap;
    case RebindType::OpenChat:
        return openChat;
    case RebindType::VoiceChat:
        return voiceChat;
    }
    // Reached by values outside the enumeration, which a number cast to RebindType can hold;
    // callers must accept null.
    return nullptr;
}

std::vector<RemapButton*> InputRebind::rows() {
    std::vector<RemapButton*> out;
    for (auto& r : allButtons)
        if (r) out.push_back(r.get());
    // The scene is searched only when the list itself is empty. A list whose entries are all unset
    // yields no rows.
    if (allButtons.empty()) out = Scene::current().findObjectsOfType<RemapButton>(true);
    return out;
}

// startRebind switches everything off and complete switches it on again, so both branches must
// cover the same three: the whole set, the play map and the UI map.
void InputRebind::setActionsEnabled(bool on) {
    if (!InputMaster::input || !InputMaster::input->controls) return;
    auto& controls = *InputMaster::input->controls;
    if (on) {
        controls.Enable();
        controls.Controls().enable();
        controls.UI().enable();
    } else {
        controls.Disable();
        controls.Controls().disable();
        controls.UI().disable();
    }
}

void InputRebind::refreshButtonBindings() {
    for (RemapButton* row : rows()) getKeyBindingForOptionButton(*row);
}

void InputRebind::getKeyBindingForOptionButton(RemapButton& button) {
    // VoiceChat (15) has no option row to fill, and startRebind refuses it as well.
    if (int(button.myType) > 14) return;
    InputAction* action = actionOf(button.myType);
    if (isComposite(button.myType)) {
        // Row indexes of composite types are part numbers, so part 0 reads binding 2 and part 3
        // reads binding 5, the same shift as in targetIndex.
        button.finishListening(getBindingName(action, button.myTypeId + 2),
                               getBindingName(action, button.myAltTypeId + 2));
        return;
    }
    // The main name comes from binding 1, the one that in-game prompts and checkIfIsOverridden
    // also read. A row with an altKey text gets a second call that carries both names.
    button.finishListening(getBindingName(action, 1), "");
    if (button.altKey) button.finishListening(getBindingName(action, 1), getBindingName(action, button.myAltTypeId));
}

std::string InputRebind::getKeyBindingForInGame(RebindType type, int id) {
    if (int(type) > 15 || int(type) < 0) return "";
    // For a composite type id is the plain binding index, without the +2 that option rows add.
    // Other types ignore id and use binding 1.
    return getBindingName(actionOf(type), isComposite(type) ? id : 1);
}

std::string InputRebind::getBindingName(InputAction* action, int index) {
    // A missing action gives a visible text, while an index outside the list or an empty path
    // gives an empty string.
    if (!action) return "no keyname given";
    if (index < 0 || index >= int(action->bindings.size())) return "";
    const std::string& path = action->bindings[std::size_t(index)].effectivePath();
    if (path.empty()) return "";
    // Mouse bindings name their device, so prompts can tell a mouse button from a key.
    if (path.find("Mouse") != std::string::npos) return Input::displayName(path) + " [Mouse]";
    return Input::displayName(path);
}

bool InputRebind::checkIfIsOverridden(RebindType type) {
    switch (type) {
    case RebindType::Use:
    case RebindType::Interact:
    case RebindType::Other:
    case RebindType::SwapCameraMode:
    case RebindType::OpenMap:
        // Only these five types go on to the comparison; any other type counts as not overridden,
        // so showPrompt keeps its usual key cap.
        break;
    default:
        return false;
    }
    InputAction* action = actionOf(type);
    // Binding 1 is read below, so at least two bindings must exist.
    if (!action || action->bindings.size() < 2) return false;
    const InputBinding& b = action->bindings[1];
    // Rebinding to the default key does not count: with path and overridePath both "<Keyboard>/e"
    // the result is false and the authored key cap returns.
    return !b.overridePath.empty() && b.overridePath != b.path;
}

void InputRebind::resetToDefault(RebindType type, int id, int altId) {
    if (int(type) >= 0 && int(type) <= 14) {
        InputAction* action = actionOf(type);
        // Covers the main and the alternative key in one pass: Movement with 0 and 1 clears
        // bindings 2 and 3, Jump with 1 and 2 clears bindings 1 and 2. Each index is checked
        // separately, so one that does not exist is skipped without harm to the other.
        for (int index : {targetIndex(type, id), targetIndex(type, altId)})
            if (action && index >= 0 && index < int(action->bindings.size()))
                action->bindings[std::size_t(index)].overridePath.clear();
    }
    refreshButtonBindings();
    StoreControlOverrides();
}

void InputRebind::resetAllBindings() {
    if (InputMaster::input && InputMaster::input->controls) InputMaster::input->controls->asset().removeAllOverrides();
    // The whole record is removed instead of storing an empty list; LoadControlOverrides then
    // finds no key and returns at once.
    Preferences::remove(storeKey);
    refreshButtonBindings();
}

void InputRebind::LoadBindings() {
    // Loading must come first, as the refresh copies the binding names into the rows.
    LoadControlOverrides();
    refreshButtonBindings();
}

REGISTER_BEHAVIOUR(InputRebind)

} // namespace fm
