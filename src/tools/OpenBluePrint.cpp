/*
 * Turns one press of Use into one reading of the held item. The frame check hands over to
 * openBluePrintMenu, where isTreasureMap picks the map or the blueprint. Both readers keep one
 * order: test first, on refusal say why and return, and reach useUp only after success, so a
 * refused reading costs nothing.
 */
#include "tools/OpenBluePrint.h"

#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "time/RealWorldTimeLight.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

REGISTER_BEHAVIOUR(OpenBluePrint)

namespace {
void say(const char* title, const char* line) {
    if (NotificationManager* notes = NotificationManager::manage)
        notes->makeTopNotification(TransLoaderHalper::ToTrans(title), TransLoaderHalper::ToTrans(line));
}
void useUp() {
    if (Inventory* pockets = Inventory::instance()) pockets->consumeItemInHand();
}
} // namespace

void OpenBluePrint::onCreate() {
    myChar = getInParents<CharMovement>();
    use_.find(object());
}

void OpenBluePrint::onFrame() {
    // Only the holder's own peer reads; one press reads once.
    if (use_.edge() == 1 && use_.local()) openBluePrintMenu();
}

void OpenBluePrint::openBluePrintMenu() {
    // Tested here as well because the method is public and can be entered without the checks in
    // onFrame.
    if (!myChar || !myChar->isLocalPlayer()) return;
    if (isTreasureMap)
        readTreasureMap();
    else
        readBluePrint();
}

void OpenBluePrint::readTreasureMap() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    // With no clock the player counts as being at home, so the map is kept.
    if (!clock || !clock->offIsland.get()) {
        say("These shores aren't on this map", "It was drawn of another island.");
        return;
    }
    say("X marks the spot!", "The treasure is marked on your map.");
    myChar->CmdMarkTreasureOnMap();
    useUp();
}

void OpenBluePrint::readBluePrint() {
    RandomObjectGenerator* plans = RandomObjectGenerator::generate;
    if (!plans || !plans->giveRandomRecipeFromBluePrint()) {
        say("Nothing new on this one", "You already know every plan it could teach.");
        return;
    }
    useUp();
}

} // namespace fm
