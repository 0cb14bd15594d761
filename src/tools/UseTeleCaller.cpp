/*
 * Arms the map for a teleport and disarms it again. doDamageNow sets the two teleport flags,
 * attaches a TeleCallerJump to the map's object and opens the journal's map; that part then
 * watches isMapOpen each frame, clears both flags and destroys itself.
 */
#include "tools/UseTeleCaller.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/map/RenderMap.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

REGISTER_BEHAVIOUR(UseTeleCaller)
REGISTER_BEHAVIOUR(TeleCallerJump)

void UseTeleCaller::onCreate() { isChar = getInParents<CharMovement>(); }

bool UseTeleCaller::moreThanOneTeleOn() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return false;
    // A private tower position of (0, 0) counts as no tower.
    const vec2 own = sharer->privateTowerPos.get();
    const int on = int(sharer->northOn.get()) + int(sharer->eastOn.get()) + int(sharer->southOn.get()) +
                   int(sharer->westOn.get()) + int(own != vec2(0, 0));
    return on > 1;
}

void UseTeleCaller::doDamageNow() {
    RenderMap* map = RenderMap::Instance;
    MenuButtonsTop* journal = MenuButtonsTop::menu;
    if (!isChar || !isChar->isLocalPlayer() || !map || !journal || RenderMap::mapOpen()) return;
    map->canTele = true;
    map->debugTeleport = true;
    // A jump still riding on the map is reused, so two never run together.
    if (!map->get<TeleCallerJump>()) map->object().add<TeleCallerJump>();
    journal->switchToMap();
}

void TeleCallerJump::onFrame() {
    RenderMap* map = get<RenderMap>();
    if (!map) return;
    if (map->isMapOpen) {
        seenOpen_ = true;
        return;
    }
    // The map opens over a frame or two; one that never opened, or has closed again, ends the jump.
    if (!seenOpen_ && ++framesWaited_ < kOpenWithin) return;
    // Reached when a map seen open has closed, or on the 30th frame without it opening.
    map->canTele = false;
    map->debugTeleport = false;
    destroy();
}

} // namespace fm
