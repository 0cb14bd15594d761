/*
 * Reads a held treasure map when localUsing turns from false to true. Away from the home island
 * the character's command marks the treasure and the map is used up. At home, or with no clock,
 * only a notice appears.
 */
#include "tools/TreasureMapUse.h"

#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

REGISTER_BEHAVIOUR(TreasureMapUse)

void TreasureMapUse::onCreate() { myChar = getInParents<CharMovement>(); }

void TreasureMapUse::onFrame() {
    // Only the holder's own peer reads; one press reads once.
    if (!myChar || !myChar->isLocalPlayer()) return;
    const bool using_ = myChar->localUsing;
    if (using_ && !wasUsing_) openTreasureMap();
    // Stored on release too, or the next press would go unseen. Held for three frames, Use reads
    // the map on the first only.
    wasUsing_ = using_;
}

void TreasureMapUse::openTreasureMap() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    NotificationManager* notes = NotificationManager::manage;
    if (!clock || !clock->offIsland.get()) {
        if (notes) notes->makeTopNotification("These shores aren't on this map", "It was drawn of another island.");
        return;
    }
    if (notes) notes->makeTopNotification("X marks the spot!", "The treasure is marked on your map.");
    myChar->CmdMarkTreasureOnMap();
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
}

} // namespace fm
