#pragma once
// DeletePreferencesOnPress: a developer's aid on the title: while it is enabled, F12 empties the
// preference store (settings, bindings, the chosen language) and leaves every save slot alone. The
// shipped title carries it switched off, so that no stray key press wipes a player's settings.
#include "engine/scene/Behaviour.h"

namespace fm {

class DeletePreferencesOnPress : public Behaviour {
public:
    void onFrame() override;
};

} // namespace fm
