/*
 * Puts a short refusal over the player and takes it away again. The show calls hand their wording
 * to turnOn, which translates it, starts the countdown and plays the sound; onFrame then runs the
 * countdown and the bounce and hides the pop-up. `running` is true only between those two, so
 * onFrame returns at once otherwise.
 */
#include "items/pockets/PocketsFullNotification.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/WorldLabel.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/audio/SoundManager.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(PocketsFullNotification)

void PocketsFullNotification::onStart() {
    if (popUp) popUp->setActive(false);
    if (NotificationManager* notes = NotificationManager::manage; notes && !notes->pocketsFull)
        notes->pocketsFull = this;
}

bool PocketsFullNotification::shown() const { return popUp && popUp->activeSelf(); }

void PocketsFullNotification::turnOn(const std::string& text, bool isHolding) {
    if (promptText) promptText->setText(TransLoaderHalper::ToTrans(text));
    // Only the time is renewed here, with no sound or bounce, though the text above has already
    // been replaced.
    if (isHolding && shown()) {
        onTimer = showSeconds;
        return;
    }
    // bounce_ rests at 1, so a first showing appears at plain size and only a repeat restarts the
    // swell.
    if (shown()) bounce_ = 0;
    if (popUp) popUp->setActive(true);
    onTimer = showSeconds;
    running = true;
    if (SoundManager::Instance) SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.pocketsFull.get());
}

void PocketsFullNotification::showPocketsFull(bool isHolding) { turnOn("Pockets Full", isHolding); }
void PocketsFullNotification::showMustBeEmpty() { turnOn("Must be empty", false); }
void PocketsFullNotification::removeItemsOnTop() { turnOn("Items on top", false); }
void PocketsFullNotification::showPondFull() { turnOn("Pond Full", false); }
void PocketsFullNotification::showTooFull(bool sick) { turnOn(sick ? "Too sick" : "Too full", false); }
void PocketsFullNotification::showNoLicence(int) { turnOn("Need Licence", false); }
void PocketsFullNotification::showCanPlaceText(const std::string& showText) { turnOn(showText, true); }

void PocketsFullNotification::onFrame() {
    if (!running) return;
    const Inventory* pockets = Inventory::instance();
    if (popUp && pockets && pockets->localChar)
        if (auto* label = popUp->get<WorldLabel>(); label && !label->target)
            label->target = Ref<Object>(&pockets->localChar->object());
    onTimer -= Time::delta();
    if (bounce_ < 1) {
        bounce_ = std::min(1.0f, bounce_ + Time::delta() / 0.3f);
        // Half a sine wave over 0.3 seconds: scale 1 at first, 1.25 at bounce_ 0.5, about 1 at the
        // end.
        const float swell = 1 + 0.25f * std::sin(bounce_ * 3.14159f);
        if (popUp) popUp->setLocalScale(glm::vec3(swell));
    }
    // hidePopUp only zeroes the timer and relies on this test. Resetting bounce_ and the scale
    // keeps a cut-off bounce out of the next showing.
    if (onTimer <= 0 || (pockets && !pockets->CanMoveCharacter())) {
        running = false;
        onTimer = 0;
        bounce_ = 1;
        if (popUp) {
            popUp->setLocalScale(glm::vec3(1));
            popUp->setActive(false);
        }
    }
}

} // namespace fm
