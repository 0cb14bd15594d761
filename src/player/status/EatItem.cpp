/*
 * Turns a held use button into a repeating eat animation and leaves the eating itself to moments
 * in that animation. onFrame runs on every copy and sets the "Eating" trigger; the clip's events
 * come back through onBodyEvent. EatObject and giveToFullWarning act for the local player alone,
 * while the chew sound and crumbs play on whichever copy receives the event.
 */
#include "player/status/EatItem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/pockets/PocketsFullNotification.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

REGISTER_BEHAVIOUR(EatItem)

namespace {
constexpr int taskEatSomething = 5;
/// A bite and its chew take this long; holding the button eats again after it.
constexpr double biteSeconds = 1.25;
} // namespace

void EatItem::onStart() {
    holder = getInParents<EquipItemToChar>();
    myCharMovement = getInParents<CharMovement>();
    if (holder) parentAnim = holder->myAnim;
}

bool EatItem::isLocal() const { return myCharMovement && myCharMovement->isLocalPlayer(); }

void EatItem::onFrame() {
    if (!holder || !myCharMovement) return;
    const bool local = isLocal();
    // The owner reads its own input directly; other copies follow the holder's shared usingItem.
    const bool using_ = local ? myCharMovement->localUsing : holder->usingItem.get();
    if (local && ++frames_ >= 2) {
        const StatusManager* status = StatusManager::manage;
        if (parentAnim) parentAnim->setBool("TooFull", status && status->isTooFull());
        // Called on a change of use only, not on each frame of holding.
        if (using_ != wasUsing_) myCharMovement->isSneaking(using_);
    }
    // A bite started at 10.0 allows the next at 11.25. lastBite_ starts at -10, so the first bite
    // does not have to wait.
    if (using_ && Time::time() - lastBite_ >= biteSeconds) playEatAnimation();
    wasUsing_ = using_;
}

// The food can be put away while the button is held. Without this the player would go on sneaking,
// since onFrame no longer runs to end it.
void EatItem::onDisable() {
    if (isLocal() && wasUsing_) myCharMovement->isSneaking(false);
    wasUsing_ = false;
}

void EatItem::playEatAnimation() {
    lastBite_ = Time::time();
    if (parentAnim) parentAnim->setTrigger("Eating");
}

bool EatItem::onBodyEvent(std::string_view name) {
    if (name == "EatObject")
        EatObject();
    else if (name == "giveToFullWarning")
        giveToFullWarning();
    else if (name == "PlayEatSound")
        PlayEatSound();
    else
        return false;
    return true;
}

void EatItem::EatObject() {
    StatusManager* status = StatusManager::manage;
    Inventory* pockets = Inventory::instance();
    // Fullness is tested again at the eat moment, because the animation started earlier and the
    // status may have changed since.
    if (!isLocal() || !status || !pockets || status->isTooFull() || status->dead) return;
    if (pockets->invSlots.empty()) return;
    const InventorySlot& slot = pockets->invSlots[static_cast<std::size_t>(pockets->selectedSlot)];
    const InventoryItem* food = pockets->item(slot.itemNo);
    if (!food || !food->consumeable) return;
    status->EatFoodAndAddStatus(*food);
    if (food->consumeable->specialSnag) status->snagsEaten += 1;
    DailyTaskGenerator::doATask(taskEatSomething, 1);
    // Comes last because the status, snag count and task all depend on the food in the selected
    // slot, which this call uses up.
    pockets->consumeItemInHand();
}

void EatItem::giveToFullWarning() {
    if (!isLocal() || usingChanger) return;
    const StatusManager* status = StatusManager::manage;
    NotificationManager* notices = NotificationManager::manage;
    // The flag tells the notice whether sickness, rather than a full stomach, is the reason for
    // refusing.
    if (notices && notices->pocketsFull)
        notices->pocketsFull->showTooFull(status && status->getBuffLevel(BuffType::sickness) > 0);
}

void EatItem::PlayEatSound() {
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->find("chew"), object().position(), 1, 1);
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->pickUpParticle)
        particles->emitParticleAtPosition(particles->pickUpParticle, object().position(), 8);
}

} // namespace fm
