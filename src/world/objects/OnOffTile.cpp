#include "world/objects/OnOffTile.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

bool OnOffTile::getIfOpen(int xPos, int yPos) {
    const auto* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(xPos, yPos) && world->onTileStatusMap(xPos, yPos) != 0;
}

void OnOffTile::onEnable() { firstRefresh = true; }

void OnOffTile::setOnOff(int xPos, int yPos, bool changedByPlayer) {
    const bool open = getIfOpen(xPos, yPos);
    if (firstRefresh) {
        snapTo(open);
    } else if (open != isOpen) {
        swingTo(open);
        // The latch clicks shut with the gate's opening creak, and the opening with its closing knock.
        if (auto* sounds = SoundManager::Instance; changedByPlayer && sounds) {
            const auto& sound = open ? sounds->sounds.doorClose : sounds->sounds.doorOpen;
            if (sound) sounds->playASoundAtPoint(sound.get(), object().position());
        }
    }
    isOpen = open;
    firstRefresh = false;
    showPadlock(!open);
}

void OnOffTile::showPadlock(bool shown) {
    padlockShown_ = shown && padlock;
    // The model is one skinned mesh: a part is hidden by shrinking it to nothing.
    if (padlock) padlock->setLocalScale(vec3(shown ? 1.0f : 0.0f));
}

void OnOffTile::fakeOpen() { swingTo(true); }

void OnOffTile::fakeClose() { swingTo(false); }

void OnOffTile::snapTo(bool open) {
    stopRoutines("swing");
    applyYaw(open ? kOpenYaw : 0);
    bar(!open);
}

void OnOffTile::swingTo(bool open) {
    stopRoutines("swing");
    bar(!open);
    const float target = open ? kOpenYaw : 0;
    if (yaw_ != target) startRoutine(swing(yaw_, target), "swing");
}

void OnOffTile::bar(bool shutNow) {
    if (shut && shut->activeSelf() != shutNow) shut->setActive(shutNow);
}

bool OnOffTile::barsTheWay() const { return shut && shut->activeSelf(); }

void OnOffTile::applyYaw(float yaw) {
    yaw_ = yaw;
    if (leaf) leaf->setLocalRotation(math::euler(0, yaw, 0));
}

Routine OnOffTile::swing(float from, float to) {
    for (float t = 0; t < kSwingSeconds; t += Time::delta()) {
        // Eased out, so the leaf slows as it reaches the post.
        applyYaw(from + (to - from) * math::easeOut(t / kSwingSeconds));
        co_await nextFrame();
    }
    applyYaw(to);
}

REGISTER_BEHAVIOUR(OnOffTile)

} // namespace fm
