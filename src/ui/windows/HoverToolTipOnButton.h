#pragma once
// HoverToolTipOnButton: a button that shows the large hover box beside the cursor while the pointer or
// the controller selection rests on it: a title, an optional description and its own colour.
#include "engine/scene/Behaviour.h"
#include "ui/buttons/InvButton.h"

#include <string>

namespace fm {

class HoverToolTipOnButton : public Behaviour {
public:
    std::string hoveringText, hoveringDesc;
    bool useHoverColour = false;
    glm::vec4 hoverColour{1};
    FIELDS(hoveringText, hoveringDesc, useHoverColour, hoverColour)

    Ref<InvButton> myInvButton;

    void onStart() override;
    void onFrame() override;
    void onDisable() override;
};

} // namespace fm
