#pragma once
// TemperatureManager: the HUD's temperature read-out under the clock card. It follows the place the
// camera looks at (the highlands are colder, the beach warmer) and rewrites its text only when the
// whole-degree figure changes.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Text;

class TemperatureManager : public Behaviour {
public:
    Ref<Text> tempText;
    FIELDS(tempText)
    /// The last figure shown; a sentinel until the first reading.
    int lastTemp = -1000;

    /// "23°" for 23.
    static std::string shown(int degrees) { return std::to_string(degrees) + "\u00b0"; }
    /// Shows `degrees` unless it is the figure already shown; whether the text was rewritten.
    bool showTemperature(int degrees);

    void onStart() override;
    void onPhysicsStep() override;
};

} // namespace fm
