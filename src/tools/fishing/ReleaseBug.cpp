/*
 * Plays the release of a fish as one timed sequence on an object that destroys itself at the end.
 * The setup step looks the item up, puts its model under the dummy and starts a routine; that
 * routine moves the carrier frame by frame up, down to the water, forward below it and out of
 * sight. The object itself stays put and supplies the start point and heading, so it must already
 * be placed and turned when setup is called.
 */
#include "tools/fishing/ReleaseBug.h"

#include "engine/animation/Animator.h"
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(ReleaseBug)

namespace {
// Capped at 1 so a long frame cannot turn past the target: at 5 per second, a 0.3 s frame gives
// 1.5 and is cut to 1.
float rate(float dt, float perSecond) { return std::clamp(dt * perSecond, 0.0f, 1.0f); }
/// The fish's pitch, nose up (negative) or down, in its carrier's space.
quat pitched(float degrees) { return math::angleAxis(degrees, vec3(1, 0, 0)); }
} // namespace

void ReleaseBug::destroySelf() { object().destroy(); }

void ReleaseBug::setUpForBug(int) {
    notBuiltYet("let a released bug crawl or fly away");
    destroySelf();
}

// Both scene references are checked here because the routine dereferences the carrier before its
// first own check.
void ReleaseBug::setUpForFish(int fishId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* fish = pockets ? pockets->item(fishId) : nullptr;
    if (!fish || !fish->fish || !fishEscapeTrans || !fishDummy) {
        destroySelf();
        return;
    }
    if (auto model = Model::load(fish->model)) model->spawn(fishDummy.get(), false);
    // Looked up after the spawn, so an animator that arrives with the model can be found.
    if (Animator* anim = fishDummy->getInChildren<Animator>(true)) anim->setFloat("WalkingSpeed", 2);
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* swish = sounds->find("releaseCatch")) sounds->playASoundAtPoint(swish, object().position());
    startRoutine(fishJump());
}

// Open water lies at 0.6; a pond lies 0.6 above its tile's height. Tiles are 2 units wide, so x =
// 9 gives 4.5, which rounds to the even tile 4; a height of 3 there gives level 3.6 and splash
// 3.61.
float ReleaseBug::waterLevelAt(vec3 at, bool& overPond, float& splashHeight) {
    const WorldManager* world = WorldManager::instance();
    overPond = world && world->IsFishPondInPos(at);
    float level = 0.6f;
    if (overPond) {
        const int x = math::roundHalfEven(at.x / 2), y = math::roundHalfEven(at.z / 2);
        if (WorldManager::isPositionOnMap(x, y)) level = static_cast<float>(world->heightMap(x, y)) + 0.6f;
    }
    splashHeight = level + 0.01f;
    return level;
}

Routine ReleaseBug::fishJump() {
    Object& carrier = *fishEscapeTrans;
    const Object& self = object();
    const vec3 forward = self.forward();
    // Starting 1.5 up and stopping at 3.5 leaves 2 units to climb, about a quarter of a second at
    // 8 per second.
    carrier.setPosition(self.position() + vec3(0, 1.5f, 0) + forward);
    // Up out of the hands, nose to the sky...
    while (fishEscapeTrans && carrier.position().y < self.position().y + 3.5f) {
        const float dt = Time::delta();
        carrier.setPosition(carrier.position() + vec3(0, 8 * dt, 0) + forward * (2 * dt));
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), pitched(-85), rate(dt, 3)));
        co_await nextFrame();
    }
    // ...then down into the water, nose first.
    bool overPond = false;
    float splash = 0.61f;
    const float level = waterLevelAt(self.position(), overPond, splash);
    while (fishEscapeTrans && carrier.position().y > level) {
        const float dt = Time::delta();
        carrier.setPosition(carrier.position() - vec3(0, 8 * dt, 0) + forward * (2 * dt));
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), pitched(85), rate(dt, 5)));
        co_await nextFrame();
    }
    // The fall also ends when the carrier is gone, and then there is nothing left to splash.
    if (!fishEscapeTrans) co_return;
    const vec3 at = carrier.position();
    if (ParticleManager* particles = ParticleManager::manage) {
        particles->bigSplash(carrier, 5, splash);
    }
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.bigWaterSplash)
        sounds->playASoundAtPoint(sounds->sounds.bigWaterSplash.get(), at);
    for (float t = 0; t < 1; t += Time::delta()) {
        const float dt = Time::delta();
        vec3 p = carrier.position() + forward * (4 * dt);
        // Sinks only while above zero: from 0.6 that takes about 0.15 s, and the rest of the
        // second is level swimming.
        if (p.y > 0) p.y -= 4 * dt;
        carrier.setPosition(p);
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), quat(1, 0, 0, 0), rate(dt, 4)));
        co_await nextFrame();
    }
    for (float t = 0; t < 1; t += Time::delta()) {
        const float dt = Time::delta();
        carrier.setPosition(carrier.position() + forward * (2 * dt));
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), quat(1, 0, 0, 0), rate(dt, 2)));
        // Shrinks linearly over the last second, to three quarters of full size at t = 0.25.
        carrier.setLocalScale(vec3(std::max(0.0f, 1 - t)));
        co_await nextFrame();
    }
    destroySelf();
}

} // namespace fm
