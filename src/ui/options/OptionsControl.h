#pragma once
// OptionsControl: names what one button of the options page does, so the page is laid out in data
// and the menu binds every control by its action name ("musicVolume" with value 0.25, "chunkDistance"
// with value 6, "rumble"). Bars ("musicBar") set the volume from where the pointer presses them.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class OptionsMenu;

class OptionsControl : public Behaviour {
public:
    std::string action;
    float value = 0;
    FIELDS(action, value)

    /// Subscribes the control's button to its action on `menu`; false (and a report naming the object)
    /// when the action is unknown or the object has no button.
    bool bind(OptionsMenu& menu);
    /// Runs the action now (what the button does one frame after its press).
    void run(OptionsMenu& menu);
    /// The pointer's place along this control's width, 0 at its left edge and 1 at its right.
    float pointerFraction() const;
    static bool knows(const std::string& action);
};

} // namespace fm
