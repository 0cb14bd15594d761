/*
 * Mirrors the shared occupied flag onto the seat point and animates the spin. onEnable reads the
 * flag, so a chair that appears while someone sits starts out taken. spinChair resets spinT, and
 * onFrame carries it to 1 over 0.6 seconds.
 */
#include "trade/salon/HairDresserSeat.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(HairDresserSeat)

HairDresserSeat* HairDresserSeat::seat = nullptr;

void HairDresserSeat::onEnable() {
    seat = this;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    updateTheSeat(sharer && sharer->hairDresserSeatOccupied.get());
}

void HairDresserSeat::onDisable() {
    if (seat == this) seat = nullptr;
}

void HairDresserSeat::updateTheSeat(bool isSeatFull) {
    occupied = isSeatFull;
    if (seatPoint) seatPoint->setActive(!isSeatFull);
}

void HairDresserSeat::spinChair() {
    spinT = 0;
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->find("chairSpin"), object().position());
}

float HairDresserSeat::spinAngle(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // An ease-out with overshoot: a shove, a long glide and a small swing back into place.
    const float c = 1.2f, u = t - 1;
    // At t = 0 this gives 0, at 0.5 it gives 1.025 (369 degrees, already past the full turn), and
    // at 1 exactly 1.
    const float eased = 1 + (c + 1) * u * u * u + c * u * u;
    return 360.0f * eased;
}

void HairDresserSeat::onFrame() {
    if (spinT >= 1 || !turningPart) return;
    spinT = std::min(1.0f, spinT + Time::delta() / spinSeconds);
    // A finished spin rests at 0, the same pose as 360.
    const float angle = spinT >= 1 ? 0.0f : spinAngle(spinT);
    turningPart->setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
}

} // namespace fm
