/*
 * Turns a released catch into a short self-ending animation driven by per-frame routines. The
 * set-up methods look the id up in the catalogue, put a model under one of the object's carriers
 * and start the matching routine, so a set-up call has to come first. From then on the routine
 * moves only the carrier and takes its heading from the release object. A failed set-up and a
 * finished routine both end in destroySelf.
 */
#include "animals/bugs/ReleaseBug.h"

#include "animals/bugs/BugAppearance.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {
/// Units a second a released bug travels forward, and rises in the first and the second second of
/// its flight.
constexpr float kAhead = 3, kRise = 2, kClimb = 4;
/// Eases a value toward its goal at that rate a second, never overshooting.
float rate(float dt, float perSecond) { return std::clamp(dt * perSecond, 0.0f, 1.0f); }
/// The fish's pitch, nose up (negative) or down, in its carrier's space.
quat pitched(float degrees) { return math::angleAxis(degrees, vec3(1, 0, 0)); }
} // namespace

bool ReleaseBug::crawls(const std::string& modelTemplate) {
    return modelTemplate.find("Arach") != std::string::npos || modelTemplate.find("Hopping") != std::string::npos;
}

float ReleaseBug::groundHeightAt(vec3 at, float lastHeight) {
    // A tile is two units wide, and both steps drop the fraction: x = 7.9 becomes 7, then tile 3.
    const int x = math::truncate(at.x) / 2, z = math::truncate(at.z) / 2;
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, z)) return lastHeight;
    return static_cast<float>(world->heightMap(x, z));
}

ReleaseBug* ReleaseBug::releaseInFrontOf(const Object& player, int bugId) {
    const Object* authored = Scene::current().findTemplate(releasedBugTemplate);
    if (!authored) return nullptr;
    Object* made =
        Scene::current().instantiate(*authored, player.position() + player.forward(), player.rotation(), nullptr);
    made->setActive(true);
    ReleaseBug* release = made->get<ReleaseBug>();
    // A non-null result does not promise a visible bug, since setUpForBug may already have called
    // destroySelf for an id it could not resolve.
    if (release) release->setUpForBug(bugId);
    return release;
}

void ReleaseBug::setUpForBug(int bugId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue && catalogue->isRealItem(bugId) ? catalogue->item(bugId) : nullptr;
    // The lookups are chained so that a missing catalogue, an unreal id, an item without bug data
    // and an unknown template all end as null here and share one exit.
    const Object* authored = item && item->bug ? Scene::current().findTemplate(item->bug->insectType) : nullptr;
    if (!authored) {
        destroySelf();
        return;
    }
    const bool crawler = crawls(item->bug->insectType);
    Object* under = crawler ? crawlingBugTrans.get() : flyingBugTrans.get();
    // Without a carrier the model hangs on the release object itself; crawl and flight make the
    // same fallback, so they move whatever the model was put under.
    if (!under) under = &object();
    Object* bug = Scene::current().instantiate(*authored, under);
    bug->setLocalPosition(vec3(0));
    bug->setLocalRotation(quat(1, 0, 0, 0));
    bug->setActive(true);
    // The released bug touches nothing on its way out.
    if (Collider* first = bug->getInChildren<Collider>(true)) first->setEnabled(false);
    if (BugAppearance* look = bug->getInChildren<BugAppearance>(true)) look->setUpBug(*item);
    if (Animator* animator = bug->getInChildren<Animator>(true)) animator->setFloat("WalkingSpeed", 4);
    startRoutine(crawler ? crawl() : flight());
}

Routine ReleaseBug::crawl() {
    co_await nextFrame();
    Object* crawler = crawlingBugTrans ? crawlingBugTrans.get() : &object();
    // The starting height serves as the first fallback for groundHeightAt; later each result is
    // fed back in, so a bug leaving the map stays at the last ground height it had.
    float height = crawler->position().y;
    for (int second = 0; second < 2; ++second) {
        for (float t = 0; t < 1; t += Time::delta()) {
            vec3 at = crawler->position() + object().forward() * (kAhead * Time::delta());
            height = groundHeightAt(at, height);
            at.y = height;
            crawler->setPosition(at);
            // Shrinking is confined to the second pass: at t = 0.25 the scale is 0.75. Over both
            // passes the crawler covers about 3 * 2 = 6 units.
            if (second == 1) crawler->setLocalScale(vec3(std::max(0.0f, 1 - t)));
            co_await nextFrame();
        }
    }
    destroySelf();
}

Routine ReleaseBug::flight() {
    co_await nextFrame();
    Object* flier = flyingBugTrans ? flyingBugTrans.get() : &object();
    for (int second = 0; second < 2; ++second) {
        const float rise = second == 0 ? kRise : kClimb;
        for (float t = 0; t < 1; t += Time::delta()) {
            // Forward speed stays the same while the rise doubles, so after two seconds the flier
            // is about 6 units ahead and 2 + 4 = 6 units up.
            flier->setPosition(flier->position() + (vec3(0, rise, 0) + object().forward() * kAhead) * Time::delta());
            if (second == 1) flier->setLocalScale(vec3(std::max(0.0f, 1 - t)));
            co_await nextFrame();
        }
    }
    destroySelf();
}

void ReleaseBug::setUpForFish(int fishId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* fish = pockets ? pockets->item(fishId) : nullptr;
    // Unlike the bug path there is no fallback carrier: fishJump dereferences fishEscapeTrans at
    // once, so both places must exist before it starts.
    if (!fish || !fish->fish || !fishEscapeTrans || !fishDummy) {
        destroySelf();
        return;
    }
    if (auto model = Model::load(fish->model)) model->spawn(fishDummy.get(), false);
    if (Animator* anim = fishDummy->getInChildren<Animator>(true)) anim->setFloat("WalkingSpeed", 2);
    startRoutine(fishJump());
}

float ReleaseBug::waterLevelAt(vec3 at, bool& overPond, float& splashHeight) {
    const WorldManager* world = WorldManager::instance();
    overPond = world && world->IsFishPondInPos(at);
    float level = 0.6f;
    if (overPond) {
        // Here the tile is rounded, with halves going to the even number, where groundHeightAt
        // truncates: x = 7 gives 3.5 and tile 4, x = 5 gives 2.5 and tile 2. A pond tile of height
        // 3 yields a level of 3.6 and a splash at 3.61; off the map the level stays 0.6.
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
    // The leap starts 1.5 above the release object and tops out at 3.5, so at 8 units a second the
    // rise lasts about a quarter of a second and carries the fish half a unit forward.
    carrier.setPosition(self.position() + vec3(0, 1.5f, 0) + forward);
    // Up out of the hands, nose to the sky...
    while (fishEscapeTrans && carrier.position().y < self.position().y + 3.5f) {
        const float dt = Time::delta();
        carrier.setPosition(carrier.position() + vec3(0, 8 * dt, 0) + forward * (2 * dt));
        // Each frame closes a share of the remaining angle, 6% at dt = 0.02, so the nose is still
        // on its way to -85 degrees when the rise ends.
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), pitched(-85), rate(dt, 3)));
        co_await nextFrame();
    }
    // ...then down into the water, nose first.
    bool overPond = false;
    float splash = 0.61f;
    // The level is sampled once, under the release object rather than under the moving fish, so
    // the dive has a fixed end height.
    const float level = waterLevelAt(self.position(), overPond, splash);
    while (fishEscapeTrans && carrier.position().y > level) {
        const float dt = Time::delta();
        carrier.setPosition(carrier.position() - vec3(0, 8 * dt, 0) + forward * (2 * dt));
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), pitched(85), rate(dt, 5)));
        co_await nextFrame();
    }
    // The dive loop also ends when the carrier is gone, and the splash and the swim need it.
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
        // The fish sinks while it levels out, but only until it reaches height 0: from 0.6 that
        // takes about 0.15 seconds, and the rest of the second is straight swimming.
        if (p.y > 0) p.y -= 4 * dt;
        carrier.setPosition(p);
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), quat(1, 0, 0, 0), rate(dt, 4)));
        co_await nextFrame();
    }
    // The last second halves the swimming speed to 2 and shrinks the carrier, so the fish fades
    // out while still moving.
    for (float t = 0; t < 1; t += Time::delta()) {
        const float dt = Time::delta();
        carrier.setPosition(carrier.position() + forward * (2 * dt));
        carrier.setLocalRotation(math::slerp(carrier.localRotation(), quat(1, 0, 0, 0), rate(dt, 2)));
        carrier.setLocalScale(vec3(std::max(0.0f, 1 - t)));
        co_await nextFrame();
    }
    destroySelf();
}

void ReleaseBug::destroySelf() { object().destroy(); }

REGISTER_BEHAVIOUR(ReleaseBug)

} // namespace fm
