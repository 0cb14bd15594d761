#pragma once
// Rebinding: lets the player move fifteen actions to other keys or mouse buttons from the options
// menu, resets them, keeps the overrides in the preference "ControlOverrides" and applies them again
// at every start. While a rebinding waits for a key every action is off; the player can always cancel
// it (Escape, or the gamepad's back or start button), and it gives up by itself after a while, so
// nobody is left without controls. Stored data that cannot be read is ignored.
#include "engine/scene/Behaviour.h"
#include "input/rebind/RemapButton.h"

#include <string>
#include <vector>

namespace fm {

class InputAction;

class InputRebind : public Behaviour {
public:
    static InputRebind* rebind;
    static constexpr const char* storeKey = "ControlOverrides";
    /// A rebinding that sees no key for this long gives up.
    static constexpr float giveUpSeconds = 10;

    /// Option rows; when none are authored, every row in the scene.
    std::vector<Ref<RemapButton>> allButtons;
    FIELDS(allButtons)

    InputAction *move = nullptr, *jump = nullptr, *use = nullptr, *interact = nullptr, *other = nullptr,
                *inventory = nullptr, *journal = nullptr, *vehicleMovement = nullptr, *vehicleUse = nullptr,
                *vehicleInteract = nullptr, *swapCameraMode = nullptr, *openMap = nullptr, *openChat = nullptr,
                *moveCameraButton = nullptr, *voiceChat = nullptr;
    /// True while a rebinding waits for its key.
    bool binding = false;
    Ref<RemapButton> currentlyMapping;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void startRebind(RebindType type, int id, bool alt);
    /// Ends a waiting rebinding without changing the binding; actions come back on.
    void cancelRebind();
    void resetToDefault(RebindType type, int id, int altId);
    void resetAllBindings();
    void StoreControlOverrides();
    void SaveBindings() { StoreControlOverrides(); }
    void LoadControlOverrides();
    void LoadBindings();
    void refreshButtonBindings();
    void getKeyBindingForOptionButton(RemapButton& button);
    std::string getKeyBindingForInGame(RebindType type, int id);
    static std::string getBindingName(InputAction* action, int index);
    bool checkIfIsOverridden(RebindType type);
    /// The action of a type, or null for values beyond the table.
    InputAction* actionOf(RebindType type);
    /// The binding index a rebinding of `id` targets.
    static int targetIndex(RebindType type, int id) { return isComposite(type) ? id + 2 : id; }

private:
    void pointAtActions();
    std::vector<RemapButton*> rows();
    void setActionsEnabled(bool on);
    void complete(const std::string& newPath);
    Routine waitForKey(InputAction* action, int index, bool composite);
    InputAction* waitingAction_ = nullptr;
    int waitingIndex_ = 0;
    bool cancelled_ = false;
};

} // namespace fm
