#pragma once
// One row of the controls page of the options menu: shows the key bound to an action (and an
// alternative key), and starts or resets its rebinding through its buttons.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "input/rebind/RebindType.h"

#include <string>

namespace fm {

class RemapButton : public Behaviour {
public:
    Ref<Text> currentKey;
    Ref<Text> altKey;
    RebindType myType = RebindType::Jump;
    /// Binding index of the main key; a part number 0..3 for the composite types.
    int myTypeId = 1;
    /// Binding index (or part number) of the alternative key.
    int myAltTypeId = 2;
    /// Optional buttons that start the main and alternative rebinding and reset the row.
    Ref<Button> mainButton;
    Ref<Button> altButton;
    Ref<Button> resetButton;
    FIELDS(currentKey, altKey, myType, myTypeId, myAltTypeId, mainButton, altButton, resetButton)

    static constexpr const char* listeningText = " . . . ";

    void onStart() override;
    void startRebind();
    void startRebindAlt();
    void resetRebind();
    /// Shows the waiting dots on the text being rebound.
    void checkListening(RebindType checkType, bool alt);
    /// Shows new key names; a changed text bounces.
    void finishListening(const std::string& newText, const std::string& altText);
    /// How often each text bounced (the bounce plays on the text's own animation).
    int mainBounces = 0, altBounces = 0;
};

} // namespace fm
