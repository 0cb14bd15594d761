/*
 * Empties the whole preference store when F12 is pressed and logs that it did; on other frames it
 * does nothing.
 */
#include "save/DeletePreferencesOnPress.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Preferences.h"

namespace fm {

void DeletePreferencesOnPress::onFrame() {
    if (!Input::keyPressed("f12")) return;
    Preferences::removeAll();
    log::info("every preference is forgotten");
}

REGISTER_BEHAVIOUR(DeletePreferencesOnPress)

} // namespace fm
