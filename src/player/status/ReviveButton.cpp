/*
 * Passes presses of the Button on the same object to the current StatusManager's revive() while
 * this component is enabled. onDisable hands back the subscription that onEnable stored.
 */
#include "player/status/ReviveButton.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "player/status/StatusManager.h"

namespace fm {

REGISTER_BEHAVIOUR(ReviveButton)

void ReviveButton::onEnable() {
    if (auto* button = get<Button>())
        clicked_ = button->clicked.subscribe(this, [] {
            if (StatusManager::manage) StatusManager::manage->revive();
        });
}

void ReviveButton::onDisable() {
    if (auto* button = get<Button>()) button->clicked.unsubscribe(clicked_);
    clicked_ = 0;
}

} // namespace fm
