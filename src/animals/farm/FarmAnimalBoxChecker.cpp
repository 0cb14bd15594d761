/*
 * Lets scene marks claim the animal menu's single spawn place while they are enabled, and sweeps
 * an area for animal boxes. The sweep has two uses: a plain question, which moves nothing, and the
 * change of day, which moves what it finds to a chosen place. The day subscription lives from
 * enable to disable, and its stored id, 0 for none, keeps it from being made twice.
 */
#include "animals/farm/FarmAnimalBoxChecker.h"

#include "animals/farm/AnimalCarryBox.h"
#include "animals/farm/FarmAnimalMenu.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "world/grid/WorldManager.h"

namespace fm {

void SpawnFarmAnimalPos::onEnable() {
    FarmAnimalMenu* menu = FarmAnimalMenu::menu;
    if (!menu) return;
    // A market stand lends its mark only while the shop has none of its own.
    if (isMarketPlace && menu->spawnFarmAnimalPos) return;
    menu->spawnFarmAnimalPos = Ref<Object>(objectPtr());
}

void SpawnFarmAnimalPos::onDisable() {
    FarmAnimalMenu* menu = FarmAnimalMenu::menu;
    // Only the current holder clears the place, so a market mark going away leaves the shop's mark
    // standing.
    if (menu && menu->spawnFarmAnimalPos.get() == objectPtr()) menu->spawnFarmAnimalPos = {};
}

bool FarmAnimalBoxChecker::checkMyBox(bool moveBox) {
    bool found = false;
    const Object* target = moveToIfFound.get();
    for (Collider* c : Physics::overlapBox(object().position(), size, quat(1, 0, 0, 0), carryableLayer)) {
        AnimalCarryBox* box = c->object().getInParents<AnimalCarryBox>();
        if (!box) continue;
        if (!moveBox) return true;
        // Set before the carried test, so the result means a box is present, not that one was
        // moved.
        found = true;
        PickUpAndCarry* carry = box->object().getInParents<PickUpAndCarry>();
        // A box in someone's hands is theirs to put down.
        if (!carry || !target || carry->IsCarriedByPlayer()) continue;
        // The whole carried object moves, not just the box part inside it.
        Object& root = *box->object().root();
        root.setPosition(target->position());
        carry->MoveToNewDropPos(target->position().y);
    }
    return found;
}

void FarmAnimalBoxChecker::endOfDayAnimalCheckAndMove() {
    if (moveToIfFound) checkMyBox(true);
}

void FarmAnimalBoxChecker::onEnable() {
    if (WorldManager* world = WorldManager::instance(); world && !dayChange_)
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { endOfDayAnimalCheckAndMove(); });
}

void FarmAnimalBoxChecker::onDisable() {
    if (WorldManager* world = WorldManager::instance(); world && dayChange_)
        world->changeDayEvent.unsubscribe(dayChange_);
    dayChange_ = 0;
}

REGISTER_BEHAVIOUR(SpawnFarmAnimalPos)
REGISTER_BEHAVIOUR(FarmAnimalBoxChecker)

} // namespace fm
