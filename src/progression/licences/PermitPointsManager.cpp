/*
 * Keeps one balance behind static calls that go through `manage`, and animates a separate display
 * figure toward it. Each change adjusts `permitPoints` at once and then calls `updateText`, which
 * starts the `countToBalance` routine unless one is already running. That routine reads the
 * balance again every frame, so a change made during a count is followed without a restart. With
 * no manager present, changes are dropped and queries give 0 or false.
 */
#include "progression/licences/PermitPointsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "ui/hud/CurrencyWindows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace fm {

PermitPointsManager* PermitPointsManager::manage = nullptr;

REGISTER_BEHAVIOUR(PermitPointsManager)

void PermitPointsManager::onCreate() {
    manage = this;
    myAudio = Ref<AudioSource>(object().add<AudioSource>());
    myAudio->positional = false;
}

void PermitPointsManager::playTick() {
    SoundManager* sound = SoundManager::Instance;
    // Runs on every counting frame, but a new tick waits for the last to end, so ticks never pile
    // up.
    if (!myAudio || myAudio->isPlaying() || !sound || !sound->sounds.rollOverButton) return;
    myAudio->pitch = Random::range(4.0f, 6.0f);
    myAudio->playOneShot(sound->sounds.rollOverButton->getSound(), 0.4f * sound->getUiVolume());
}

void PermitPointsManager::onDestroy() {
    // Clears the pointer only if it still names this object, so destroying an older manager leaves
    // a newer one published.
    if (manage == this) manage = nullptr;
}

void PermitPointsManager::onStart() { updateText(); }

namespace {
/// The balance after a change, held within the 32-bit range rather than wrapping round.
int movedBalance(int balance, long long change) {
    return static_cast<int>(std::clamp<long long>(balance + change, INT_MIN, INT_MAX));
}
} // namespace

void PermitPointsManager::addPoints(int add) {
    if (!manage) return;
    manage->permitPoints = movedBalance(manage->permitPoints, add);
    manage->updateText();
}

void PermitPointsManager::spendPoints(int spend) {
    if (!manage) return;
    // Widened before negating, because the negative of INT_MIN does not fit in an int.
    manage->permitPoints = movedBalance(manage->permitPoints, -static_cast<long long>(spend));
    manage->updateText();
}

bool PermitPointsManager::checkIfCanAfford(int amount) { return manage && manage->permitPoints >= amount; }

int PermitPointsManager::getCurrentPoints() { return manage ? manage->permitPoints : 0; }

int PermitPointsManager::shownPoints() { return manage ? manage->shownFigure_ : 0; }

void PermitPointsManager::loadFromSave(int loadPoints) {
    if (!manage) return;
    manage->permitPoints = loadPoints;
    // Both display figures are set before `updateText`, so the routine finds no gap to count
    // across.
    manage->showingPoints = static_cast<float>(loadPoints);
    manage->shownFigure_ = loadPoints;
    manage->updateText();
}

bool PermitPointsManager::isPointTotalShown() const {
    return static_cast<int>(std::nearbyint(showingPoints)) == permitPoints;
}

void PermitPointsManager::updateText() {
    if (CurrencyWindows::currency) CurrencyWindows::currency->checkIfPointsNeeded();
    if (!fillingPoints.running()) fillingPoints = startRoutine(countToBalance(), "countToBalance");
}

Routine PermitPointsManager::countToBalance() {
    // Small changes show at once and silently; larger ones count up with a tick.
    while (std::abs(static_cast<int>(std::nearbyint(showingPoints)) - permitPoints) > 2) {
        showingPoints =
            math::smoothDamp(showingPoints, static_cast<float>(permitPoints), velocity, smoothTime, Time::delta());
        shownFigure_ = static_cast<int>(showingPoints);
        playTick();
        co_await nextFrame();
    }
    showingPoints = static_cast<float>(permitPoints);
    // Taken from the integer, since a float holds every whole number exactly only up to
    // 16,777,216.
    shownFigure_ = permitPoints;
}

} // namespace fm
