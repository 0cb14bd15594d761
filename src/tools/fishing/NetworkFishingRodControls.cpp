// The holder's controls: the charge of a cast, and then the line: cancelling, fetching a pond's fish,
// reeling against the fish and the line's health, which suffers when the player reels while the fish
// pulls, or leaves the line slack while it rests. At no health left the line snaps.
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/pockets/PocketsFullNotification.h"
#include "player/CharMovement.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "ui/fishing/FishingLineHealthBar.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"

#include <glm/geometric.hpp>

namespace fm {

namespace {
/// Seconds of reeling against a pull before the line starts to suffer, and of slack before a resting
/// fish wears it.
constexpr float kPullGrace = 0.35f, kSlackGrace = 0.6f;
/// Seconds over a pond before its fish is fetched, and until it is in the hands.
constexpr float kPondWait = 0.55f, kPondLand = 1.0f;
/// What a slack line loses each second once its grace is spent.
constexpr float kSlackStrain = 0.25f;

void rumble(float strength, float fade) {
    if (InputMaster::input) InputMaster::input->doRumble(strength, fade);
}

/// The length of the fish's own scale: √3 for a fish drawn at its natural size.
float scaleLengthOf(int fishItem) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(fishItem) : nullptr;
    return glm::length(item && item->fish ? item->fish->fishScale : vec3(1));
}
} // namespace

Routine NetworkFishingRod::controllRod() {
    for (;;) {
        if (const Inventory* pockets = Inventory::instance(); pockets && pockets->CanMoveCharacter())
            co_await nextFrame();
        if (charging) {
            co_await chargePhase();
        } else if (lineIsCasted) {
            co_await linePhase();
            if (myChar) myChar->attackLockOn(false);
        }
        co_await nextFrame();
    }
}

Routine NetworkFishingRod::chargePhase() {
    do {
        FishingRodCastAndReel* rod = connectedFishingRod.get();
        if (myChar) {
            myChar->attackLockOn(true);
            myChar->moveLockRotateSlowOn(true);
        }
        float held = 0;
        if (rod) {
            rod->setDistance(FishingRodCastAndReel::shortestCast);
            if (rod->chargeSounds) rod->chargeSounds->play();
        }
        while (myChar && myChar->localUsing) {
            held += Time::delta();
            const float d = FishingRodCastAndReel::chargedDistance(held);
            if (rod = connectedFishingRod.get(); rod) {
                if (d >= FishingRodCastAndReel::longestCast && rod->chargeSounds) rod->chargeSounds->stop();
                rod->setDistance(d);
            }
            co_await nextFrame();
        }
        charging = false;
        lineIsCasted = true;
        if (rod = connectedFishingRod.get(); rod && rod->chargeSounds) rod->chargeSounds->stop();
        if (myChar) myChar->moveLockRotateSlowOn(false);
        pullingFromPond = false;
        pullingSparklingFish = false;
        for (float waited = 0; waited < 0.25f; waited += Time::delta()) co_await nextFrame();
        rod = connectedFishingRod.get();
        // A cast over nothing at all (no ground, no water under the point) ends here, freeing the player.
        if (!rod || !rod->castLine()) {
            lineIsCasted = false;
            if (myChar) myChar->attackLockOn(false);
            co_return;
        }
        while (!castRpcCalled) co_await nextFrame();
        castRpcCalled = false;
        co_await seconds(0.35);
    } while (charging);
}

Routine NetworkFishingRod::linePhase() {
    float reelTimer = connectedFishingRod ? connectedFishingRod->reelSpeed : 0.333f;
    const int health = connectedFishingRod ? connectedFishingRod->maxLineHealth : 3;
    fullLineHealth = health;
    currentLineHealth = static_cast<float>(health);
    if (FishingLineHealthBar* bar = FishingLineHealthBar::bar) bar->showHealthbar();
    float pullGrace = kPullGrace, slackGrace = kSlackGrace, pondTimer = 0;
    while (lineIsCasted) {
        lineFrame(Time::delta(), reelTimer, pullGrace, slackGrace, pondTimer);
        co_await nextFrame();
    }
}

void NetworkFishingRod::strain(float amount, float rumbleStrength) {
    currentLineHealth -= amount;
    rumble(rumbleStrength, 3);
    if (FishingLineHealthBar* bar = FishingLineHealthBar::bar) bar->shakeBar();
}

bool NetworkFishingRod::lineFrame(float dt, float& reelTimer, float& pullGrace, float& slackGrace, float& pondTimer) {
    FishingRodCastAndReel* rod = connectedFishingRod.get();
    InputMaster* in = InputMaster::input;
    FishingLineHealthBar* bar = FishingLineHealthBar::bar;
    const int onLine = fishOnLine.get();
    // 1. Cancel, unless a pond's fish is already on its way.
    if (!(pullingFromPond && onLine != nothingOnLine) && in &&
        (in->UICancel() || in->drop() || (InputMaster::usingMouse() && in->Interact()))) {
        if (MenuButtonsTop* top = MenuButtonsTop::menu) {
            top->closed = false;
            top->closeButtonDelay(MenuButtonsTop::closeCoolDown);
        }
        if (rod) rod->cancelButton();
    }
    // 2. A pond under the resting bobber gives up a fish after a moment.
    ivec2 pond;
    if (!pullingFromPond && isCastCompleted() && BobberInFishPond(pond)) {
        if (pondTimer > kPondWait) {
            const Inventory* pockets = Inventory::instance();
            if (pockets && pockets->CheckIfFishOrBugCanFit()) {
                CmdReelInFishFromPond(pond.x, pond.y);
            } else if (NotificationManager* notes = NotificationManager::manage; notes && notes->pocketsFull) {
                notes->pocketsFull->showPocketsFull(false);
            }
            pullingFromPond = true;
        }
        pondTimer += dt;
        return false;
    }
    // 3. The pond's fish is on the line: it comes straight in.
    if (pullingFromPond && onLine >= 0) {
        if (pondTimer > kPondLand) {
            lineIsCasted = false;
            CmdCompleteReel();
        } else {
            pondTimer += dt;
        }
        return false;
    }
    const bool reeling = myChar && myChar->localUsing;
    if (reeling) {
        // 4. Reeling in, step by step; against a pulling fish the line suffers after a short grace.
        reelTimer += dt;
        if (reelTimer >= (rod ? rod->reelSpeed : 0.333f)) {
            if (rod) rod->reelIn();
            reelTimer = 0;
        }
        if (pulling.get()) {
            if (pullGrace > 0) {
                pullGrace -= dt;
            } else {
                strain(strainPerSecond(onLine, scaleLengthOf(onLine)) * dt, 0.6f);
                if (bar) bar->playSound();
            }
        } else {
            if (bar) bar->stopSound();
            pullGrace = kPullGrace;
        }
        if (currentLineHealth <= 0 && rod && lineIsCasted) rod->breakFishOff();
        slackGrace = kSlackGrace;
        return true;
    }
    // 5. Letting go: the pull grace refills at half speed; a resting fish wears a slack line.
    if (pullGrace < kPullGrace) pullGrace += dt / 2;
    reelTimer = rod ? rod->reelSpeed : 0.333f;
    if (onLine == nothingOnLine || pulling.get()) {
        slackGrace = kSlackGrace;
    } else {
        slackGrace -= dt;
        if (slackGrace <= 0) {
            strain(kSlackStrain * dt, 0.3f);
            if (currentLineHealth <= 0 && rod && lineIsCasted) rod->breakFishOff();
        }
    }
    if (bar) bar->stopSound();
    return true;
}

} // namespace fm
